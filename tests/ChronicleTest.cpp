/*
 * Plays games through the fixture and checks the day-by-day account that Chronicle keeps: how it
 * is written to the store, continued, started over, and drawn as a chart when the colony falls or
 * its last episode ends. Each test calls StartGame itself, after SetUp has changed the content.
 * StartGame on the same store continues the saved game, which is how the tests tell what was
 * stored from what was only in memory. Losses and endings are also noted in the store under
 * settings keys, apart from the run.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "colony/SaveKeys.h"
#include "game/economy/ShipYard.h"
#include "game/saving/Settings.h"
#include "game/story/Chronicle.h"
#include "game/story/MainStoryManager.h"
#include "platform/ConversationPlayer.h"
#include "support/GameFixture.h"

namespace hope {
namespace {

class ChronicleTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The tests that reach day 300 play one of these. A single choice leads out of it, so
        // Continue and Choose(0) bring it to its end.
        for (const char* id : {"seventh1", "seventh2", "seventh3", "seventh4"})
            test::AddConversation(content, id, {{"NextPanel", {}}});
        // A card that costs nothing either way, so days pass freely.
        for (CardContent& card : content.deck.base) {
            // Choose(1) takes options[0] and brings 3 food; Choose(2) takes options[1] and changes
            // nothing.
            card.options[0].effects = {};
            card.options[0].effects.food = 3;
            card.options[1].effects = {};
        }
    }
    Chronicle& chronicle() { return *Find("Systems")->GetComponent<Chronicle>(); }
    ConversationPlayer& player() { return *Find("Systems")->GetComponent<ConversationPlayer>(); }
    MainStoryManager& story() { return *Find("Systems")->GetComponent<MainStoryManager>(); }
};

TEST(ChronicleDaysTest, DaysRoundTripThroughTheStoreTextAndBadEntriesAreSkipped) {
    // A day holds its number, hope, the four stocks with food last, and the balance, which may be
    // unset.
    const std::vector<Chronicle::Day> days = {{0, 50, 100, 80, 60, 40, 50},
                                              {1, 48.5f, 90, 80.25f, 59, -3, 47.5f},
                                              {2, 0, 0, 0, 0, 0, -2}};
    // Commas part the numbers and a semicolon ends a day. Six numbers leave the balance unset and
    // seven fill it. Below, "junk", the three numbers, the "1x" and the eight numbers each cost
    // their own entry only, so days 0, 3 and 4 remain.
    EXPECT_EQ(DecodeDays(EncodeDays(days)), days);
    // An account saved before the balance was kept still reads, its days without it.
    EXPECT_EQ(DecodeDays("0,1,2,3,4,5;junk;1,2,3;2,1,1,1,1,1x;3,1,1,1,1,1;4,1,1,1,1,1,60;"
                         "5,1,1,1,1,1,1,1"),
              (std::vector<Chronicle::Day>{{0, 1, 2, 3, 4, 5, std::nullopt},
                                           {3, 1, 1, 1, 1, 1, std::nullopt},
                                           {4, 1, 1, 1, 1, 1, 60}}));
    EXPECT_TRUE(DecodeDays("").empty());
    // Written as "%g" writes them, whole or not, small or large.
    for (const float v :
         {0.0f, -0.0f, 7.0f, -42.0f, 0.1f, 2.5f, 999999.0f, 1e6f, -1234567.0f, 3e-7f, 123456.7f}) {
        char expected[32];
        // The text keeps six significant digits: 123456.7 is written as 123457 and 1e6 as 1e+06.
        // Values with more digits than that do not come back exactly.
        std::snprintf(expected, sizeof expected, "%g", static_cast<double>(v));
        // The six values after the day's number; the day itself is put in front when they are
        // compared.
        const std::string six = std::string(expected) + "," + expected + "," + expected + "," +
                                expected + "," + expected + "," + expected + ";";
        EXPECT_EQ(EncodeDays({{v, v, v, v, v, v, v}}), std::string(expected) + "," + six) << v;
    }
}

TEST_F(ChronicleTest, TheAccountSurvivesAContinueAndBeginsAgainWithARestore) {
    StartGame();
    for (int i = 0; i < 5; ++i) Choose(1);
    // The law is set straight on the ledger; the frame that follows is when the chronicle counts
    // it.
    ledger().childWorkers = 1;  // a law passed
    Frames(1);
    const std::vector<Chronicle::Day> before = chronicle().Days();
    ASSERT_EQ(before.size(), 6u) << "day 0 and five days after";
    EXPECT_EQ(before.back().day, 5);
    // Five days at 3 food, each taken once because the doubling starts only after day 30: 15 more
    // than on day 0.
    EXPECT_EQ(before.back().food, before.front().food + 5 * 3 * 1)
        << "each day's numbers as they stood";
    EXPECT_EQ(chronicle().LawsPassed(), 1);

    StartGame();  // continue
    EXPECT_EQ(chronicle().Days(), before);
    EXPECT_EQ(chronicle().LawsPassed(), 1);
    Choose(2);
    EXPECT_EQ(chronicle().Days().size(), 7u);
    // The store holds every day once, the days before the last as they closed.
    std::vector<Chronicle::Day> stored = DecodeDays(store.GetString(keys::ChronicleDays));
    ASSERT_EQ(stored.size(), 7u);
    std::vector<Chronicle::Day> closed = chronicle().Days();
    // The last day is still open, so its stored entry may lag behind the one in memory. Both lists
    // drop it before they are compared.
    closed.pop_back();
    stored.pop_back();
    EXPECT_EQ(stored, closed);

    ledger().Hope = 0;
    ledger().UpdateSourceText();
    Frames(1);
    ASSERT_TRUE(Shown("GameOverPnl"));
    ASSERT_TRUE(Find("RestoreButton")->GetComponent<PushButton>()->Click());
    Frames(1);
    ASSERT_EQ(chronicle().Days().size(), 1u) << "the restored game's account starts over";
    EXPECT_EQ(chronicle().Days()[0].day, 0);
    EXPECT_EQ(chronicle().LawsPassed(), 0);
    // Starting once more reads the store again, which shows that the restore cleared the saved
    // account too and not just the one in memory.
    StartGame();
    EXPECT_EQ(chronicle().Days().size(), 1u);
}

TEST_F(ChronicleTest, ALossKeepsItsSentenceTellsTheAccountAndIsMetInTheGallery) {
    StartGame();
    Choose(1);
    // The scales at 100 are the financiers' end, the loss kept under number 3.
    ledger().RichAndPoor = 100;
    ledger().UpdateSourceText();
    Frames(1);
    const std::string sentence = Label("Ölümtext").Text();
    // With 0 as its start, rfind matches only at the beginning: the sentence has to open with this
    // word.
    ASSERT_EQ(sentence.rfind("Financiers", 0), 0u);
    // No game texts are loaded in this class, so the label holds the key itself.
    EXPECT_NE(Label("GameOverChronicle").Text().find("chronicle.days"), std::string::npos);
    const Chronicle::Chart& chart = chronicle().GameOverChart;
    ASSERT_EQ(chart.dots.size(), 6u);
    EXPECT_NEAR(chart.dots[0].back()->LocalRect().Centre().x, chart.area.x + chart.area.w, 0.5f)
        << "the panel's chart is drawn";
    EXPECT_EQ(store.GetInt(settings::LossMet(3)), 1);
    EXPECT_EQ(store.GetInt(settings::LossMet(1)), 0);
    // Every refresh and every start, under any seed, shows the same death.
    for (int i = 0; i < 8; ++i) {
        ledger().UpdateSourceText();
        EXPECT_EQ(Label("Ölümtext").Text(), sentence);
    }
    // The seed drives the game's random choices. The same sentence under five seeds means it is
    // read back from the store and not drawn again.
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        StartGame(seed);
        EXPECT_EQ(Label("Ölümtext").Text(), sentence) << seed;
    }
}

TEST_F(ChronicleTest, HopeThatFellBelowNothingIsToldAsNothing) {
    StartGame();
    Choose(1);
    ledger().Hope = -6;  // a heavy last answer takes hope past the empty lantern
    ledger().UpdateSourceText();
    Frames(1);
    ASSERT_TRUE(Shown("GameOverPnl"));
    EXPECT_EQ(chronicle().LowestHope(), 0.0f);
    const Chronicle::Chart& chart = chronicle().GameOverChart;
    ASSERT_FALSE(chart.dots.empty());
    // Y grows downwards, so the chart's bottom is area.y + area.h. Hope plotted at -6 would put a
    // dot below it; the half unit allows for rounding.
    for (SceneObject* dot : chart.dots[0])
        EXPECT_LE(dot->LocalRect().Centre().y, chart.area.y + chart.area.h + 0.5f);
}

TEST_F(ChronicleTest, ALastEpisodeBrokenOffByARestoreOpensNoEndScreen) {
    StartGame();
    // One more choice brings day 300, when the last episode plays; HangiYol decides which ending
    // it leads to.
    ledger().Time = 299;
    story().HangiYol = 1;
    Choose(1);
    ASSERT_TRUE(player().IsPlaying());
    ledger().Hope = 0;  // lost in the middle of the last episode
    ledger().UpdateSourceText();
    Frames(1);
    ASSERT_TRUE(Find("RestoreButton")->GetComponent<PushButton>()->Click());
    Frames(1);
    // The restore stops the player too, and that stop must not pass for the episode's end: no end
    // screen opens and no ending is noted.
    EXPECT_FALSE(player().IsPlaying());
    EXPECT_FALSE(Shown("EndScreen")) << "the restored game is at its first day";
    EXPECT_EQ(store.GetInt(settings::EndingMet(1)), 0);
    EXPECT_NE(Card(), nullptr);
}

TEST_F(ChronicleTest, TheLastEpisodeClosesOnTheEndScreenWithItsChart) {
    for (const int path : {1, 4}) {
        // Without this the second path would continue the first one's finished game. The language
        // goes with the rest and has to be set again before the start.
        store.DeleteAll();
        store.SetString("LocalizationSetting", "English");
        StartGame();
        for (int i = 0; i < 3; ++i) Choose(1);
        // The account jumps from day 3 to day 300, so the chart has to place its dots by day and
        // not by entry.
        ledger().Time = 299;
        story().HangiYol = path;
        Choose(1);
        ASSERT_TRUE(player().IsPlaying());
        Frames(1);
        EXPECT_FALSE(Shown("EndScreen")) << "not while the episode is told";
        // The end screen waits for the conversation to close, and then for a frame in which the
        // chronicle notices it.
        player().Continue();
        ASSERT_TRUE(player().Choose(0));
        Frames(1);
        ASSERT_FALSE(player().IsPlaying());
        ASSERT_TRUE(Shown("EndScreen"));
        EXPECT_EQ(Label("EndingName").Text(), "ending." + std::to_string(path));
        EXPECT_NE(Label("EndText").Text().find("chronicle.lowestHope"), std::string::npos);
        EXPECT_EQ(store.GetInt(settings::EndingMet(path)), 1);
        // The chart spans the run: the first dot at day 0, the last at day 300, all inside.
        const Rect area = chronicle().EndChart.area;
        for (const auto& line : chronicle().EndChart.dots) {
            // Guards the calls of front and back below, which are undefined on an empty line.
            ASSERT_FALSE(line.empty());
            EXPECT_NEAR(line.front()->LocalRect().Centre().x, area.x, 0.5f);
            EXPECT_NEAR(line.back()->LocalRect().Centre().x, area.x + area.w, 0.5f);
            for (SceneObject* dot : line) {
                const float y = dot->LocalRect().Centre().y;
                EXPECT_GE(y, area.y - 0.5f);
                EXPECT_LE(y, area.y + area.h + 0.5f);
            }
        }
        // Food rose by 3 a day: its line climbs to the top of the chart.
        EXPECT_NEAR(chronicle().EndChart.dots[4].back()->LocalRect().Centre().y, area.y, 0.5f);
        ASSERT_TRUE(Find("PlayOnButton")->GetComponent<PushButton>()->Click());
        EXPECT_FALSE(Shown("EndScreen"));
    }
    EXPECT_EQ(store.GetInt(settings::EndingMet(2)), 0);

    // Begin anew: a new game, the player's language and gallery kept.
    chronicle().ShowEnding(2);
    ASSERT_TRUE(Find("BeginAnewButton")->GetComponent<PushButton>()->Click());
    // Checked before another frame runs: the click itself has removed the run's keys and left the
    // others.
    EXPECT_FALSE(store.HasKey("TimeKey"));
    EXPECT_FALSE(store.HasKey(keys::ChronicleDays));
    EXPECT_EQ(store.GetString("LocalizationSetting"), "English");
    EXPECT_EQ(store.GetInt(settings::EndingMet(4)), 1);
    Frames(1);
    // The click puts another scene in place, so the fixture's pointer is renewed before ledger()
    // and chronicle() look anything up.
    scene = engine->CurrentScene();
    EXPECT_EQ(ledger().Time, 0) << "a new game is on the table";
    EXPECT_EQ(chronicle().Days().size(), 1u);
}

}  // namespace
}  // namespace hope
