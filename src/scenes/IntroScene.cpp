/*
 * Assembles the intro scene: a tinted night sky, a canvas with a framed picture, a text and three
 * buttons, and a Systems object holding the logic. The VideoController receives the story's
 * content and pointers to the widgets, and the finished scene is returned to the caller, who owns
 * it.
 */
#include "scenes/IntroScene.h"

#include "content/Content.h"
#include "game/menus/UiSounds.h"
#include "game/menus/VideoController.h"
#include "game/saving/Settings.h"
#include "game/story/MusicDirector.h"
#include "platform/Scene.h"
#include "platform/SoundPlayer.h"
#include "platform/SpriteView.h"
#include "scenes/LoadingPanel.h"
#include "scenes/Ui.h"

namespace hope {

std::unique_ptr<Scene> BuildIntroScene(const Content& content, Services& services) {
    auto scene = std::make_unique<Scene>("Intro", services);
    SceneObject& sky = scene->CreateObject("Sky");
    sky.SetRect(0, 0, kLogicalWidth, kLogicalHeight);
    sky.AddComponent<SpriteView>(Picture{"art/scene/sky_night.svg"},
                                 Colour{0.45f, 0.52f, 0.75f, 1});
    SceneObject& canvas = scene->CreateObject("Canvas");
    canvas.SetRect(0, 0, kLogicalWidth, kLogicalHeight);

    auto& video = scene->CreateObject("Systems").AddComponent<VideoController>();
    video.nextSceneName = "Game";
    // Both languages are handed over, so none is chosen here.
    video.texts = content.intro.turkish;
    video.texts_En = content.intro.english;
    video.sprites = content.intro.pictures;
    const ScreenLayout& L = content.layouts.Of("intro");
    SceneObject& frame = ui::Panel(canvas, L["PictureFrame"]);
    video.imageComponent = &ui::Image(frame, L["imageComponent"]);
    video.displayText = &ui::Text(canvas, L["displayText"], "", ui::kParchment);
    // The three buttons get no action here; the controller is given pointers to them instead.
    video.nextButton = &ui::Button(canvas, L["nextButton"], nullptr);
    video.skipButton = &ui::Button(canvas, L["skipButton"], nullptr);
    video.skipStoryButton = &ui::Button(canvas, L["skipStoryButton"], nullptr);
    video.audioSource = &canvas.AddComponent<SoundPlayer>();
    // The theme over the wind, and a tap for every button.
    {
        // The same object that carries the VideoController, so it must be created before this
        // lookup, whose result is used unchecked.
        SceneObject& sound = *scene->Find("Systems");
        sound.AddComponent<MusicDirector>();
        // Separate from the canvas's player, so the effects volume set here applies to the taps.
        auto& player = sound.AddComponent<SoundPlayer>();
        player.SetVolume(settings::Effects(services.store));
        sound.AddComponent<UiSounds>().player = &player;
    }
    video.loadingScreen =
        &BuildLoadingPanel(canvas, "loadingScreen", content.layouts.Of("loading"));
    return scene;
}

}  // namespace hope
