/*
 * Plays the pause menu as a player would, with clicks on named buttons, the back key and a finger
 * on the volume bars, then looks at the scene, the store and the ledger. The fixture puts the task
 * lists into the content before a test calls StartGame. A second StartGame within a test stands
 * for the next launch: the store is the same one, so what the menu wrote there must come back. A
 * lost game is staged by setting Hope to 0 and calling UpdateSourceText.
 */
#include <gtest/gtest.h>

#include "frontend/sdl/PointerInput.h"
#include "game/menus/PauseMenu.h"
#include "game/saving/Settings.h"
#include "platform/Keyboard.h"
#include "platform/SoundPlayer.h"
#include "support/GameFixture.h"

namespace hope {
namespace {

class PauseMenuTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Each text carries its language and its index, so a label's text alone tells which list
        // and which entry it came from.
        content.tasks.turkish = {"Görev 0", "Görev 1", "Görev 2", "Görev 3",
                                 "Görev 4", "Görev 5", "Görev 6"};
        content.tasks.english = {"Task 0", "Task 1", "Task 2", "Task 3",
                                 "Task 4", "Task 5", "Task 6"};
    }
    PushButton& Button(const std::string& name) { return *Find(name)->GetComponent<PushButton>(); }
    // A failed ASSERT in a helper returns from the helper only, so the test goes on after a click
    // that was refused; the button's name in the message shows which one it was.
    void Tap(const std::string& name) { ASSERT_TRUE(Button(name).Click()) << name; }
    // The frame after the press gives the game a turn to act on the key, so the expectations that
    // follow see the result.
    void Back() {
        engine->keyboard().Press(Key::Escape);
        Frames(1);
    }
};

TEST_F(PauseMenuTest, TheMenuButtonPausesAndTheBackKeyOpensAndClosesIt) {
    otherScenes = {"Loading"};
    StartGame();
    Back();  // the first start's explanation of hope
    EXPECT_FALSE(Shown("PausePanel"));
    Tap("MenuButton");
    EXPECT_TRUE(Shown("PausePanel"));
    Tap("HowToPlayButton");
    EXPECT_TRUE(Shown("HowToPlayPanel"));
    Back();
    EXPECT_FALSE(Shown("HowToPlayPanel")) << "the back key closes the topmost first";
    EXPECT_TRUE(Shown("PausePanel"));
    Tap("ResumeButton");
    EXPECT_FALSE(Shown("PausePanel"));
    Back();
    EXPECT_TRUE(Shown("PausePanel")) << "with nothing open, back pauses";
    Back();
    EXPECT_FALSE(Shown("PausePanel"));
    ledger().Hope = 0;
    ledger().UpdateSourceText();
    Back();
    // Reads the panel's own flag instead of asking whether it is shown.
    EXPECT_FALSE(Find("PausePanel")->ActiveSelf()) << "no pause over a lost game";
}

TEST_F(PauseMenuTest, ATapOnAVolumesTrackSetsItThere) {
    StartGame();
    Back();  // the first start's explanation of hope
    Tap("MenuButton");
    for (const char* name : {"MusicSlider", "EffectsSlider"}) {
        SceneObject& slider = *Find(name);
        const Rect track = slider.WorldRect();
        // A finger down and up on the bar, away from the knob: no drag at all.
        PointerInput finger;
        // A quarter along the track and halfway down it, so the slider must read 0.25 if the tap's
        // place alone sets the value.
        const Vec2 at{track.x + track.w * 0.25f, track.y + track.h * 0.5f};
        finger.Press(*scene, at);
        finger.Release(*scene, at);
        EXPECT_NEAR(slider.GetComponent<ValueSlider>()->Value(), 0.25f, 0.01f) << name;
        EXPECT_GE(track.h, 122.0f) << name << " is as tall as a thumb";
    }
    EXPECT_NEAR(settings::Music(store), 0.25f, 0.01f);
}

TEST_F(PauseMenuTest, VolumesAreStoredAppliedAndShownAtTheNextStart) {
    StartGame();
    EXPECT_EQ(Find("EffectsSlider")->GetComponent<ValueSlider>()->Value(),
              settings::kDefaultEffectsVolume);
    Find("MusicSlider")->GetComponent<ValueSlider>()->SetValue(0.3f);
    Find("EffectsSlider")->GetComponent<ValueSlider>()->SetValue(0.4f);
    // Compared exactly: the stored number must be the very float given to the slider, not a
    // rounded step near it.
    EXPECT_EQ(settings::Music(store), 0.3f);
    EXPECT_EQ(settings::Effects(store), 0.4f);
    for (SoundPlayer* player : ledger().OtheraudioSources) EXPECT_EQ(player->Volume(), 0.4f);
    EXPECT_EQ(ledger().audioSourceCanvas->Volume(), 0.4f) << "the fail music is an effect too";
    StartGame();
    EXPECT_EQ(Find("MusicSlider")->GetComponent<ValueSlider>()->Value(), 0.3f);
    EXPECT_EQ(Find("EffectsSlider")->GetComponent<ValueSlider>()->Value(), 0.4f);
    for (SoundPlayer* player : ledger().OtheraudioSources) EXPECT_EQ(player->Volume(), 0.4f);
}

TEST_F(PauseMenuTest, TheLanguageChangesEveryTextAtOnceAndIsKept) {
    StartGame();
    LocalizationTable texts;
    texts.entries["pause.title"] = {"Duraklatıldı", "Paused"};
    engine->language().Load(texts);
    Choose(1);
    Tap("MenuButton");
    EXPECT_EQ(Label("TaskText").Text(), "Task 0");
    // Looks the label's key up in the current language, so this checks the key and the language
    // setting, not the drawn string.
    EXPECT_EQ(engine->language().Text(Label("PauseTitle").LocalizationKey()), "Paused");
    Tap("TurkishButton");
    EXPECT_EQ(store.GetString("LocalizationSetting"), "Turkish");
    EXPECT_EQ(Label("TaskText").Text(), "Görev 0");
    EXPECT_EQ(engine->language().Text(Label("PauseTitle").LocalizationKey()), "Duraklatıldı");
    ledger().Hope = 0;
    ledger().UpdateSourceText();
    // rfind with position 0 matches only at the start, so this asks whether the text begins with
    // the Turkish word.
    EXPECT_EQ(Label("Ölümtext").Text().rfind("Umut", 0), 0u) << "the closing sentences too";
    StartGame();
    EXPECT_EQ(Label("TaskText").Text(), "Görev 0");
}

TEST_F(PauseMenuTest, BackToTheMainMenuSavesAndLeaves) {
    otherScenes = {"Loading", "MainMenu"};
    StartGame();
    Choose(1);
    Tap("MenuButton");
    Tap("MainMenuButton");
    EXPECT_FALSE(store.HasUnflushedChanges()) << "the game is on disk before it goes";
    EXPECT_TRUE(Shown("loadingScreen"));
    Seconds(2.1);
    EXPECT_EQ(engine->CurrentScene()->Name(), "Loading");
    EXPECT_EQ(store.GetFloat("TimeKey"), 1);
}

}  // namespace
}  // namespace hope
