#include "scenes/SceneRegistry.h"

#include "content/Content.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "scenes/GameScene.h"
#include "scenes/IntroScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/PlayerLook.h"
#include "scenes/StyleSheetScene.h"
#include "scenes/TurnPhone.h"

namespace hope {

void RegisterScenes(SceneLoader& loader, const Content& content) {
    // Every scene is built as the player asked it to be shown, and with the screen that asks
    // for the phone upright on top of everything it has.
    const auto add = [&loader, &content](const char* name, auto build) {
        loader.Register(name, [build, &content](Services& s) {
            std::unique_ptr<Scene> scene = build(s);
            if (!scene) return scene;
            ApplyPlayerLook(*scene);
            BuildTurnPhonePanel(*scene, content.layouts.Of("settings"));
            return scene;
        });
    };
    add("Loading", [&content](Services& s) { return BuildLoadingScene(content, s); });
    add("MainMenu", [&content](Services& s) { return BuildMainMenuScene(content, s); });
    add("Intro", [&content](Services& s) { return BuildIntroScene(content, s); });
    add("Game", [&content](Services& s) { return BuildGameScene(content, s); });
    add("Style", [&content](Services& s) { return BuildStyleSheetScene(content, s); });
}

}  // namespace hope
