/*
 * Checks how a game is lost. The tests set Hope and RichAndPoor on the ledger and call
 * UpdateSourceText, which judges them, opens GameOverPnl, writes a sentence from the content's
 * lists into Ölümtext and plays the fail music. Some start the game again on the same store to see
 * that the loss is kept, and others try the buttons offered after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/saving/Settings.h"
#include "platform/SoundPlayer.h"
#include "support/GameFixture.h"

namespace hope {
namespace {

class GameOverTest : public test::GameFixture {
  protected:
    // Counts from the last Clear of the recorded audio, so a test clears it after StartGame to
    // leave out what the start played.
    int FailMusicPlays() {
        const auto& played = engine->recordedAudio().Played();
        return static_cast<int>(std::count(played.begin(), played.end(), "sounds/fail.ogg"));
    }
};

TEST_F(GameOverTest, EachFatalConditionTellsItsOwnEnding) {
    struct Case {
        float hope, balance;
        bool over;
        const char* sentence;  // the prefix of the list it comes from
    };
    // Hope is fatal at 0 and below, and the balance at 100, while 99.5 is still in play. In the
    // last case both causes hold: the balance is tested after hope, so its sentence replaces
    // hope's.
    for (const Case c :
         {Case{0, 50, true, "Hope"}, Case{50, 100, true, "Financiers"}, Case{50, 99.5f, false, ""},
          Case{50, -5, true, "Settlers"}, Case{-1, 100, true, "Financiers"}}) {
        // Without this the next case would continue the game the last one lost.
        store.DeleteAll();
        store.SetString("LocalizationSetting", "English");
        StartGame();
        engine->recordedAudio().Clear();
        ledger().Hope = c.hope;
        ledger().RichAndPoor = c.balance;
        EXPECT_FALSE(Shown("GameOverPnl")) << "a new game is not lost";
        ledger().UpdateSourceText();
        EXPECT_EQ(Shown("GameOverPnl"), c.over)
            << c.hope << " " << c.balance << " " << ledger().RichAndPoor << " " << ledger().Hope;
        if (!c.over) continue;
        EXPECT_EQ(Label("Ölümtext").Text().rfind(c.sentence, 0), 0u) << Label("Ölümtext").Text();
        // Each cause that holds plays the music once, so the last case, -1 and 100, counts two.
        EXPECT_EQ(FailMusicPlays(), c.hope <= 0 && c.balance >= 100 ? 2 : 1);
        for (SoundPlayer* player : ledger().OtheraudioSources) EXPECT_TRUE(player->Mute());
        EXPECT_FALSE(ledger().audioSourceCanvas->Mute());
    }
}

TEST_F(GameOverTest, CausesWithMoreOrFewerSentencesThanTheOthersEachTellOne) {
    const std::vector<std::string> five = {"1", "2", "3", "4", "5"};
    const std::vector<std::string> one = {"1"};
    // Settlers with more sentences than the financiers, then the other way round.
    for (const bool settlersLonger : {true, false}) {
        for (const auto& [list, prefix] : {std::pair{&content.deck.settlersEn, "Settlers "},
                                           std::pair{&content.deck.financiersEn, "Financiers "}}) {
            // With settlersLonger true the settlers get five sentences and the financiers one;
            // with false the comparison turns round and the financiers get five.
            const bool longer = (list == &content.deck.settlersEn) == settlersLonger;
            list->clear();
            for (const std::string& n : longer ? five : one) list->push_back(prefix + n);
        }
        content.deck.settlersTr = content.deck.settlersEn;
        content.deck.financiersTr = content.deck.financiersEn;
        for (const float balance : {-5.0f, 100.0f}) {
            // A draw by the longer list's length would mostly land outside a list of one, so
            // several seeds are tried.
            for (std::uint64_t seed = 1; seed <= 8; ++seed) {
                StartGame(seed);
                ledger().RichAndPoor = balance;
                ledger().UpdateSourceText();
                const std::string told = Label("Ölümtext").Text();
                EXPECT_EQ(told.rfind(balance < 0 ? "Settlers " : "Financiers ", 0), 0u)
                    << "\"" << told << "\"";
            }
        }
    }
}

TEST_F(GameOverTest, TwoFatalCausesTellOneSentenceAtEveryStart) {
    // Enough sentences that a second draw would rarely find the same one again.
    for (auto* list :
         {&content.deck.hopeEn, &content.deck.settlersEn, &content.deck.financiersEn}) {
        // Keeps the first word and its space, so the new sentences run like "Financiers 1" to
        // "Financiers 8" and still show their cause.
        const std::string prefix = list->front().substr(0, list->front().find(' ') + 1);
        list->clear();
        for (int n = 1; n <= 8; ++n) list->push_back(prefix + std::to_string(n));
    }
    struct Case {
        float hope, balance;
        const char* sentence;  // the balance's cause, whose test comes after hope's
        int cause;
    };
    for (const Case c : {Case{-1, 100, "Financiers ", 3}, Case{0, -5, "Settlers ", 2}}) {
        SCOPED_TRACE(c.sentence);
        store.DeleteAll();
        store.SetString("LocalizationSetting", "English");
        StartGame();
        Choose(1);
        StopGame();
        // The game closed with hope gone and the balance at an end.
        store.SetFloat("HopeKey", c.hope);
        store.SetFloat("richAndPoor", c.balance);
        std::string told;
        // With eight sentences, a fresh even draw at each start would match the first one on all
        // four later starts only once in 8 * 8 * 8 * 8 = 4096 tries.
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            StartGame(seed);
            Frames(1);
            ASSERT_TRUE(Shown("GameOverPnl"));
            if (seed == 1) told = Label("Ölümtext").Text();
            EXPECT_EQ(Label("Ölümtext").Text(), told) << "start " << seed;
            ledger().UpdateSourceText();
            EXPECT_EQ(Label("Ölümtext").Text(), told) << "a refresh of start " << seed;
        }
        EXPECT_EQ(told.rfind(c.sentence, 0), 0u) << told;
        EXPECT_EQ(store.GetInt(settings::LossMet(c.cause)), 1) << "the gallery marks that death";
        EXPECT_EQ(store.GetInt(settings::LossMet(1)), 0) << "and not hope's";
    }
}

TEST_F(GameOverTest, TheEndingIsToldInTheChosenLanguage) {
    store.SetString("LocalizationSetting", "Turkish");
    StartGame();
    ledger().Hope = 0;
    ledger().UpdateSourceText();
    EXPECT_EQ(Label("Ölümtext").Text().rfind("Umut", 0), 0u);
}

TEST_F(GameOverTest, ALostGameStaysLostWhenContinued) {
    StartGame();
    ledger().Hope = -4;
    ledger().UpdateSourceText();
    // Starts again on the same store with no refresh called here: the panel must open from the
    // saved state, and the -4 is kept, not raised to 0.
    StartGame();
    EXPECT_TRUE(Shown("GameOverPnl"));
    EXPECT_EQ(ledger().Hope, -4);
}

TEST_F(GameOverTest, LeavingShowsTheLoadingScreenAndChangesSceneTwoSecondsLater) {
    otherScenes = {"Loading", "MainMenu"};
    StartGame();
    ledger().Hope = 0;
    ledger().UpdateSourceText();
    ASSERT_TRUE(Find("LeaveButton")->GetComponent<PushButton>()->Click());
    EXPECT_TRUE(Shown("loadingScreen"));
    // At 60 frames a second, two seconds are 120 frames: after 119 the game is still shown, and
    // one more changes the scene.
    Frames(119);
    EXPECT_EQ(engine->CurrentScene()->Name(), "Game");
    Frames(1);
    EXPECT_EQ(engine->CurrentScene()->Name(), "Loading");
    // The fixture's pointer would still mean the Game scene, which is no longer the current one.
    scene = nullptr;
}

TEST_F(GameOverTest, WithoutAMainMenuTheGameOffersNoWayOutButTheRestore) {
    StartGame();
    ledger().Hope = 0;
    ledger().UpdateSourceText();
    EXPECT_EQ(Find("LeaveButton"), nullptr);
    EXPECT_TRUE(Shown("RestoreButton"));
}

}  // namespace
}  // namespace hope
