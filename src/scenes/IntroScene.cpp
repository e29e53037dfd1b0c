/*
 * Builds the introduction: a night sky, a framed picture with its text, and three buttons, all
 * handed to one controller that steps through the slides and names the game as the next scene. The
 * builder only fills the controller's fields, and the buttons get no action here.
 */
#include "scenes/IntroScene.h"

#include "content/Content.h"
#include "frontend/UiSounds.h"
#include "frontend/VideoController.h"
#include "persistence/Settings.h"
#include "platform/Scene.h"
#include "platform/SoundPlayer.h"
#include "platform/SpriteView.h"
#include "scenes/LoadingPanel.h"
#include "scenes/Ui.h"
#include "story/MusicDirector.h"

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
    video.texts = content.intro.turkish;
    video.texts_En = content.intro.english;
    video.sprites = content.intro.pictures;
    SceneObject& frame = ui::Panel(canvas, "PictureFrame", {140, 260, 800, 800}, "art/ui/card.svg");
    video.imageComponent = &ui::Image(frame, "imageComponent", {80, 80, 640, 640}, "");
    video.displayText =
        &ui::Text(canvas, "displayText", {80, 1120, 920, 420}, "", 44, ui::kParchment);
    // Shares its rectangle with the skip button below, which is drawn over it while both are
    // active.
    video.nextButton =
        &ui::LocalButton(canvas, "nextButton", {290, 1600, 500, 130}, "intro.next", nullptr, 44);
    video.skipButton =
        &ui::LocalButton(canvas, "skipButton", {290, 1600, 500, 130}, "intro.skip", nullptr, 44);
    video.skipStoryButton = &ui::LocalButton(canvas, "skipStoryButton", {740, 60, 300, 100},
                                             "intro.skipStory", nullptr, 36);
    video.audioSource = &canvas.AddComponent<SoundPlayer>();
    // The theme over the wind, and a tap for every button.
    {
        // Finds the object created for the controller again, since only the component was kept
        // from it.
        SceneObject& sound = *scene->Find("Systems");
        sound.AddComponent<MusicDirector>();
        auto& player = sound.AddComponent<SoundPlayer>();
        // The volume comes from the stored settings, as this scene builds no pause menu to pass it
        // on.
        player.SetVolume(settings::Effects(services.store));
        sound.AddComponent<UiSounds>().player = &player;
    }
    // Last on the canvas, so it covers the picture, the text and the buttons.
    video.loadingScreen = &BuildLoadingPanel(canvas, "loadingScreen");
    return scene;
}

}  // namespace hope
