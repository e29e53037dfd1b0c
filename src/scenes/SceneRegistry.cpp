/*
 * Ties each scene name to a function that builds the scene when the loader calls it, so
 * registering builds nothing.
 */
#include "scenes/SceneRegistry.h"

#include "content/Content.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"
#include "scenes/GameScene.h"
#include "scenes/IntroScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/StyleSheetScene.h"

namespace hope {

void RegisterScenes(SceneLoader& loader, const Content& content) {
    // The content is captured by reference, while the services arrive with each call. The name is
    // what other code passes to load the scene, so it must match exactly.
    loader.Register("Loading", [&content](Services& s) { return BuildLoadingScene(content, s); });
    loader.Register("MainMenu", [&content](Services& s) { return BuildMainMenuScene(content, s); });
    loader.Register("Intro", [&content](Services& s) { return BuildIntroScene(content, s); });
    loader.Register("Game", [&content](Services& s) { return BuildGameScene(content, s); });
    loader.Register("Style", [&content](Services& s) { return BuildStyleSheetScene(content, s); });
}

}  // namespace hope
