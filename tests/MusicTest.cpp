/*
 * Plays the game against a recording audio output and checks which loops and single sounds it is
 * asked for. A test changes the mood, a conversation, the end screen or the hope, lets a frame
 * pass, and reads the clip on the music and ambience layers. Single sounds are counted by name in
 * the list of what was played, which a test clears when it wants a fresh count.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/scenery/PlatformController.h"
#include "game/story/Chronicle.h"
#include "game/story/MusicDirector.h"
#include "platform/AudioOutput.h"
#include "platform/ConversationPlayer.h"
#include "platform/ValueSlider.h"
#include "support/GameFixture.h"

namespace hope {
namespace {

using Layer = AudioOutput::Layer;

class MusicTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        test::AddConversation(content, "london", {{"ShipArrivedPanelClose", {}}});
        StartGame();
        Frames(1);
    }
    const RecordingAudioOutput::Loop& Music() {
        return engine->recordedAudio().Looping(Layer::Music);
    }
    const RecordingAudioOutput::Loop& Ambience() {
        return engine->recordedAudio().Looping(Layer::Ambience);
    }
    // Leaves the first card of the deck as the only one in view and gives it the tag. EfectManager
    // then takes up the new tag, and the frame lets the loops follow it, so callers can read them
    // at once.
    void ShowCard(const std::string& tag) {
        for (SceneObject* card : deck().panels) card->SetActive(false);
        SceneObject* card = deck().panels.front();
        card->SetTag(tag);
        card->SetActive(true);
        Find("Systems")->GetComponent<PlatformController>()->EfectManager();
        Frames(1);
    }
    // Counts since the last Clear(), or since the recording began if there was none.
    int Plays(const std::string& clip) {
        const auto& played = engine->recordedAudio().Played();
        return static_cast<int>(std::count(played.begin(), played.end(), clip));
    }
};

TEST_F(MusicTest, TheMusicAndTheAmbienceFollowTheMood) {
    struct Case {
        const char* tag;
        const char* music;
        const char* ambience;
    };
    for (const Case c : {Case{"", "music/calm.ogg", "ambience/sea.ogg"},
                         Case{"KanlıAy", "music/tense.ogg", "ambience/wind.ogg"},
                         Case{"Sun", "music/salon.ogg", "ambience/sea.ogg"},
                         Case{"Rain", "music/calm.ogg", "ambience/rain.ogg"},
                         Case{"Snow", "music/calm.ogg", "ambience/snow.ogg"},
                         Case{"Fire", "music/calm.ogg", "ambience/fire.ogg"},
                         Case{"Wind", "music/calm.ogg", "ambience/wind.ogg"}}) {
        ShowCard(c.tag);
        EXPECT_EQ(Music().clip, c.music) << c.tag;
        EXPECT_EQ(Ambience().clip, c.ambience) << c.tag;
    }
    // A conversation tells the story to the theme; the mood comes back after it.
    ShowCard("KanlıAy");
    // The mood is "KanlıAy" here, so the return to the tense piece can't be mistaken for the calm
    // one.
    auto& conversations = *Find("Systems")->GetComponent<ConversationPlayer>();
    conversations.StartConversation(*content.conversations.Find("london", false));
    Frames(1);
    EXPECT_EQ(Music().clip, "music/theme.ogg");
    conversations.EndConversation();
    Frames(1);
    EXPECT_EQ(Music().clip, "music/tense.ogg");
    // Music() hands out a reference to the live record, so the count is copied before the 30
    // frames run.
    const std::size_t changes = Music().changes.size();
    Frames(30);
    EXPECT_EQ(Music().changes.size(), changes) << "a piece is started once, not every frame";

    // The end screen has its own piece; a game lost leaves only the fail music.
    Find("Systems")->GetComponent<Chronicle>()->ShowEnding(2);
    Frames(1);
    EXPECT_EQ(Music().clip, "music/ending.ogg");
    // The ending is left before hope drops to 0, so the silence that follows comes from the lost
    // game and not from the end screen.
    Find("Systems")->GetComponent<Chronicle>()->PlayOn();
    ledger().Hope = 0;
    ledger().UpdateSourceText();
    Frames(1);
    EXPECT_EQ(Music().clip, "");
    EXPECT_EQ(Ambience().clip, "");
    EXPECT_EQ(Plays("sounds/fail.ogg"), 1);
}

TEST_F(MusicTest, TheMusicVolumeSliderSetsTheLoopsAndTheInterfaceHasItsSounds) {
    Find("MusicSlider")->GetComponent<ValueSlider>()->SetValue(0.5f);
    // No frame passes between moving the slider and this check: the volume has to change within
    // SetValue.
    EXPECT_FLOAT_EQ(Music().volume, 0.5f);
    EXPECT_LT(Ambience().volume, Music().volume) << "the ambience under the music";
    Find("MusicSlider")->GetComponent<ValueSlider>()->SetValue(0.0f);
    EXPECT_EQ(Music().volume, 0.0f);

    // Drops the sounds made so far, so the click counted next is the button's own.
    engine->recordedAudio().Clear();
    ASSERT_TRUE(Find("Buttons[0]")->GetComponent<PushButton>()->Click());
    EXPECT_EQ(Plays("sounds/click.wav"), 1);
    // The second click closes the panel again, and clearing afterwards keeps its sound out of the
    // counts for the answer. From here on one answer must give no click, one card sound and one
    // deal sound.
    Find("Buttons[0]")->GetComponent<PushButton>()->Click();
    engine->recordedAudio().Clear();
    Choose(1);
    EXPECT_EQ(Plays("sounds/click.wav"), 0) << "an option sounds as the card does";
    EXPECT_EQ(Plays("sounds/card.wav"), 1);
    EXPECT_EQ(Plays("sounds/deal.wav"), 1) << "and the next card is laid down";
}

}  // namespace
}  // namespace hope
