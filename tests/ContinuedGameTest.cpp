/*
 * Plays the game scene on save files that the tests write first, and checks that closing and
 * starting again changes nothing the player had. A test writes keys into a SQLite file, starts the
 * game on it, plays cards and conversations, then restarts and compares a snapshot from before
 * with the state after. The file carries the state from one start to the next, so what was not
 * committed at the close is lost. The running game has to be closed before a test writes or
 * damages its file. The last tests start other processes, for a save that is read-only or already
 * in use.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>

#include "frontend/sdl/AlreadyRunningNotice.h"
#include "game/economy/BuildingPanel.h"
#include "game/economy/ShipYard.h"
#include "game/menus/PanelController.h"
#include "game/saving/PlayerData.h"
#include "game/saving/Settings.h"
#include "game/scenery/PersonLook.h"
#include "game/story/MainStoryManager.h"
#include "platform/ConversationPlayer.h"
#include "platform/ImageView.h"
#include "platform/Keyboard.h"
#include "platform/Log.h"
#include "platform/SqliteSaveStore.h"
#include "support/GameFixture.h"

namespace hope {
namespace {

namespace fs = std::filesystem;

// A colony saved on an ordinary day: every key of the primary set and a backup set of a new
// game, written straight into the file as the game writes them.
void WriteColony(SaveStore& s, float day, bool backupLists = true) {
    s.SetString("LocalizationSetting", "English");
    s.SetFloat("FirstEnterTheGameKey", 1);
    // The four stocks differ from one another and from the 100 in the backup set below, so a field
    // loaded from the wrong key, or from the backup, shows in the value itself. Later sums start
    // from the 321 iron, such as 321 - 10 + 30 for a card and a reward.
    const std::pair<const char*, float> floats[] = {{"TimeKey", day},
                                                    {"TimeGeriSayımKey", 4},
                                                    {"ironKey", 321},
                                                    {"WaterKey", 222},
                                                    {"OilKey", 111},
                                                    {"FoodKey", 333},
                                                    {"HopeKey", 60},
                                                    {"richAndPoor", 45},
                                                    {"AdultPopulationKey", 90},
                                                    {"ChildPopulationKey", 25},
                                                    {"childWorkersKey", 0},
                                                    {"ExtraWorkTimeKey", 0}};
    for (const auto& [key, value] : floats) s.SetFloat(key, value);
    // These are written with SetInt because the kind of a row counts as much as its value: a float
    // under lawLeftDayKey is unusable and gets replaced from the backup, as a later test checks.
    for (const char* key : {"lawLeftDayKey", "İnşaattakiBinaKey", "BuildingTimeKey",
                            "İnşaatNaşladıMıKey", "LimanİnşaEdildiMiKey",
                            "ÜniversiteİnşaEdildiMiKey", "görevdekiShip", "zenginlerGeldiMi"}) {
        s.SetInt(key, 0);
        s.SetInt(std::string(key) + "Yedek", 0);
    }
    // The backup set is the beginning of the colony, not a copy of the day above: day 0, 100 of
    // each stock, 80 adults and 20 children. LoadGameDataYedek() goes back to it, and a start
    // takes a single value from it when the primary one cannot be used.
    const std::pair<const char*, float> start[] = {{"TimeKeyYedek", 0},
                                                   {"TimeGeriSayımKeyYedek", 7},
                                                   {"ironKeyYedek", 100},
                                                   {"WaterKeyYedek", 100},
                                                   {"OilKeyYedek", 100},
                                                   {"FoodKeyYedek", 100},
                                                   {"HopeKeyYedek", 50},
                                                   {"richAndPoorYedek", 50},
                                                   {"AdultPopulationKeyYedek", 80},
                                                   {"ChildPopulationKeyYedek", 20},
                                                   {"childWorkersKeyYedek", 0},
                                                   {"ExtraWorkTimeKeyYedek", 0}};
    for (const auto& [key, value] : start) s.SetFloat(key, value);
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        s.SetFloat("increasePrices" + n, 10);
        s.SetFloat("çarpanlar" + n, 1);
        s.SetFloat("seviyeler" + n, 1);
        // Leaving the backup lists out lets a caller write them in another spelling, so that only
        // that spelling is there to be found. The primary lists above are written in either case.
        // Sliders and ship states get no primary rows here, so a test that needs a worker count or
        // a ship sets those keys itself.
        if (!backupLists) continue;
        s.SetFloat("increasePricesYedek" + n, 10);
        s.SetFloat("çarpanlarYedek" + n, 1);
        s.SetFloat("seviyelerYedek" + n, 1);
        s.SetFloat("SliderYedek" + n, 0);
        s.SetInt("shipReturnTimeYedek" + n, 0);
        s.SetInt("shipGittiMiYedek" + n, 0);
    }
}

// Everything an episode may change, as the player sees it.
struct Colony {
    float iron, water, adults, children, hope;
    std::size_t richCards;
    // The comparison is exact for the floats too: a value saved and loaded again must come back as
    // the same number, and a reward or loss applied a second time makes two snapshots differ.
    friend bool operator==(const Colony&, const Colony&) = default;
};

// The game scene played on a save file that the test writes first.
class ContinuedGameTest : public test::GameFixture {
  protected:
    fs::path dir;
    fs::path file;
    // Owned here, while activeStore only points at it. The game has to be stopped before this is
    // reset, which is the order Close() keeps.
    std::unique_ptr<SqliteSaveStore> save;

    void SetUp() override {
        GameFixture::SetUp();
        dir = fs::temp_directory_path() /
              ("hope-continued-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Only clears the folder and does not make it again. The first SqliteSaveStore::Open() of
        // a test gets a path whose folder is missing, and the tests that remove the folder between
        // their cases rely on that working too.
        fs::remove_all(dir);
        file = dir / "save.db";
    }
    void TearDown() override {
        // The store keeps the file open until Close(), so closing comes before the folder is
        // removed. A test that ended early through an ASSERT leaves its game running, and that
        // game is ended here as well.
        Close();
        fs::remove_all(dir);
    }

    // Writes keys into the file, as a colony closed earlier left it.
    void Write(const std::function<void(SaveStore&)>& keys) {
        // A store of its own, closed again when this helper returns. The running game must not
        // have the file open at that point, so callers close it first. A failing ASSERT leaves
        // only this helper, not the test that called it.
        auto s = SqliteSaveStore::Open(file, nullptr);
        keys(*s);
        ASSERT_TRUE(s->Flush());
    }
    // Starts the game on the file, as launching it does.
    void Continue() {
        // Closing first makes this a restart as well as a first start: a running game commits its
        // last frame, then the file is opened anew. activeStore is set before StartGame(), so that
        // the new game finds this store and not the one just destroyed.
        Close();
        save = SqliteSaveStore::Open(file, nullptr);
        activeStore = save.get();
        StartGame();
    }
    // Quits: the last frame's values are committed, the file closed.
    void Close() {
        // Returns at once when no store is open, so it may be called at any time and twice in a
        // row. The engine is checked because some tests open the file without starting a game.
        // StopGame() comes before the reset, since the game reaches the store through a plain
        // pointer.
        if (!save) return;
        if (engine) Frames(1);
        StopGame();
        save.reset();
    }

    // These look the component up at each call. Continue() ends one game and starts another, so a
    // reference kept across it would belong to the game that is gone.
    ConversationPlayer& player() { return *Find("Systems")->GetComponent<ConversationPlayer>(); }
    ShipYard& ships() { return *Find("Systems")->GetComponent<ShipYard>(); }
    PlayerData& playerData() { return *Find("Systems")->GetComponent<PlayerData>(); }
    BuildingPanel& building() { return *Find("Systems")->GetComponent<BuildingPanel>(); }
    MainStoryManager& story() { return *Find("Systems")->GetComponent<MainStoryManager>(); }
    PanelController& explanations() { return *Find("Systems")->GetComponent<PanelController>(); }

    // How many cards of a group are in the deck, drawn or not.
    std::size_t InDeck(const std::vector<SceneObject*>& group) {
        std::size_t n = 0;
        // A card that lies in the piles twice is counted twice. That makes an
        // AddPanelToZenginlerPanels action run a second time visible in Colony::richCards.
        for (SceneObject* card : group) {
            n += static_cast<std::size_t>(
                std::count(deck().panels.begin(), deck().panels.end(), card) +
                std::count(deck().YedekPanels.begin(), deck().YedekPanels.end(), card));
        }
        return n;
    }
    Colony Now() {
        return Colony{ledger().iron,
                      ledger().Water,
                      ledger().AdultPopulation,
                      ledger().ChildPopulation,
                      ledger().Hope,
                      InDeck(deck().ZenginlerPanels)};
    }
    // After a start the player always has something to tap.
    bool SomethingToTap() {
        // A conversation or the end screen can have the cards put away, so a missing card alone
        // does not mean that the player is stuck.
        return player().IsPlaying() || Shown("EndScreen") || Card() != nullptr;
    }
    // Takes the first way on from the line on show: its first choice, or the next line.
    void GoOn() {
        // Choose(0) returns false on a line without choices, and then Continue() moves on. One
        // call is therefore one step, and four calls play an episode made by AddEpisode() to its
        // end.
        if (!player().Choose(0)) player().Continue();
        Frames(1);
    }
};

// The file holds the backup lists only as "Slider2Yedek", not as "SliderYedek2", and each list has
// one entry unlike a new colony's, such as 7 on slider 2 or the price 40 at index 1. A loader that
// missed the old keys would come up with ordinary values, so these entries tell whether it read
// them.
TEST_F(ContinuedGameTest, ABackupWithTheOldSpellingIsRestoredAndOnlyTheNewOneIsWritten) {
    Write([](SaveStore& s) {
        WriteColony(s, 40, false);
        // An earlier version's backup lists: the index before "Yedek".
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i);
            s.SetFloat("Slider" + n + "Yedek", i == 2 ? 7 : 0);
            s.SetFloat("increasePrices" + n + "Yedek", i == 1 ? 40 : 10);
            s.SetFloat("çarpanlar" + n + "Yedek", i == 1 ? 2 : 1);
            s.SetFloat("seviyeler" + n + "Yedek", i == 1 ? 3 : 1);
            s.SetInt("shipReturnTime" + n + "Yedek", i == 3 ? 1 : 0);
            s.SetInt("shipGittiMi" + n + "Yedek", i == 3 ? 1 : 0);
        }
    });
    Continue();
    playerData().LoadGameDataYedek();
    EXPECT_EQ(workers().slider[2]->Value(), 7);
    EXPECT_EQ(workers().İncreasePrices[1], 40);
    EXPECT_EQ(workers().Çarpanlar[1], 2);
    EXPECT_EQ(workers().Seviyeler[1], 3);
    EXPECT_EQ(ships().ShipReturnTime[3], 1);
    EXPECT_EQ(ships().ShipGittiMi[3], 1);
    EXPECT_EQ(ledger().Time, 0);

    // A new game writes its backup with the new spelling only.
    Close();
    fs::remove_all(dir);
    // With nothing but the language in the file there is no saved colony, so the start makes a new
    // one and writes its backup. For index 0, "SliderYedek0" must then exist and "Slider0Yedek"
    // must not.
    Write([](SaveStore& s) { s.SetString("LocalizationSetting", "English"); });
    Continue();
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        for (const char* prefix : {"Slider", "increasePrices", "çarpanlar", "seviyeler",
                                   "shipReturnTime", "shipGittiMi"}) {
            EXPECT_TRUE(save->HasKey(std::string(prefix) + "Yedek" + n)) << prefix << n;
            EXPECT_FALSE(save->HasKey(std::string(prefix) + n + "Yedek")) << prefix << n;
        }
    }
}

// An episode of four nodes in both languages: on arrival it runs `arriving`; its one
// question runs `answer`; a node of words; the last runs `closing` (the next card).
void AddEpisode(Content& content, const std::string& id, std::vector<ConversationAction> arriving,
                std::vector<ConversationAction> answer,
                std::vector<ConversationAction> closing = {{"NextPanel", {}}}) {
    ConversationPair pair;
    pair.id = id;
    for (const bool turkish : {true, false}) {
        ConversationAsset asset;
        asset.name = id;
        // The number after the text is the index of the next line, and -1 means there is none to
        // go on to: arrive leads to 1, ask waits for a choice, words leads to 3, last ends. The
        // tests count on these places: 0 is the arrival, 1 the question, 2 the line after the
        // answer, 3 the last.
        ConversationNode arrive{"arrive", "Kaptan Rıza", "A sail!", 1, {}, arriving};
        ConversationNode ask{"ask", "Nazım Usta", "What do we do?", -1, {}, {}};
        for (int i = 0; i < 2; ++i) ask.choices.push_back({turkish ? "Evet" : "Yes", 2, answer});
        ConversationNode words{"words", "Selma Öğretmen", "So be it.", 3, {}, {}};
        ConversationNode last{"last", "Küçük Ali", "Back to work!", -1, {}, closing};
        asset.nodes = {arrive, ask, words, last};
        (turkish ? pair.turkish : pair.english) = asset;
    }
    content.conversations.byId[id] = pair;
}

TEST_F(ContinuedGameTest, AnEpisodeHappensOnceHoweverOftenTheGameRestarts) {
    AddEpisode(content, "first", {}, {{"ShipValues", {30.0f}}});
    AddEpisode(content, "fourth1",
               {{"ZenginleringelişiAdult", {16.0f}},
                {"ZenginleringelişiChild", {6.0f}},
                {"AddPanelToZenginlerPanels", {}}},
               {});
    struct Case {
        float day;
        const char* episode;
        int answered;  // 1: closed after the question was answered
    };
    // The order matters: the iron check after the loop reads the game of the last case, and
    // "first" is the one that pays iron. There 321 - 10 for the card + 30 makes 341.
    for (const Case c : {Case{150, "fourth1", 0}, Case{30, "first", 1}}) {
        SCOPED_TRACE(c.episode);
        Close();
        fs::remove_all(dir);
        // Saved one day early, so that answering a single card brings the day, such as 149 to 150,
        // and the episode starts by the game's own rule and not by the test.
        Write([&](SaveStore& s) { WriteColony(s, c.day - 1); });
        Continue();
        Choose(1);  // the day of the episode comes
        ASSERT_TRUE(player().IsPlaying());
        ASSERT_EQ(player().Asset()->name, c.episode);
        if (c.answered == 1) {
            player().Continue();
            ASSERT_TRUE(player().Choose(0));
        }
        const int node = player().CurrentIndex();
        const auto colony = [this] { return Now(); };
        // Taken after the actions of the saved line have run. Two restarts are compared with it,
        // because a start can go wrong in what it shows and also in what it writes back, and the
        // second mistake appears only at the next start.
        const Colony closed = colony();
        for (int restart = 0; restart < 2; ++restart) {
            Continue();
            EXPECT_EQ(colony(), closed) << "restart " << restart;
            ASSERT_TRUE(player().IsPlaying()) << "the episode is taken up again";
            EXPECT_EQ(player().CurrentIndex(), node) << "where it was";
        }
        // Played to its end, it does not come back: the next card is on the table.
        while (player().IsPlaying()) {
            if (!player().Choose(0)) player().Continue();
        }
        EXPECT_NE(Card(), nullptr);
        const Colony finished = colony();
        Continue();
        EXPECT_FALSE(player().IsPlaying());
        EXPECT_NE(Card(), nullptr);
        EXPECT_EQ(colony(), finished);
        EXPECT_EQ(ledger().Time, c.day);
    }
    EXPECT_EQ(ledger().iron, 321 - 10 + 30) << "the card, then the first episode's reward once";
}

TEST_F(ContinuedGameTest, ADayWhoseEpisodeChangedThePathPlaysNothingMoreAfterARestart) {
    // On path 2 the day's episode turns the path to 1; path 1's episode of the same day
    // would take people, hope and stocks.
    AddEpisode(content, "third2", {},
               {{"HangiYolBelirleyici", {1.0f}}, {"ShipValuesHopeAndPeople", {4.0f}}});
    AddEpisode(content, "third1", {{"ShipValuesHopeAndPeople", {-12.0f}}}, {});
    AddEpisode(content, "fifth2", {}, {{"HangiYolBelirleyici", {1.0f}}, {"ShipValues", {10.0f}}});
    AddEpisode(content, "fifth1", {{"ShipValues", {-40.0f}}}, {});
    // After the answer the saved path is 1 while the day is unchanged, so a lookup by day and path
    // would now find "third1" or "fifth1". A start must go by the episode already begun or
    // finished.
    for (const auto& [day, episode] : {std::pair{110.0f, "third2"}, std::pair{190.0f, "fifth2"}}) {
        SCOPED_TRACE(episode);
        Close();
        fs::remove_all(dir);
        Write([day = day](SaveStore& s) {
            WriteColony(s, day - 1);
            s.SetInt("HangiYolKey", 2);
        });
        Continue();
        Choose(1);  // the day of the episode comes
        ASSERT_TRUE(player().IsPlaying());
        ASSERT_EQ(player().Asset()->name, episode);
        // Closed at every line, before and after the answer that changes the path: the same
        // episode comes back at the same line, and nothing changes.
        while (player().IsPlaying()) {
            const int node = player().CurrentIndex();
            const int path = save->GetInt("HangiYolKey");
            const Colony closed = Now();
            const bool cardBack = Card() != nullptr;
            Continue();
            SCOPED_TRACE("closed at line " + std::to_string(node));
            ASSERT_TRUE(player().IsPlaying());
            EXPECT_EQ(player().Asset()->name, episode);
            EXPECT_EQ(player().CurrentIndex(), node);
            EXPECT_EQ(save->GetInt("HangiYolKey"), path);
            EXPECT_EQ(Now(), closed);
            EXPECT_EQ(Card() != nullptr, cardBack) << "the card under the last line, none before";
            GoOn();
        }
        EXPECT_EQ(save->GetInt("HangiYolKey"), 1);
        ASSERT_NE(Card(), nullptr);
        const Colony finished = Now();
        // The first of these starts could still be right by chance of what was left in the file;
        // the second reads what the first one wrote. In both, day and path fit the other episode,
        // and it must stay away.
        for (int restart = 0; restart < 2; ++restart) {
            Continue();
            EXPECT_FALSE(player().IsPlaying()) << "restart " << restart;
            EXPECT_NE(Card(), nullptr) << "restart " << restart;
            EXPECT_EQ(Now(), finished) << "restart " << restart;
            EXPECT_EQ(ledger().Time, day);
        }
    }
}

TEST_F(ContinuedGameTest, TheLastEpisodeReachesItsEndScreenWhereverTheGameWasClosed) {
    // One id for each of the four paths on day 300. An action on arrival and another with the
    // answer give a restart two things that it could run twice by mistake.
    for (const char* id : {"seventh1", "seventh2", "seventh3", "seventh4"})
        AddEpisode(content, id, {{"ShipValues", {5.0f}}}, {{"ShipValuesHopeAndPeople", {1.0f}}});
    // An ASSERT inside a lambda leaves only the lambda, so the test goes on after a failure here.
    // The label is compared with a key such as "ending.4", since the small content has no texts to
    // put in its place.
    const auto endsOnItsScreen = [this](int path) {
        ASSERT_FALSE(player().IsPlaying());
        ASSERT_TRUE(Shown("EndScreen"));
        EXPECT_EQ(Label("EndingName").Text(), "ending." + std::to_string(path));
        EXPECT_EQ(save->GetInt(settings::EndingMet(path)), 1) << "and in the gallery";
    };
    for (const int path : {1, 4}) {
        // 0–3: closed on that line; 4: closed on the end screen.
        for (int closedAt = 0; closedAt <= 4; ++closedAt) {
            SCOPED_TRACE("path " + std::to_string(path) + ", closed at " +
                         std::to_string(closedAt));
            Close();
            fs::remove_all(dir);
            Write([path](SaveStore& s) {
                WriteColony(s, 299);
                s.SetInt("HangiYolKey", path);
            });
            Continue();
            Choose(1);
            ASSERT_TRUE(player().IsPlaying());
            // Steps as often as closedAt says: none leaves the arrival on show, three reach the
            // last line, and the fourth ends the conversation and brings the end screen.
            for (int line = 0; line < closedAt; ++line) GoOn();
            const Colony closed = Now();
            Continue();
            EXPECT_EQ(Now(), closed);
            ASSERT_TRUE(SomethingToTap());
            if (closedAt < 4) {
                ASSERT_TRUE(player().IsPlaying());
                EXPECT_EQ(player().CurrentIndex(), closedAt);
                EXPECT_FALSE(Shown("EndScreen")) << "not while the episode is told";
                while (player().IsPlaying()) GoOn();
            }
            endsOnItsScreen(path);
            // Still on show when the game closes: shown again; once dismissed: gone.
            Continue();
            endsOnItsScreen(path);
            // Two things are kept apart in the save: the ending that was met, which stays in the
            // gallery, and the screen still waiting for the player. Only this click settles the
            // second, so the restart before it shows the screen and the one after it does not.
            ASSERT_TRUE(Find("PlayOnButton")->GetComponent<PushButton>()->Click());
            Continue();
            EXPECT_FALSE(Shown("EndScreen"));
            EXPECT_FALSE(player().IsPlaying());
            EXPECT_NE(Card(), nullptr) << "play goes on";
            // The card costs twice 10 here and the arrival adds 5 once: 321 - 20 + 5 = 306. If one
            // of the restarts ran the arrival again, the sum would be 311.
            EXPECT_EQ(ledger().iron, 321 - 2 * 10 + 5) << "the card (doubled), the episode once";
        }
    }
    // An earlier version let the last line's close pass without its screen.
    Close();
    fs::remove_all(dir);
    // This save says that "seventh2" was finished on day 300, but it marks no ending as met. The
    // start has to conclude from the two that the screen for path 2 is still owed.
    Write([](SaveStore& s) {
        WriteColony(s, 300);
        s.SetInt("HangiYolKey", 2);
        s.SetString("BitenKonuşmaKey", "seventh2");
        s.SetFloat("BitenKonuşmaGünüKey", 300);
    });
    Continue();
    endsOnItsScreen(2);
    ASSERT_TRUE(Find("PlayOnButton")->GetComponent<PushButton>()->Click());
    EXPECT_NE(Card(), nullptr);
}

TEST_F(ContinuedGameTest, ACityPaysItsRewardOnceWhenTheGameClosesDuringItsConversation) {
    AddEpisode(content, "london", {}, {{"ShipValues", {95.0f}}});
    Write([](SaveStore& s) {
        WriteColony(s, 12);
        // The three ship keys together describe a ship waiting at the pier: no days left to
        // travel, and state 1, which becomes 2 when its conversation is closed. No card has to be
        // played to make it arrive.
        s.SetInt("görevdekiShip", 1);
        s.SetInt("shipReturnTime0", 0);
        s.SetInt("shipGittiMi0", 1);  // back home, not yet received
    });
    Continue();
    ASSERT_TRUE(Shown("ShipArrivedButton"));
    ships().ShipArrivedPanelOpen();
    player().Continue();
    ASSERT_TRUE(player().Choose(0));
    // No card was answered in this test, so the reward is the only change: 321 + 95 = 416.
    const float paid = ledger().iron;
    EXPECT_EQ(paid, 321 + 95);
    Continue();
    ASSERT_TRUE(Shown("ShipArrivedButton")) << "the mission is not closed yet";
    ships().ShipArrivedPanelOpen();
    EXPECT_EQ(player().CurrentIndex(), 2) << "taken up after the answer";
    EXPECT_EQ(ledger().iron, paid);
}

// A ship's conversation broken into by an episode: after a restart, while the ship waited
// and the cards went on to the episode's day; or by the episode's key while it played.
TEST_F(ContinuedGameTest, ACityPaysItsRewardOnceWhenAnEpisodeComesBetween) {
    AddEpisode(content, "london", {}, {{"ShipValues", {95.0f}}},
               {{"ShipArrivedPanelClose", {}}, {"NextPanel", {}}});
    AddEpisode(content, "first", {}, {});
    AddEpisode(content, "seventh1", {}, {});
    const auto playThrough = [this] {
        while (player().IsPlaying()) {
            if (!player().Choose(0)) player().Continue();
        }
    };
    // In the first round the game is restarted and two cards lead from day 28 to day 30. In the
    // second the W key starts "seventh1" while the ship's conversation is still on. Either way the
    // ship's place has to outlive an episode that keeps a place of its own.
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "the episode's key" : "the episode's day");
        Close();
        fs::remove_all(dir);
        Write([](SaveStore& s) {
            WriteColony(s, 28);
            s.SetInt("görevdekiShip", 1);
            s.SetInt("shipReturnTime0", 0);
            s.SetInt("shipGittiMi0", 1);
        });
        Continue();
        ships().ShipArrivedPanelOpen();
        player().Continue();
        ASSERT_TRUE(player().Choose(0));  // the reward
        if (byKey) {
            engine->keyboard().Press(Key::W);
            // The key press is handled in the next frame, so the episode has taken over only after
            // this.
            Frames(1);
            ASSERT_EQ(player().Asset()->name, "seventh1");
            playThrough();
            Choose(1);
        } else {
            Continue();
            ASSERT_TRUE(Shown("ShipArrivedButton"));
            Choose(1);
            Choose(1);  // day 30
            ASSERT_EQ(player().Asset()->name, "first");
            playThrough();
            Choose(1);
        }
        ASSERT_TRUE(Shown("ShipArrivedButton"));
        for (int restart = 0; restart < 2; ++restart) Continue();
        // Read this late because the cards answered on the way have changed the iron too. Compared
        // with this value, the rest of the conversation must add nothing: the 95 were paid before
        // the episode.
        const float iron = ledger().iron;
        ASSERT_TRUE(Shown("ShipArrivedButton"));
        ships().ShipArrivedPanelOpen();
        EXPECT_EQ(player().CurrentIndex(), 2) << "taken up after the answer";
        playThrough();
        EXPECT_EQ(ledger().iron, iron) << "paid once, before the episode";
        // State 2 comes from ShipArrivedPanelClose on the last line, which is why "london" closes
        // with that action here. Without it the mission would stay open and the arrival button
        // would return at the next start.
        EXPECT_EQ(ships().ShipGittiMi[0], 2);
        Continue();
        EXPECT_FALSE(Shown("ShipArrivedButton"));
        EXPECT_EQ(ledger().iron, iron);
    }
}

TEST_F(ContinuedGameTest, AShipsPlaceSavedWithTheEpisodesByAnEarlierVersionIsTakenUp) {
    AddEpisode(content, "london", {}, {{"ShipValues", {95.0f}}},
               {{"ShipArrivedPanelClose", {}}, {"NextPanel", {}}});
    Write([](SaveStore& s) {
        WriteColony(s, 12);
        s.SetInt("görevdekiShip", 1);
        s.SetInt("shipReturnTime0", 0);
        s.SetInt("shipGittiMi0", 1);
        s.SetString("KonuşmaAdıKey", "london");
        s.SetInt("KonuşmaDüğümüKey", 2);
    });
    Continue();
    ships().ShipArrivedPanelOpen();
    EXPECT_EQ(player().CurrentIndex(), 2);
    Continue();
    ships().ShipArrivedPanelOpen();
    EXPECT_EQ(player().CurrentIndex(), 2) << "kept as the ship's own place";
    EXPECT_EQ(save->GetString("KonuşmaAdıKey"), "");
}

TEST_F(ContinuedGameTest, AfterARestoreACityConversationBeginsAgainAndPays) {
    AddEpisode(content, "london", {}, {{"ShipValues", {95.0f}}},
               {{"ShipArrivedPanelClose", {}}, {"NextPanel", {}}});
    Write([](SaveStore& s) {
        WriteColony(s, 12);
        s.SetInt("görevdekiShip", 1);
        s.SetInt("shipReturnTime0", 0);
        s.SetInt("shipGittiMi0", 1);
    });
    Continue();
    ships().ShipArrivedPanelOpen();
    player().Continue();
    ASSERT_TRUE(player().Choose(0));  // the lost game's reward
    playerData().LoadGameDataYedek();
    Continue();
    ships().SendToMission(0);
    // One card is enough to bring this ship home. The iron is read after that card and after
    // another restart, so the difference at the end is the 95 of the new conversation alone.
    Choose(1);
    ASSERT_TRUE(Shown("ShipArrivedButton"));
    Continue();
    const float iron = ledger().iron;
    ships().ShipArrivedPanelOpen();
    EXPECT_EQ(player().CurrentIndex(), 0) << "the new homecoming from its start";
    player().Continue();
    ASSERT_TRUE(player().Choose(0));
    EXPECT_EQ(ledger().iron, iron + 95);
}

TEST_F(ContinuedGameTest, ARestoredGameStaysRestoredAfterARestart) {
    // Both languages get the same texts, so the label can be checked whichever is set. Day 75
    // shows "Task 2" and day 0 "Task 0", which makes the restore visible in the label.
    content.tasks.english = {"Task 0", "Task 1", "Task 2", "Task 3", "Task 4", "Task 5", "Task 6"};
    content.tasks.turkish = content.tasks.english;
    Write([](SaveStore& s) {
        WriteColony(s, 75);
        // The lost game: upgraded iron, a visit to New York behind it, a ship at sea.
        s.SetFloat("increasePrices0", 20);
        // These values differ from what the restore must bring back, which is 10, 1, 1 and 0 for
        // the first entry of each list and no ship out. An entry left behind in the primary set
        // would show at the next start.
        s.SetFloat("çarpanlar0", 1.5f);
        s.SetFloat("seviyeler0", 2);
        s.SetFloat("Slider0", 30);
        s.SetInt("shipGittiMi1", 2);
        s.SetInt("görevdekiShip", 1);
        s.SetInt("shipReturnTime0", 1);
        s.SetInt("shipGittiMi0", 1);
    });
    Continue();
    ASSERT_EQ(Label("TaskText").Text(), "Task 2");
    playerData().LoadGameDataYedek();
    EXPECT_EQ(Label("TaskText").Text(), "Task 0") << "the task begins again too";
    // The upper end of the slider must follow the labour force of the restored colony, not that of
    // the lost one.
    EXPECT_EQ(workers().slider[0]->MaxValue(), ledger().LaborPopulation);
    for (int restart = 0; restart < 2; ++restart) {
        Continue();
        EXPECT_EQ(ledger().Time, 0);
        EXPECT_EQ(workers().İncreasePrices[0], 10);
        EXPECT_EQ(workers().Çarpanlar[0], 1);
        EXPECT_EQ(workers().Seviyeler[0], 1);
        EXPECT_EQ(workers().slider[0]->Value(), 0);
        EXPECT_EQ(ships().ShipGittiMi[1], 0) << "New York not yet visited";
        EXPECT_EQ(ships().ShipGittiMi[0], 0);
        EXPECT_EQ(ships().GörevdekiShip, 0);
    }
    // The lost game's ship had one day left to travel, so two cards would be more than enough to
    // bring it home if its keys had survived the restore.
    Choose(1);
    Choose(1);
    EXPECT_FALSE(Shown("ShipArrivedButton")) << "no ship of the lost game comes home";
    EXPECT_EQ(ships().GörevdekiShip, 0);
}

TEST_F(ContinuedGameTest, TheLawCooldownIsWhatItWasSavedWithAfterTwoRestarts) {
    Write([](SaveStore& s) {
        WriteColony(s, 12);
        s.SetInt("lawLeftDayKey", 5);
    });
    // A start puts a card on show without the player answering one, and that must not count as a
    // day. If it did, the two starts would read 4 and 3 in place of 5.
    for (int restart = 0; restart < 2; ++restart) {
        Continue();
        EXPECT_EQ(laws().lawLeftDay, 5) << "restart " << restart;
        EXPECT_EQ(Label("countdownText").Text(), "5");
    }
    Choose(1);
    EXPECT_EQ(laws().lawLeftDay, 4) << "a card the player saw counts";
}

// Changes one row of the closed save file behind the store's back, as a damaged disk or a
// hand in the file would: statement holds ?1 for the key.
void Damage(const fs::path& file, const char* statement, const std::string& key) {
    // Goes around the store with a connection of its own, so the store must be closed by then. Raw
    // SQL is what makes a missing row, an unknown kind or "12abc" in a number column possible.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, statement, -1, &stmt, nullptr), SQLITE_OK);
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
    // One changed row proves that the key was there. With a misspelt key the statement would still
    // succeed, but change nothing, and the test would go on with an undamaged file.
    EXPECT_EQ(sqlite3_changes(db), 1) << key;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(ContinuedGameTest, AStartFlagLostOrOtherThanOneKeepsTheSavedGame) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::function<void(SaveStore&)> flag;
        const char* sql;  // then done to the file; null for nothing
    };
    // A case spoils the flag in one of two ways: through the store while the colony is written, or
    // by a statement on the closed file. WriteColony() has already set the flag to 1, so the cases
    // with a statement leave it alone in the first step.
    const Case cases[] = {
        {"2", [](SaveStore& s) { s.SetFloat("FirstEnterTheGameKey", 2); }, nullptr},
        {"0.5", [](SaveStore& s) { s.SetFloat("FirstEnterTheGameKey", 0.5f); }, nullptr},
        {"an integer", [](SaveStore& s) { s.SetInt("FirstEnterTheGameKey", 1); }, nullptr},
        {"NaN", [nan](SaveStore& s) { s.SetFloat("FirstEnterTheGameKey", nan); }, nullptr},
        {"inf", [inf](SaveStore& s) { s.SetFloat("FirstEnterTheGameKey", inf); }, nullptr},
        {"0", [](SaveStore& s) { s.SetFloat("FirstEnterTheGameKey", 0); }, nullptr},
        {"empty text", [](SaveStore& s) { s.SetString("FirstEnterTheGameKey", ""); }, nullptr},
        {"missing", [](SaveStore&) {}, "DELETE FROM kv WHERE key = ?1"},
        {"of an unknown kind", [](SaveStore&) {}, "UPDATE kv SET kind = 7 WHERE key = ?1"},
        {"12abc", [](SaveStore&) {}, "UPDATE kv SET fvalue = '12abc' WHERE key = ?1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Close();
        fs::remove_all(dir);
        Write([&](SaveStore& s) {
            WriteColony(s, 17);
            c.flag(s);
        });
        if (c.sql != nullptr) Damage(file, c.sql, "FirstEnterTheGameKey");
        Continue();
        EXPECT_EQ(ledger().iron, 321);
        EXPECT_EQ(ledger().Time, 17);
        Choose(1);
        Close();
        // Opened after Close(), so it reads what reached the file. Day 18 is 17 plus one card,
        // where a new colony would be on day 1. The backup's 100 iron shows that the played day
        // was not copied over the colony's beginning, and the flag itself has to be mended to 1.
        auto s = SqliteSaveStore::Open(file, nullptr);
        EXPECT_EQ(s->GetFloat("TimeKey"), 18) << "the day-17 game played on, not a new one";
        EXPECT_EQ(s->GetFloat("ironKeyYedek"), 100) << "the backup is the colony's beginning";
        EXPECT_EQ(s->GetFloat("FirstEnterTheGameKey"), 1);
    }
}

TEST_F(ContinuedGameTest, TheWorkersPanelShowsTheSavedProductionAtOnce) {
    Write([](SaveStore& s) {
        WriteColony(s, 12);
        s.SetFloat("Slider0", 10);
        s.SetFloat("çarpanlar0", 1.5f);
        s.SetFloat("ExtraWorkTimeKey", 1);
    });
    Continue();
    // 10 × 2 × 1.5 = 30. The label is read straight after the start, so it must be worked out from
    // the loaded values, without waiting for a card or a moved slider.
    EXPECT_EQ(Label("ÜretimText[0]").Text(), "30") << "10 workers, twice the time, ×1.5";
}

TEST_F(ContinuedGameTest, ALabourForceBelowZeroLeavesTheSlidersEmptyNotInverted) {
    Write([](SaveStore& s) {
        WriteColony(s, 12);
        s.SetFloat("AdultPopulationKey", 30);
        s.SetFloat("Slider0", 20);
    });
    Continue();
    engine->keyboard().Press(Key::Q);  // 50 adults fewer
    Frames(1);
    Choose(1);  // the card recounts the labour force: -20
    ASSERT_LT(ledger().LaborPopulation, 0);
    // A slider whose upper end simply followed the labour force would end at -20, below its lower
    // end, and the 20 workers saved on slider 0 could be pulled to a negative number. The checks
    // below allow neither of these, nor a negative count in the save.
    workers().UpdateSliderValues(0);
    for (ValueSlider* slider : workers().slider) {
        EXPECT_GE(slider->MaxValue(), slider->MinValue());
        EXPECT_GE(slider->Value(), 0);
    }
    for (int i = 0; i < 4; ++i) EXPECT_GE(save->GetFloat("Slider" + std::to_string(i)), 0);
}

TEST_F(ContinuedGameTest, AValueNotFiniteOrOfAnotherKindIsReplacedFromTheBackupWithAWarning) {
    struct Case {
        const char* key;
        std::function<void(SaveStore&)> damage;
        std::function<float()> shown;
        float expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The expected numbers are those of the backup set, for instance 7 for TimeGeriSayımKey, whose
    // saved value was 4. The row for HopeKey spoils its backup too, by writing it as an integer,
    // and must end at 50; a 3 would mean that the wrong kind was accepted.
    const Case cases[] = {
        {"TimeKey", [&](SaveStore& s) { s.SetFloat("TimeKey", nan); },
         [this] { return ledger().Time; }, 0},
        {"TimeGeriSayımKey", [&](SaveStore& s) { s.SetFloat("TimeGeriSayımKey", -inf); },
         [this] { return ledger().TimeGeriSayım; }, 7},
        {"AdultPopulationKey", [](SaveStore& s) { s.SetInt("AdultPopulationKey", -20); },
         [this] { return ledger().AdultPopulation; }, 80},
        {"ironKey", [](SaveStore& s) { s.SetString("ironKey", "321"); },  // of another kind
         [this] { return ledger().iron; }, 100},
        // The backup unusable too: a new colony's value.
        {"HopeKey",
         [&](SaveStore& s) {
             s.SetFloat("HopeKey", inf);
             s.SetInt("HopeKeyYedek", 3);
         },
         [this] { return ledger().Hope; }, 50},
        // The lists and the integers are looked at too.
        {"çarpanlar2", [&](SaveStore& s) { s.SetFloat("çarpanlar2", nan); },
         [this] { return workers().Çarpanlar[2]; }, 1},
        {"increasePrices1", [](SaveStore& s) { s.SetString("increasePrices1", "20"); },
         [this] { return workers().İncreasePrices[1]; }, 10},
        {"lawLeftDayKey", [](SaveStore& s) { s.SetFloat("lawLeftDayKey", 4); },
         [this] { return static_cast<float>(laws().lawLeftDay); }, 0},
        {"shipGittiMi1", [](SaveStore& s) { s.SetString("shipGittiMi1", "1"); },
         [this] { return static_cast<float>(ships().ShipGittiMi[1]); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Close();
        fs::remove_all(dir);
        Write([&](SaveStore& s) {
            WriteColony(s, 70);
            c.damage(s);
        });
        Continue();
        EXPECT_EQ(c.shown(), c.expected);
        const auto& lines = engine->log().Captured();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const Log::Line& line) {
            return line.warning &&
                   line.text.find(std::string("\"") + c.key + "\"") != std::string::npos;
        })) << "a warning names the key";
        // Iron stands for the rest of the colony. It may read 100 only in the row that damages
        // iron itself; elsewhere 321 shows that one bad value does not send the entire game back
        // to its beginning.
        EXPECT_EQ(ledger().iron, std::string(c.key) == "ironKey" ? 100 : 321)
            << "only the unusable value is replaced";
        Close();
        // The temporary store is closed again at the end of this statement. As the kind is read
        // from the file after the close, it shows that the replacement was written back and not
        // only used in memory.
        const SaveStore::Kind kind = SqliteSaveStore::Open(file, nullptr)->KindOf(c.key);
        EXPECT_TRUE(kind == SaveStore::Kind::Float || kind == SaveStore::Kind::Int)
            << "what is shown is what is saved";
    }
}

TEST_F(ContinuedGameTest, EveryLostOrUnreadableValueOfEitherSetIsReplacedAndThePlayerIsTold) {
    // Each row of the two sets, the field it loads into, and what a new colony begins with.
    struct Row {
        const char* key;
        bool isFloat;
        std::function<float()> field;
        float start;
    };
    // Turns the integer fields into floats, so that rows of both kinds share one type of getter
    // and one comparison.
    const auto i = [](const std::int32_t& v) { return static_cast<float>(v); };
    // The getters run at the moment of the check and look their component up then, so they read
    // the game of the latest start although the table is built before the first one.
    const Row rows[] = {
        {"TimeKey", true, [this] { return ledger().Time; }, 0},
        {"TimeGeriSayımKey", true, [this] { return ledger().TimeGeriSayım; }, 7},
        {"ironKey", true, [this] { return ledger().iron; }, 100},
        {"WaterKey", true, [this] { return ledger().Water; }, 100},
        {"OilKey", true, [this] { return ledger().Oil; }, 100},
        {"FoodKey", true, [this] { return ledger().Food; }, 100},
        {"HopeKey", true, [this] { return ledger().Hope; }, 50},
        {"richAndPoor", true, [this] { return ledger().RichAndPoor; }, 50},
        {"AdultPopulationKey", true, [this] { return ledger().AdultPopulation; }, 80},
        {"ChildPopulationKey", true, [this] { return ledger().ChildPopulation; }, 20},
        {"childWorkersKey", true, [this] { return ledger().childWorkers; }, 0},
        {"ExtraWorkTimeKey", true, [this] { return ledger().ExtraWorkTime; }, 0},
        {"lawLeftDayKey", false, [&, this] { return i(laws().lawLeftDay); }, 0},
        {"İnşaattakiBinaKey", false, [&, this] { return i(building().İnşaattakiBina); }, 0},
        {"BuildingTimeKey", false, [&, this] { return i(building().BuildingTime); }, 0},
        {"İnşaatNaşladıMıKey", false, [&, this] { return i(building().İnşaatNaşladıMı); }, 0},
        {"LimanİnşaEdildiMiKey", false, [&, this] { return i(building().LimanİnşaEdildiMi); }, 0},
        {"ÜniversiteİnşaEdildiMiKey", false,
         [&, this] { return i(building().ÜniversiteİnşaEdildiMi); }, 0},
        {"görevdekiShip", false, [&, this] { return i(ships().GörevdekiShip); }, 0},
        {"zenginlerGeldiMi", false, [&, this] { return i(deck().ZenginlerGeldiMi); }, 0},
    };
    // What the saved colony holds besides WriteColony's values, so that a stand-in shows.
    const auto colony = [](SaveStore& s) {
        WriteColony(s, 70);
        // Different numbers for one field tell its sources apart. lawLeftDay is 1 as saved, 2 in
        // the backup and 0 in a new colony, so each outcome can be recognised; hope is 20 as saved
        // and 50 in the backup.
        s.SetFloat("HopeKey", 20);  // low, so a 0 would end the game
        s.SetFloat("richAndPoor", 30);
        s.SetInt("lawLeftDayKey", 1);
        s.SetInt("lawLeftDayKeyYedek", 2);
    };
    struct Damaged {
        const char* what;
        std::function<void(const fs::path&, const std::string&, bool)> damage;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Gives a write through the store the same signature as the damages made by SQL. The function
    // is captured by value because the returned wrapper is used long after this call. On an
    // integer row even NaN is a change of kind, since SetFloat writes it.
    const auto set = [this](std::function<void(SaveStore&, const std::string&)> write) {
        return [this, write](const fs::path&, const std::string& key, bool) {
            Write([&](SaveStore& s) { write(s, key); });
        };
    };
    const Damaged damages[] = {
        {"missing", [](const fs::path& f, const std::string& key,
                       bool) { Damage(f, "DELETE FROM kv WHERE key = ?1", key); }},
        {"of a kind the store does not know",
         [](const fs::path& f, const std::string& key, bool) {
             Damage(f, "UPDATE kv SET kind = 7 WHERE key = ?1", key);
         }},
        {"NaN", set([nan](SaveStore& s, const std::string& key) { s.SetFloat(key, nan); })},
        {"inf", set([inf](SaveStore& s, const std::string& key) { s.SetFloat(key, inf); })},
        {"-inf", set([inf](SaveStore& s, const std::string& key) { s.SetFloat(key, -inf); })},
        {"text", set([](SaveStore& s, const std::string& key) { s.SetString(key, "12"); })},
        {"12abc",
         [](const fs::path& f, const std::string& key, bool isFloat) {
             Damage(f,
                    isFloat ? "UPDATE kv SET fvalue = '12abc' WHERE key = ?1"
                            : "UPDATE kv SET ivalue = '12abc' WHERE key = ?1",
                    key);
         }},
    };
    const auto warned = [this](const std::string& key) {
        const auto& lines = engine->log().Captured();
        return std::any_of(lines.begin(), lines.end(), [&](const Log::Line& line) {
            // The key is searched for together with its quotes, so a warning about "ironKeyYedek"
            // does not count as one about "ironKey".
            return line.warning && line.text.find("\"" + key + "\"") != std::string::npos;
        });
    };
    const auto told = [this] {
        return Shown("SaveMovedNotice") &&
               Label("SaveMovedText").Text().find("save.replaced") != std::string::npos;
    };
    // 20 rows × 2 sets × 7 damages make 280 games, each in a fresh folder. A new row has to name a
    // key that WriteColony() writes in both sets, or the SQL damages would find nothing to change.
    for (const Row& row : rows) {
        for (const bool backup : {false, true}) {
            for (const Damaged& d : damages) {
                const std::string key = std::string(row.key) + (backup ? "Yedek" : "");
                SCOPED_TRACE(key + " " + d.what);
                Close();
                fs::remove_all(dir);
                Write(colony);
                float backupValue = 0;
                {
                    // The inner block closes the store before the damage opens the file again. The
                    // value is read while the backup is still whole, and it is what a damaged
                    // primary row must turn into.
                    auto s = SqliteSaveStore::Open(file, nullptr);
                    const std::string b = std::string(row.key) + "Yedek";
                    backupValue = row.isFloat ? s->GetFloat(b) : static_cast<float>(s->GetInt(b));
                }
                d.damage(file, key, row.isFloat);
                Continue();
                Frames(1);
                if (backup) {
                    // The saved game plays on as saved; the restore is where the backup counts.
                    EXPECT_FALSE(warned(key));
                    EXPECT_EQ(ledger().iron, 321);
                    playerData().LoadGameDataYedek();
                    Frames(1);
                    EXPECT_EQ(row.field(), row.start) << "a new colony's value, never a 0";
                } else {
                    EXPECT_EQ(row.field(), backupValue) << "the backup's value, never a 0";
                    // The day stands for the rest of the game: it stays 70, except in the row that
                    // damages TimeKey itself, whose backup is 0.
                    EXPECT_EQ(ledger().Time, row.key == std::string("TimeKey") ? 0 : 70);
                }
                EXPECT_TRUE(warned(key)) << "a warning names the key";
                EXPECT_TRUE(told()) << "the player is told";
                const fs::path copy = dir / "save.db.damaged";
                EXPECT_NE(Label("SaveMovedText").Text().find(copy.string()), std::string::npos)
                    << "and where the save as it was is kept";
                EXPECT_FALSE(ledger().GameOverPnl->ActiveInHierarchy()) << "the game goes on";
                Close();
                auto s = SqliteSaveStore::Open(file, nullptr);
                // The checks on the file look at a stock other than the damaged one: water for the
                // iron row, iron for the others. Played on, it keeps 222 or 321; after a restore
                // either is 100.
                const bool iron = row.key == std::string("ironKey");
                EXPECT_EQ(s->GetFloat(iron ? "WaterKey" : "ironKey"),
                          backup ? 100 : (iron ? 222 : 321))
                    << "no new colony";
                EXPECT_EQ(s->KindOf(row.key),
                          row.isFloat ? SaveStore::Kind::Float : SaveStore::Kind::Int);
                s.reset();
                auto kept = SqliteSaveStore::Open(copy, nullptr);
                EXPECT_EQ(kept->GetFloat(iron ? "WaterKey" : "ironKey"), iron ? 222 : 321);
                const SaveStore::Kind wanted =
                    row.isFloat ? SaveStore::Kind::Float : SaveStore::Kind::Int;
                // Usable means the right kind and, for a float, a finite number. The copy must
                // fail this for the damaged key while its other stock is as saved, which shows
                // that it was taken before anything was mended.
                const bool usable = kept->KindOf(key) == wanted &&
                                    (!row.isFloat || std::isfinite(kept->GetFloat(key)));
                EXPECT_FALSE(usable) << "the copy holds the save as it was read";
            }
        }
    }
}

TEST_F(ContinuedGameTest, AnyFiniteValueOfItsKindContinuesAsItWasSaved) {
    struct Case {
        const char* key;
        std::function<void(SaveStore&)> save;
        std::function<float()> shown;
        float expected;
    };
    // The line is drawn at kind and finiteness, not at what makes sense in play: -80 adults, a day
    // of 12.5 or the ship state 9 are kept. None of these is the value the backup holds, so a
    // replacement would show.
    const Case cases[] = {
        {"AdultPopulationKey", [](SaveStore& s) { s.SetFloat("AdultPopulationKey", -80); },
         [this] { return ledger().AdultPopulation; }, -80},
        {"TimeKey", [](SaveStore& s) { s.SetFloat("TimeKey", 12.5f); },
         [this] { return ledger().Time; }, 12.5f},
        {"TimeGeriSayımKey", [](SaveStore& s) { s.SetFloat("TimeGeriSayımKey", 40); },
         [this] { return ledger().TimeGeriSayım; }, 40},
        {"childWorkersKey", [](SaveStore& s) { s.SetFloat("childWorkersKey", 3); },
         [this] { return ledger().childWorkers; }, 3},
        {"çarpanlar2", [](SaveStore& s) { s.SetFloat("çarpanlar2", -3); },
         [this] { return workers().Çarpanlar[2]; }, -3},
        {"lawLeftDayKey", [](SaveStore& s) { s.SetInt("lawLeftDayKey", 40); },
         [this] { return static_cast<float>(laws().lawLeftDay); }, 40},
        // Codes the game reads by comparison: an unknown one matches none.
        {"LimanİnşaEdildiMiKey", [](SaveStore& s) { s.SetInt("LimanİnşaEdildiMiKey", 5); },
         [this] { return static_cast<float>(building().LimanİnşaEdildiMi); }, 5},
        {"shipGittiMi1", [](SaveStore& s) { s.SetInt("shipGittiMi1", 9); },
         [this] { return static_cast<float>(ships().ShipGittiMi[1]); }, 9},
        {"görevdekiShip", [](SaveStore& s) { s.SetInt("görevdekiShip", -2); },
         [this] { return static_cast<float>(ships().GörevdekiShip); }, -2},
        {"HangiYolKey", [](SaveStore& s) { s.SetInt("HangiYolKey", 7); },
         [this] { return static_cast<float>(story().HangiYol); }, 7},
        {"PanelBilgilendirmeYapıldıMı6",
         [](SaveStore& s) { s.SetInt("PanelBilgilendirmeYapıldıMı6", -1); },
         [this] { return static_cast<float>(explanations().PanelBilgilendirmeYapıldıMı[6]); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Close();
        fs::remove_all(dir);
        Write([&](SaveStore& s) {
            WriteColony(s, 12);
            c.save(s);
        });
        Continue();
        EXPECT_EQ(c.shown(), c.expected);
        const auto& lines = engine->log().Captured();
        EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [&](const Log::Line& line) {
            return line.warning &&
                   line.text.find(std::string("\"") + c.key + "\"") != std::string::npos;
        })) << "no warning: nothing was replaced";
        // Reads the row with the getter of its own kind, and the conditional expression turns an
        // integer into a float. The start must not have rounded or limited the saved value, such
        // as 12.5 or 40.
        EXPECT_EQ(save->KindOf(c.key) == SaveStore::Kind::Int ? save->GetInt(c.key)
                                                              : save->GetFloat(c.key),
                  c.expected)
            << "nor written over";
        // The game plays on from it.
        const float day = ledger().Time;
        // The next day counts from whatever was saved: 12.5 becomes 13.5, and 12 becomes 13.
        Choose(2);
        EXPECT_EQ(ledger().Time, day + 1);
    }
}

TEST_F(ContinuedGameTest, AdultsTheTestKeyTookBelowZeroContinueBelowZero) {
    Continue();  // a new game on an empty save
    // A new colony has 80 adults, so two presses give 80 - 2 × 50 = -20. The frame after each
    // press lets it count by itself.
    for (int press = 0; press < 2; ++press) {
        engine->keyboard().Press(Key::Q);  // 50 adults fewer each time
        Frames(1);
    }
    ASSERT_EQ(ledger().AdultPopulation, -20);
    for (int restart = 0; restart < 3; ++restart) {
        SCOPED_TRACE(restart);
        Continue();
        EXPECT_EQ(ledger().AdultPopulation, -20);
        EXPECT_EQ(Label("AdultPopulationText").Text(), "-20");
        EXPECT_EQ(save->GetFloat("AdultPopulationKey"), -20);
    }
}

// The deck as the game leaves it in the save: the draw pile as last written, the discard
// pile with the card on show last, and whether that card is on show.
void WriteDeck(SaveStore& s, const std::string& draw, const std::string& discard, int shown = 1) {
    s.SetString("ÇekilecekKartlarKey", draw);
    s.SetString("AtılanKartlarKey", discard);
    // "b1 b3 b4" has two spaces and so three cards. AtılanlarınBaşıKey gets that same count, which
    // says that no card was drawn after the draw pile was written. An empty list has no spaces
    // either, hence the separate 0.
    const auto spaces = std::count(discard.begin(), discard.end(), ' ');
    s.SetInt("AtılanlarınBaşıKey", discard.empty() ? 0 : static_cast<std::int32_t>(spaces + 1));
    s.SetInt("KartGösterimdeKey", shown);
}

bool Warned(const Log& log, const std::string& words) {
    const auto& lines = log.Captured();
    return std::any_of(lines.begin(), lines.end(), [&](const Log::Line& line) {
        return line.warning && line.text.find(words) != std::string::npos;
    });
}

bool AnyWarning(const Log& log) {
    const auto& lines = log.Captured();
    return std::any_of(lines.begin(), lines.end(), [](const Log::Line& l) { return l.warning; });
}

TEST_F(ContinuedGameTest, TheCardOnShowAndThePilesAreThoseItWasClosedWithOverThreeRestarts) {
    Write([](SaveStore& s) {
        WriteColony(s, 12);
        WriteDeck(s, "b0 b2 b5", "b1 b3 b4");
        // A woman: hair colour 2 on hair and beard, her beard the bare face.
        s.SetString("KartGörünüşüb4", "1 2 1 0 3 3 0 5 2 2 2 0 4 1");
    });
    Continue();
    // The checks below read the later numbers of the saved look in pairs, colour before picture:
    // "1 0" is body colour 1 with picture 0, and "4 1" is clothes colour 4 with picture 1. They
    // are indices into these lists, for hair and clothes into the ones ending in W, so a change of
    // the lists changes what an old save shows.
    const PersonLook lists = PersonLook::Default();
    ASSERT_EQ(test::IdOf(Card()), "b4");
    const auto layer = [this](const char* name) {
        return *Card()->FindByName("Person")->FindByName(name)->GetComponent<ImageView>();
    };
    EXPECT_EQ(layer("Body").GetPicture(), lists.bodyPictures[0]);
    EXPECT_EQ(layer("Body").GetColour(), lists.body[1]);
    EXPECT_EQ(layer("Skin").GetPicture(), lists.skinPictures[3]);
    EXPECT_EQ(layer("Eyes").GetPicture(), lists.eyesPictures[5]);
    EXPECT_EQ(layer("Hair").GetPicture(), lists.hairPicturesW[2]);
    EXPECT_EQ(layer("Hair").GetColour(), lists.hair[2]);
    EXPECT_EQ(layer("Beard").GetPicture(), lists.beardPictures[0]);
    EXPECT_EQ(layer("Clothes").GetColour(), lists.clothesW[4]);
    EXPECT_EQ(layer("Clothes").GetPicture(), lists.clothesPicturesW[1]);
    EXPECT_EQ(test::TableOf(deck()).draw, (std::vector<std::string>{"b0", "b2", "b5"}));

    Choose(1);
    Choose(2);
    // Three cards lay in the draw pile and two answers drew two of them, so one is left. The day
    // went from 12 to 14.
    const test::Table closed = test::TableOf(deck());
    ASSERT_EQ(closed.draw.size(), 1u);
    // How each person of the discard pile last looked: a refill brings one back so.
    std::map<std::string, std::vector<std::string>> faces;
    // Collected before the restarts, so that a later card is compared with the face it had in this
    // game and not with one a restart may have given it.
    for (SceneObject* card : deck().YedekPanels) faces[test::IdOf(card)] = test::FaceOf(*card);
    for (int restart = 0; restart < 3; ++restart) {
        Continue();
        EXPECT_EQ(test::TableOf(deck()), closed) << "restart " << restart;
        EXPECT_EQ(ledger().Time, 14);
        EXPECT_FALSE(AnyWarning(engine->log()));
    }
    // The deal goes on from the same piles: the one card left, then a refill of the rest.
    Choose(1);
    EXPECT_EQ(test::IdOf(Card()), closed.draw[0]);
    EXPECT_TRUE(deck().panels.empty());
    faces[test::IdOf(Card())] = test::FaceOf(*Card());
    Choose(1);
    // Six cards in all, one of them on show, leave 5 in the draw pile. By now the map holds a face
    // for each of the six, so whichever card the refill brings can be checked.
    EXPECT_EQ(deck().panels.size(), 5u) << "refilled from the discard pile";
    EXPECT_EQ(test::FaceOf(*Card()), faces[test::IdOf(Card())])
        << test::IdOf(Card()) << " looks as before";
}

TEST_F(ContinuedGameTest, ASaveWithoutTheDeckANewGameAndTheRestoreDealAsAtTheStart) {
    struct Case {
        const char* name;
        std::function<void(SaveStore&)> save;
        bool restore;
        std::size_t discard;      // one draw, and one more for each group out of play
        std::size_t childInPlay;  // the child-labour law's cards in either pile
    };
    // A fresh deal draws one card to show and one for each group out of play: 1 + 3 = 4 discards.
    // With the child-labour law in force its group stays, so there are 1 + 2 = 3 discards and two
    // more cards in the piles. The restore puts its four draws on top of two discards and ends at
    // 6.
    const Case cases[] = {
        {"a save without the deck", [](SaveStore& s) { WriteColony(s, 12); }, false, 4, 0},
        {"without the deck, the child-labour law in force",
         [](SaveStore& s) {
             WriteColony(s, 12);
             s.SetFloat("childWorkersKey", 1);
         },
         false, 3, 2},
        {"a new game over a deck left behind",
         [](SaveStore& s) {
             s.SetString("LocalizationSetting", "English");
             WriteDeck(s, "b0", "b1 b2 b3 b4 b5");
         },
         false, 4, 0},
        // The restore deals on the piles as they lie: four draws onto the two cards there.
        {"the restore of a game with a deck",
         [](SaveStore& s) {
             WriteColony(s, 12);
             WriteDeck(s, "b0 b2 b4 b5", "b1 b3");
         },
         true, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Close();
        fs::remove_all(dir);
        Write(c.save);
        Continue();
        if (c.restore) playerData().LoadGameDataYedek();
        EXPECT_EQ(deck().YedekPanels.size(), c.discard);
        EXPECT_EQ(deck().panels.size() + deck().YedekPanels.size(), 6u + c.childInPlay);
        EXPECT_EQ(InDeck(deck().ChildWorkersPanels), c.childInPlay);
        EXPECT_FALSE(AnyWarning(engine->log()));
        // What was dealt is what the next start takes up.
        const test::Table dealt = test::TableOf(deck());
        // The deal must reach the save without the player answering a card. If it did not, this
        // start would deal again and could lay out other piles.
        Continue();
        EXPECT_EQ(test::TableOf(deck()), dealt);
    }
}

TEST_F(ContinuedGameTest, ASavedDeckTheContentNoLongerFitsIsPlayedOnOrDealtAnew) {
    content = test::SmallContent(6);
    struct Case {
        const char* name;
        std::function<void(SaveStore&)> deck;
        const char* warning;            // a part of the warning; empty for none
        const char* card;               // the card on show; "drawn" for one of the draw pile
        std::vector<std::string> draw;  // the draw pile, when the saved one is played on
    };
    // Small gaps are mended: unknown ids are dropped, new ones join the draw pile (b2 to b5 behind
    // b0), and a lost card on show is replaced by a draw. A deck without one known card, with a
    // group that is not in play, or with piles that contradict each other is given up for a new
    // deal.
    const Case cases[] = {
        {"a card the content lost",
         [](SaveStore& s) { WriteDeck(s, "b0 gone b2 b4 b5", "b1 b3"); },
         "left out: gone",
         "b3",
         {"b0", "b2", "b4", "b5"}},
        {"the card on show lost",
         [](SaveStore& s) { WriteDeck(s, "b0 b2 b3 b4 b5", "b1 gone"); },
         "card on show is gone",
         "drawn",
         {}},
        {"no card left", [](SaveStore& s) { WriteDeck(s, "x y", "z"); }, "holds no card", "", {}},
        {"a law's card with the law not in force",
         [](SaveStore& s) { WriteDeck(s, "b0 c0", "b1"); },
         "c0, whose group is not in play",
         "",
         {}},
        {"piles that do not add up",
         [](SaveStore& s) {
             WriteDeck(s, "b0", "b1");
             s.SetInt("AtılanlarınBaşıKey", 0);  // b1 drawn since, but not from that pile
         },
         "does not add up",
         "",
         {}},
        {"cards the content gained",
         [](SaveStore& s) { WriteDeck(s, "b0", "b1"); },
         "",
         "b1",
         {"b0", "b2", "b3", "b4", "b5"}},
        {"a look that no longer fits",
         [](SaveStore& s) {
             WriteDeck(s, "b0 b2 b4 b5", "b1 b3");
             s.SetString("KartGörünüşüb3", "0 99 0 0");
         },
         "look of b3",
         "b3",
         {"b0", "b2", "b4", "b5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Close();
        fs::remove_all(dir);
        Write([&](SaveStore& s) {
            WriteColony(s, 12);
            c.deck(s);
        });
        Continue();
        ASSERT_NE(Card(), nullptr);
        // Works in both directions: a case with a warning text must log a warning, and the one
        // with an empty text must log none. Cards the content gained are therefore taken in
        // silently.
        EXPECT_EQ(*c.warning != '\0', AnyWarning(engine->log()));
        if (*c.warning != '\0') {
            EXPECT_TRUE(Warned(engine->log(), c.warning));
        }
        const test::Table table = test::TableOf(deck());
        // An empty card name stands for a new deal, which is recognised by its 4 discards. Which
        // card is then on show is not checked, as the saved piles no longer decide it.
        if (std::string(c.card).empty()) {
            EXPECT_EQ(table.discard.size(), 4u) << "dealt anew";
        } else if (std::string(c.card) == "drawn") {
            EXPECT_NE(table.card, "b1") << "not the card answered before it";
            EXPECT_EQ(table.discard, (std::vector<std::string>{"b1", table.card}));
            EXPECT_EQ(table.draw.size(), 4u) << "drawn from the saved draw pile";
        } else {
            EXPECT_EQ(table.card, c.card);
            EXPECT_EQ(table.draw, c.draw);
        }
        // Mended once: the next start finds the deck as it was left, and says nothing.
        Continue();
        EXPECT_EQ(test::TableOf(deck()), table);
        // The log is asked of the engine of this start, so the warning of the start before does
        // not appear in it. A warning here would mean that the mended deck was not written back.
        EXPECT_FALSE(AnyWarning(engine->log()));
    }
}

// Closed while a conversation had the card put away: the conversation taken up hides the
// cards itself; without one, the card it put away comes back, never a card out of nowhere.
TEST_F(ContinuedGameTest, AGameClosedDuringAConversationHasItOrItsCardToAnswer) {
    AddEpisode(content, "first", {}, {{"ShipValues", {30.0f}}});
    AddEpisode(content, "london", {}, {{"ShipValues", {95.0f}}},
               {{"ShipArrivedPanelClose", {}}, {"NextPanel", {}}});

    // An episode: the cards stay away until its end deals one from the saved draw pile.
    Write([](SaveStore& s) { WriteColony(s, 29); });
    Continue();
    Choose(1);
    ASSERT_TRUE(player().IsPlaying());
    // Taken while the episode is on and no card is on show. A restart must neither deal a card nor
    // move one between the piles, although a start without a conversation puts a card on the
    // table.
    const test::Table during = test::TableOf(deck());
    for (int restart = 0; restart < 3; ++restart) {
        Continue();
        ASSERT_TRUE(player().IsPlaying());
        EXPECT_EQ(test::TableOf(deck()), during) << "restart " << restart;
        EXPECT_EQ(Card(), nullptr);
    }
    while (player().IsPlaying()) {
        if (!player().Choose(0)) player().Continue();
    }
    ASSERT_NE(Card(), nullptr);
    EXPECT_NE(std::find(during.draw.begin(), during.draw.end(), test::IdOf(Card())),
              during.draw.end());

    // A ship's conversation waits at the pier: the card the player put aside is back.
    Close();
    fs::remove_all(dir);
    Write([](SaveStore& s) {
        WriteColony(s, 12);
        s.SetInt("görevdekiShip", 1);
        s.SetInt("shipReturnTime0", 0);
        s.SetInt("shipGittiMi0", 1);
    });
    Continue();
    // Taken before the ship's conversation is opened. Opening it puts the card away without
    // answering it, so each restart must bring back the same card over the same piles.
    const test::Table before = test::TableOf(deck());
    ships().ShipArrivedPanelOpen();
    player().Continue();
    ASSERT_EQ(Card(), nullptr);
    for (int restart = 0; restart < 3; ++restart) {
        Continue();
        EXPECT_FALSE(player().IsPlaying());
        EXPECT_EQ(test::TableOf(deck()), before) << "restart " << restart;
        EXPECT_TRUE(Shown("ShipArrivedButton"));
    }
    ships().ShipArrivedPanelOpen();
    EXPECT_EQ(player().CurrentIndex(), 1) << "taken up where it was";
    EXPECT_EQ(Card(), nullptr);

    // A conversation the start does not take up (its content gone): the card it put away.
    Close();
    fs::remove_all(dir);
    Write([](SaveStore& s) {
        WriteColony(s, 12);
        // The 0 says that no card was on show when the game closed, as the named conversation had
        // put it away. Since that conversation does not exist in the content, the last card of the
        // discard pile, b3, is the one to bring back, with the draw pile as it was.
        WriteDeck(s, "b0 b2 b4 b5", "b1 b3", 0);
        s.SetString("KonuşmaAdıKey", "a_conversation_no_longer_there");
        s.SetInt("KonuşmaDüğümüKey", 2);
    });
    Continue();
    EXPECT_FALSE(player().IsPlaying());
    EXPECT_EQ(test::IdOf(Card()), "b3");
    EXPECT_EQ(test::TableOf(deck()).draw, (std::vector<std::string>{"b0", "b2", "b4", "b5"}));
    ASSERT_NE(Card(), nullptr);
    Choose(1);
    EXPECT_EQ(ledger().Time, 13) << "answered as any card";
}

// As an ordinary user whose save is not writable; run as root, the child becomes nobody.
TEST_F(ContinuedGameTest, AReadOnlySaveIsPlayedWithANoticeThatItIsNotSaved) {
    Write([](SaveStore& s) { WriteColony(s, 70); });
    const std::string before = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // The folder is closed to writing for group and others as well, because SQLite keeps its
    // journal files beside the database. Reading and entering stay allowed, so that the child can
    // still open the save.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit code and leaves by _exit(), which runs no destructors or
    // exit handlers. Its copy of the fixture therefore never gets to TearDown(), which would
    // remove the folder the parent still needs.
    if (child == 0) {
        // The group is given up first, because after setuid() the process no longer has the right
        // to change it. Root is not held back by the file modes, so without this step a test run
        // as root would find the save writable.
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(10);
        Continue();
        if (ledger().Time != 70) _exit(11);
        if (!Shown("SaveMovedNotice")) _exit(12);
        // The small content has no texts: the notice shows its key.
        if (Label("SaveMovedText").Text().find("save.readonly") == std::string::npos) _exit(13);
        Choose(1);
        // Runs on for 120 frames after the card, so that a failing save that is tried again has
        // time to put up its notice before the check below.
        Frames(120);
        if (ledger().Time != 71) _exit(14);
        if (Shown("SaveFailedNotice")) _exit(15);  // no "trying again" that never succeeds
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The owner's rights come back before the first check that can end the test, so that
    // TearDown() can still remove the folder.
    fs::permissions(dir, fs::perms::owner_all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 no account, 11 not loaded, 12 no notice, 13 its "
                                         "words, 14 not played, 15 trying again";
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
}

// The child processes of a process, as the kernel lists them.
std::vector<pid_t> ChildrenOf(pid_t pid) {
    // The path names the thread whose id is the process id, so the list holds the children started
    // by the main thread. For a process that is gone the stream does not open and the result is
    // empty, the same as for a process without children.
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    std::vector<pid_t> children;
    for (pid_t child = 0; in >> child;) children.push_back(child);
    return children;
}

// Whether a process still runs: gone, or ended and waiting to be reaped, it does not.
bool Running(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return false;
    // The state letter follows the program's name, as in "123 (name) S". The name may hold spaces
    // and brackets itself, so the last bracket is searched for and the letter taken two places
    // behind it.
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z' &&
           line[close + 2] != 'X';
}

// The second copy's box, on a screen of its own (a virtual one): SIGTERM or SIGINT ends it
// and SDL's child that draws the box, as they end any program, within two seconds.
TEST_F(ContinuedGameTest, TheSecondCopysBoxEndsOnTermAndInterrupt) {
    if (!fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "no virtual screen (Xvfb) to show a box on";
    Write([](SaveStore& s) { WriteColony(s, 70); });
    // Holding the file open is enough to play the first copy; no game has to run in this process.
    save = SqliteSaveStore::Open(file, nullptr);  // the first copy
    // Gives a screen number from 200 to 699: process id 1234 makes 200 + 234 = 434, and the socket
    // is then X434. Deriving it from the id makes it unlikely that two test processes pick the
    // same screen.
    const std::string display = ":" + std::to_string(200 + ::getpid() % 500);
    const pid_t screen = fork();
    ASSERT_GE(screen, 0);
    if (screen == 0) {
        ::execl("/usr/bin/Xvfb", "Xvfb", display.c_str(), "-nolisten", "tcp", "-screen", "0",
                "640x480x24", static_cast<char*>(nullptr));
        _exit(127);
    }
    const fs::path socket = "/tmp/.X11-unix/X" + display.substr(1);
    const auto until = [](auto ready, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is looked at before the clock, so it is tested at least once, then about
        // every 20 ms. It may have effects of its own, as the ones below do: one fills the list of
        // children, another reaps the game.
        for (;;) {
            if (ready()) return true;
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    };
    ASSERT_TRUE(until([&] { return fs::exists(socket); }, 20)) << "the virtual screen started";
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        const pid_t game = fork();
        ASSERT_GE(game, 0);
        if (game == 0) {
            ::setenv("DISPLAY", display.c_str(), 1);
            // This runs in the child after the fork, so the display and the redirected stderr stay
            // away from the test process. Both carry over to the program that exec starts.
            const std::string err = (dir / "err.txt").string();
            if (!std::freopen(err.c_str(), "w", stderr)) _exit(126);
            ::execl(HOPE_EXECUTABLE, HOPE_EXECUTABLE, "--save", file.c_str(),
                    static_cast<char*>(nullptr));
            _exit(127);
        }
        // SDL draws the box from a child of its own: once there is one, the box is up.
        std::vector<pid_t> box;
        // The box's process is noted now, before the signal: once the game has ended, its list of
        // children can no longer be read. If none appears in 20 seconds the list stays empty and
        // the loop over it below checks nothing.
        EXPECT_TRUE(until([&] { return !(box = ChildrenOf(game)).empty(); }, 20));
        ::kill(game, signal);
        int status = 0;
        // With WNOHANG, waitpid() returns 0 while the game runs and its id once it has ended,
        // which also reaps it. When the two seconds pass first, the game is killed and waited for,
        // so that neither a process nor a zombie is left for the next round.
        const bool ended = until([&] { return ::waitpid(game, &status, WNOHANG) == game; }, 2);
        EXPECT_TRUE(ended) << "the second copy ends";
        if (!ended) {
            ::kill(game, SIGKILL);
            ::waitpid(game, &status, 0);
        }
        for (const pid_t child : box) {
            // The box is a child of the game and not of this process, so waitpid() cannot be used
            // on it; Running() reads its state from /proc.
            const bool gone = until([&] { return !Running(child); }, 2);
            EXPECT_TRUE(gone) << "the box's own process ends with it";
            if (!gone) ::kill(child, SIGKILL);
        }
    }
    ::kill(screen, SIGTERM);
    ::waitpid(screen, nullptr, 0);
    // The first copy still holds the file and reads its own day from it, so neither of the second
    // copies took the save over.
    EXPECT_EQ(save->GetFloat("TimeKey"), 70);
}

TEST_F(ContinuedGameTest, ASecondCopyOfTheGameSaysItIsAlreadyRunning) {
    Write([](SaveStore& s) { WriteColony(s, 70); });
    save = SqliteSaveStore::Open(file, nullptr);  // the first copy
    { std::ofstream(dir / "run.txt") << "wait 0.1\n"; }
    const std::string game = std::string(HOPE_EXECUTABLE) + " --save " + file.string();
    const std::string runs[] = {
        game + " --headless --scene Game --script " + (dir / "run.txt").string(),
        // A window's copy with no screen to hold a box: it must neither wait nor fail.
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy " + game + " --lang Turkish",
    };
    for (const std::string& run : runs) {
        SCOPED_TRACE(run);
        // timeout ends a run after 30 seconds with the code 124, so the code 1 expected below also
        // shows that the second copy did not hang. Its stderr goes to a file, which each run
        // writes anew.
        const std::string command = "timeout 30 " + run + " 2>" + (dir / "err.txt").string();
        // std::system() returns a wait status and not the exit code, so it has to be taken apart
        // with the two macros. They also tell apart a shell that was ended by a signal.
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        std::ifstream err(dir / "err.txt");
        const std::string said(std::istreambuf_iterator<char>(err), {});
        EXPECT_NE(said.find("already running"), std::string::npos) << said;
        EXPECT_EQ(save->GetFloat("TimeKey"), 70);
    }
    // What the window's box says: the player's language, English when it is not known.
    const std::pair<const char*, const char*> languages[] = {
        {"Turkish", "Umut Kolonisi bu kayıtla zaten açık."},
        {"English", "Hope Colony is already running"},
        {"", "Hope Colony is already running"},
        {"Deutsch", "Hope Colony is already running"},
    };
    for (const auto& [language, words] : languages) {
        const AlreadyRunningNotice::Text text = AlreadyRunningNotice::For(language);
        // rfind() from position 0 finds the words only at the very start, so this is a test for a
        // prefix. The empty language and "Deutsch" stand for one not yet chosen and one that is
        // not known, and both must fall back to English.
        EXPECT_EQ(text.message.rfind(words, 0), 0u) << language;
        EXPECT_FALSE(text.title.empty());
    }
}

}  // namespace
}  // namespace hope
