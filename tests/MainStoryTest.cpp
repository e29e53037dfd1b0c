#include <gtest/gtest.h>

#include "game/story/MainStoryManager.h"
#include "platform/ConversationPlayer.h"
#include "support/GameFixture.h"

namespace hope {
namespace {

class MainStoryTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        for (const char* id :
             {"first", "second1", "third1", "third2", "fourth1", "fifth1", "fifth2", "sixth1",
              "seventh1", "seventh2", "seventh3", "seventh4"}) {
            // Each episode's choice carries the argument 2 for the path and then asks for the next
            // card, so a test can tell from HangiYol and Card() that both actions ran.
            test::AddConversation(content, id, {{"HangiYolBelirleyici", {2}}, {"NextPanel", {}}});
        }
    }
    MainStoryManager& story() { return *Find("Systems")->GetComponent<MainStoryManager>(); }
    ConversationPlayer& player() { return *Find("Systems")->GetComponent<ConversationPlayer>(); }
    // An empty string means that no conversation is on, which is what the rows with "" expect.
    std::string Playing() { return player().IsPlaying() ? player().Asset()->name : ""; }
    void At(float day, int path) {
        // The conversation of the row before has to end first. Otherwise day 70 on path 2, which
        // expects nothing, would still find "second1" playing.
        player().EndConversation();
        ledger().Time = day;
        story().HangiYol = path;
        story().MainStoryTime();
    }
};

TEST_F(MainStoryTest, TheScheduleStartsTheEpisodeOfTheDayAndPath) {
    StartGame();
    struct Case {
        float day;
        int path;
        const char* episode;
    };
    // Day and path count together: day 110 gives "third1" on path 1, "third2" on path 2 and
    // nothing on path 0. Day 31 shows that an episode is tied to its very day.
    for (const Case c : {Case{30, 0, "first"}, Case{70, 1, "second1"}, Case{70, 2, ""},
                         Case{110, 0, ""}, Case{110, 1, "third1"}, Case{110, 2, "third2"},
                         Case{150, 0, "fourth1"}, Case{190, 2, "fifth2"}, Case{240, 3, "sixth1"},
                         Case{300, 4, "seventh4"}, Case{300, 5, ""}, Case{31, 1, ""}}) {
        At(c.day, c.path);
        EXPECT_EQ(Playing(), c.episode) << c.day << " path " << c.path;
    }
}

TEST_F(MainStoryTest, TheFirstEpisodeTakesTheNewCardAwayAndItsChoiceSetsThePath) {
    StartGame();
    // One answered card moves day 29 to 30, so the episode starts through ordinary play and not
    // through At().
    ledger().Time = 29;
    Choose(1);
    EXPECT_EQ(ledger().Time, 30);
    EXPECT_EQ(Playing(), "first");
    EXPECT_EQ(Card(), nullptr);
    EXPECT_TRUE(Shown("DialoguePanel"));
    player().Continue();
    ASSERT_TRUE(player().Choose(0));
    EXPECT_EQ(story().HangiYol, 2);
    EXPECT_EQ(store.GetInt("HangiYolKey"), 2) << "stored at once";
    EXPECT_FALSE(Shown("DialoguePanel"));
    EXPECT_NE(Card(), nullptr) << "the episode brought the next card";
}

TEST_F(MainStoryTest, AGameSavedOnAnEpisodeDayReplaysItsEpisode) {
    StartGame();
    ledger().Time = 190;
    // Day and path are set only in the first game; the second StartGame has to find 190 and 2 in
    // the store.
    story().HangiYolBelirleyici(2);
    ledger().UpdateSourceText();
    StartGame();
    EXPECT_EQ(Playing(), "fifth2");
    EXPECT_EQ(story().HangiYol, 2);
}

TEST_F(MainStoryTest, TheLanguagePicksTheEpisodes) {
    store.SetString("LocalizationSetting", "Turkish");
    StartGame();
    At(30, 0);
    EXPECT_EQ(player().CurrentNode()->text, "Merhaba first");
    store.SetString("LocalizationSetting", "English");
    StartGame();
    At(30, 0);
    EXPECT_EQ(player().CurrentNode()->text, "Hello first");
}

TEST_F(MainStoryTest, TheWKeyStartsTheLastEpisodeWithoutTakingTheCard) {
    StartGame();
    SceneObject* card = Card();
    engine->keyboard().Press(Key::W);
    Frames(1);
    EXPECT_EQ(Playing(), "seventh1");
    EXPECT_EQ(Card(), card);
}

}  // namespace
}  // namespace hope
