#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "game/economy/BuildingPanel.h"
#include "game/economy/ShipYard.h"
#include "game/menus/PanelController.h"
#include "game/saving/PlayerData.h"
#include "game/story/MainStoryManager.h"
#include "platform/Engine.h"
#include "platform/PushButton.h"
#include "platform/SoundPlayer.h"
#include "platform/SqliteSaveStore.h"
#include "scenes/SceneRegistry.h"
#include "support/GameFixture.h"
#include "support/ShippedContent.h"

namespace hope {
namespace {

namespace fs = std::filesystem;

fs::path TempDir(const std::string& name) {
    const fs::path dir =
        fs::temp_directory_path() / ("hope-saved-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

class SavedGameTest : public test::GameFixture {
  protected:
    BuildingPanel& building() { return *Find("Systems")->GetComponent<BuildingPanel>(); }
    ShipYard& ships() { return *Find("Systems")->GetComponent<ShipYard>(); }
    MainStoryManager& story() { return *Find("Systems")->GetComponent<MainStoryManager>(); }
    PlayerData& playerData() { return *Find("Systems")->GetComponent<PlayerData>(); }
    PanelController& panels() { return *Find("Systems")->GetComponent<PanelController>(); }
};

// Everything the saved game holds, as the components hold it.
struct Snapshot {
    std::vector<float> ledger;
    std::vector<std::int32_t> integers;
    std::vector<float> workers;
    std::vector<std::int32_t> ships;
    std::vector<std::int32_t> explained;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

Snapshot Take(SavedGameTest& t, SourceManager& s, WorkersPanel& w, BuildingPanel& b, ShipYard& y,
              LawButtonsFunctions& l, PanelManager& d, MainStoryManager& m, PanelController& p) {
    (void)t;
    Snapshot shot;
    shot.ledger = {
        s.Time,         s.TimeGeriSayım, s.iron,        s.Water,           s.Oil,
        s.Food,         s.Hope,          s.RichAndPoor, s.AdultPopulation, s.ChildPopulation,
        s.childWorkers, s.ExtraWorkTime};
    shot.integers = {l.lawLeftDay,      b.İnşaattakiBina,    b.BuildingTime,
                     b.İnşaatNaşladıMı, b.LimanİnşaEdildiMi, b.ÜniversiteİnşaEdildiMi,
                     y.GörevdekiShip,   d.ZenginlerGeldiMi,  m.HangiYol};
    for (std::size_t i = 0; i < 4; ++i) {
        for (float v : {w.slider[i]->Value(), w.İncreasePrices[i], w.Çarpanlar[i], w.Seviyeler[i]})
            shot.workers.push_back(v);
        shot.ships.push_back(y.ShipReturnTime[i]);
        shot.ships.push_back(y.ShipGittiMi[i]);
    }
    shot.explained = p.PanelBilgilendirmeYapıldıMı;
    return shot;
}

TEST_F(SavedGameTest, AGameClosedAndContinuedComesBackWhole) {
    const fs::path dir = TempDir("continue");
    auto sqlite = SqliteSaveStore::Open(dir / "save.db", nullptr);
    activeStore = sqlite.get();
    sqlite->SetString("LocalizationSetting", "English");
    StartGame();
    workers().slider[0]->SetValue(30);
    workers().slider[3]->SetValue(25);
    ledger().iron = ledger().Water = ledger().Oil = ledger().Food = 600.5f;
    workers().İncreaseProductionProduce(2);
    building().İnşaEt(0);
    ships().SendToMission(2);
    laws().ChildWorkersLawClick();
    story().HangiYolBelirleyici(2);
    panels().ShowPanel(1);
    for (int day = 0; day < 3; ++day) Choose(1);
    ledger().iron = 12.5f;  // a fraction must come back exactly
    ledger().UpdateSourceText();
    Frames(1);
    const Snapshot before =
        Take(*this, ledger(), workers(), building(), ships(), laws(), deck(), story(), panels());
    StopGame();
    sqlite.reset();

    sqlite = SqliteSaveStore::Open(dir / "save.db", nullptr);
    ASSERT_TRUE(sqlite->IntegrityOk());
    activeStore = sqlite.get();
    StartGame();
    Snapshot after =
        Take(*this, ledger(), workers(), building(), ships(), laws(), deck(), story(), panels());
    EXPECT_EQ(after, before) << "the law cooldown included";
    EXPECT_EQ(Label("ironText").Text(), "12.5");
    StopGame();
    fs::remove_all(dir);
}

TEST_F(SavedGameTest, TheRestoreBringsBackTheBeginningButKeepsTheStoryPath) {
    StartGame();
    Choose(1);
    Choose(1);
    laws().ChildWorkersLawClick();
    story().HangiYolBelirleyici(2);
    ledger().Hope = 0;
    ledger().UpdateSourceText();
    ASSERT_TRUE(Shown("GameOverPnl"));
    ASSERT_TRUE(Find("RestoreButton")->GetComponent<PushButton>()->Click());
    SourceManager& s = ledger();
    EXPECT_EQ(s.iron, 100);
    EXPECT_EQ(s.Food, 100);
    EXPECT_EQ(s.AdultPopulation, 80);
    EXPECT_EQ(s.ChildPopulation, 20);
    EXPECT_EQ(s.Hope, 50);
    EXPECT_EQ(s.RichAndPoor, 50);
    EXPECT_EQ(s.TimeGeriSayım, 7);
    EXPECT_EQ(s.Time, 0);
    EXPECT_EQ(s.childWorkers, 0);
    EXPECT_EQ(s.LaborPopulation, 80);
    EXPECT_EQ(story().HangiYol, 2);
    EXPECT_FALSE(Shown("GameOverPnl"));
    for (SoundPlayer* player : s.OtheraudioSources) EXPECT_FALSE(player->Mute());
    EXPECT_NE(Card(), nullptr);
    EXPECT_EQ(store.GetFloat("TimeKey"), 0) << "the primary set holds the restored values";
    // Twice in a row: the same values.
    Find("RestoreButton")->GetComponent<PushButton>();
    playerData().LoadGameDataYedek();
    EXPECT_EQ(ledger().iron, 100);
    EXPECT_EQ(ledger().Time, 0);
}

TEST_F(SavedGameTest, TheRichAreGoneAgainAfterARestore) {
    StartGame();
    ledger().ZenginleringelişiAdult(15);
    ledger().ZenginleringelişiChild(5);
    deck().AddPanelToZenginlerPanels();
    ledger().UpdateSourceText();
    playerData().LoadGameDataYedek();
    EXPECT_EQ(deck().ZenginlerGeldiMi, 0);
    EXPECT_FALSE(Shown("RichAndPoorBar"));
    EXPECT_EQ(store.GetInt("zenginlerGeldiMi"), 0);
    for (SceneObject* rich : deck().ZenginlerPanels) {
        EXPECT_EQ(std::count(deck().panels.begin(), deck().panels.end(), rich), 0);
    }
}

TEST_F(SavedGameTest, AFailingDiskKeepsTheGameAndSaysSo) {
    StartGame();
    store.FailNextFlushes(8);  // the choice's own flushes fail too
    Choose(1);
    Frames(1);  // the notice shows in the frame after the failed commit
    EXPECT_TRUE(Shown("SaveFailedNotice"));
    EXPECT_TRUE(store.HasUnflushedChanges());
    const float day = ledger().Time;
    Frames(60 * 40);  // the engine tries again, at longer intervals each time
    EXPECT_FALSE(store.HasUnflushedChanges());
    EXPECT_FALSE(Shown("SaveFailedNotice"));
    store.DiscardUnflushedChanges();  // as a crash would
    EXPECT_EQ(store.GetFloat("TimeKey"), day) << "the retried save holds the choice";
}

// A disk that goes on refusing is asked at longer and longer intervals, not every second,
// and the game is saved within a quarter of a minute once it takes the commit again.
TEST_F(SavedGameTest, AFullDiskIsTriedAgainAtLongerIntervals) {
    StartGame();
    store.FailNextFlushes(1 << 30);
    Choose(1);
    const unsigned long before = engine->saveHealth().failedFlushes;
    Frames(60 * 60);
    const unsigned long tries = engine->saveHealth().failedFlushes - before;
    EXPECT_GE(tries, 4u) << "still trying";
    EXPECT_LE(tries, 9u) << "a minute of a full disk, not sixty tries";
    EXPECT_TRUE(Shown("SaveFailedNotice"));
    store.FailNextFlushes(0);
    Frames(60 * 16 + 1);
    EXPECT_FALSE(store.HasUnflushedChanges());
    EXPECT_FALSE(Shown("SaveFailedNotice"));
}

TEST_F(SavedGameTest, EveryFrameThatSetsSomethingEndsOnDisk) {
    StartGame();
    Frames(1);
    EXPECT_FALSE(store.HasUnflushedChanges());
    Choose(1);
    EXPECT_FALSE(store.HasUnflushedChanges());
    store.DiscardUnflushedChanges();
    EXPECT_EQ(store.GetFloat("TimeKey"), 1);
}

// A child plays a scripted game; it is killed at random moments, and each time the save
// must open, pass SQLite's check and continue from no earlier than its last choice.
TEST(SavedGameKillTest, KillingThePlayerAtAnyMomentNeverCorruptsTheSave) {
    const fs::path dir = TempDir("kill");
    const fs::path save = dir / "save.db";
    // The game's content without its story, so that no episode takes the card away from
    // a script that only knows how to choose.
    const fs::path content = dir / "content";
    fs::copy(HOPE_SOURCE_CONTENT_DIR, content, fs::copy_options::recursive);
    for (const auto& entry : fs::directory_iterator(content / "conversations")) {
        if (entry.path().filename().string().rfind("episode_", 0) == 0) fs::remove(entry.path());
    }
    {
        std::ofstream script(dir / "play.txt");
        // The wait outlasts the change of the sky's mood, which locks a card's options. It
        // clicks rather than taps: whether the first explanation is over the card depends on
        // where the last run was killed, which the script cannot know.
        for (int i = 0; i < 4000; ++i)
            script << (i % 9 == 0 ? "key SPACE\n" : "wait 2.1\nclick Option1\n");
    }
    std::mt19937 random(20261223);
    float lastDay = 0;
    for (int run = 0; run < 12; ++run) {
        const fs::path log = dir / ("run" + std::to_string(run) + ".log");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, 2);
            execl(HOPE_EXECUTABLE, HOPE_EXECUTABLE, "--headless", "--scene", "Game", "--seed", "5",
                  "--lang", "English", "--content", content.c_str(), "--save", save.c_str(),
                  "--script", (dir / "play.txt").c_str(), nullptr);
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(150 + random() % 500));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run << " ended before the kill";

        std::ifstream in(log);
        int choices = 0;
        for (std::string line; std::getline(in, line);) {
            choices += line == "Normal kaynak tüketimi" || line == "2X kaynak tüketimi";
        }
        // Killed before the game had made its save (a first start on a busy machine): a
        // moment like any other, as long as nothing was chosen yet.
        if (!fs::exists(save)) {
            EXPECT_EQ(choices, 0) << "run " << run << " chose with no save made";
            EXPECT_EQ(lastDay, 0) << "run " << run << " lost the save of the runs before";
            continue;
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
        ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok")
            << "run " << run;
        sqlite3_finalize(check);
        sqlite3_stmt* day = nullptr;
        sqlite3_prepare_v2(db, "SELECT fvalue FROM kv WHERE key = 'TimeKey'", -1, &day, nullptr);
        float saved = 0;
        if (sqlite3_step(day) == SQLITE_ROW)
            saved = static_cast<float>(sqlite3_column_double(day, 0));
        sqlite3_finalize(day);
        sqlite3_close(db);
        // Each choice logged advanced the day; only the one in progress may be lost.
        EXPECT_GE(saved, lastDay + static_cast<float>(choices) - 1) << "run " << run;
        lastDay = saved;
    }
    EXPECT_GT(lastDay, 12) << "the runs played and continued one another";
    fs::remove_all(dir);
}

// What the save says of the conversations at one moment.
struct Talk {
    float day = 0;
    std::string episode;  // the episode under way, empty for none
    int node = 0;
    int ship = 0;  // the first city's ship conversation: its node plus one, 0 for none
};

std::optional<Talk> ReadTalk(const fs::path& save) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return std::nullopt;
    }
    sqlite3_busy_timeout(db, 1000);
    sqlite3_stmt* rows = nullptr;
    std::optional<Talk> talk;
    if (sqlite3_prepare_v2(db, "SELECT key, ivalue, fvalue, tvalue FROM kv", -1, &rows, nullptr) ==
        SQLITE_OK) {
        talk.emplace();
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
            const int whole = sqlite3_column_int(rows, 1);
            const auto* text = sqlite3_column_text(rows, 3);
            if (key == "TimeKey") talk->day = static_cast<float>(sqlite3_column_double(rows, 2));
            if (key == "KonuşmaAdıKey" && text != nullptr)
                talk->episode = reinterpret_cast<const char*>(text);
            if (key == "KonuşmaDüğümüKey") talk->node = whole;
            if (key == "shipKonuşmaDüğümü0") talk->ship = whole;
        }
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return talk;
}

// The game played by a player who takes the first way on each time, until the process is
// killed: an explanation closed, a conversation's words read and its first answer given, a
// ship come home met, a card's first option (its second when the first cannot be paid).
// Each tap is on disk by the end of its frame, as in the game.
[[noreturn]] void PlayUntilKilled(const Content& content, const fs::path& save) {
    auto store = SqliteSaveStore::Open(save, nullptr);
    Engine engine(*store, 5);
    engine.log().SetEcho(false);
    engine.device().SetHeadless(true);
    engine.language().Load(content.texts);
    RegisterScenes(engine.loader(), content);
    if (!engine.LoadScene("Game")) _exit(3);
    std::vector<std::string> ways;
    for (int i = 0; i < 8; ++i) ways.push_back("ExplanationClose[" + std::to_string(i) + "]");
    for (const char* way : {"DialogueChoices[0]", "DialogueWords", "ShipArrivedButton", "Option1",
                            "Option2", "WaitADay"})
        ways.emplace_back(way);
    for (;;) {
        for (int i = 0; i < 12; ++i) engine.Frame(1.0 / 60.0);
        // At a pace the watching test can follow: a tap every few milliseconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (const std::string& way : ways) {
            SceneObject* object = engine.CurrentScene()->FindActive(way);
            auto* button = object != nullptr ? object->GetComponent<PushButton>() : nullptr;
            if (button != nullptr && button->Clickable()) {
                button->Click();
                break;
            }
        }
    }
}

// Killed again and again in the middle of the first episode and of a ship's homecoming,
// the game takes each conversation up where the save left it, never from an earlier line,
// and one that ended never begins again.
TEST(SavedGameKillTest, AConversationKilledAnywhereGoesOnWhereItWasAndEndsOnce) {
    const fs::path dir = TempDir("kill-talk");
    const fs::path save = dir / "save.db";
    const Content& content = test::ShippedContent();
    {
        // A new colony on the eve of the first episode, its London ship two days out.
        auto store = SqliteSaveStore::Open(save, nullptr);
        store->SetString("LocalizationSetting", "English");
        Engine engine(*store, 5);
        engine.log().SetEcho(false);
        engine.device().SetHeadless(true);
        engine.language().Load(content.texts);
        RegisterScenes(engine.loader(), content);
        ASSERT_TRUE(engine.LoadScene("Game"));
        for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60.0);
        store->SetFloat("TimeKey", 29);
        store->SetInt("görevdekiShip", 1);
        store->SetInt("shipGittiMi0", 1);
        store->SetInt("shipReturnTime0", 2);
        ASSERT_TRUE(store->Flush());
    }
    std::mt19937 random(20270103);
    std::optional<Talk> last = ReadTalk(save);
    ASSERT_TRUE(last.has_value());
    std::set<std::string> ended;
    bool shipEnded = false;
    int killsInEpisode = 0;
    int killsInShip = 0;
    // Every state the save passes through follows from the one before: a conversation goes
    // on from its node or ends, and what ended never begins again.
    const auto follows = [&](const Talk& now, const std::string& when) {
        if (!now.episode.empty()) {
            if (ended.count(now.episode) != 0)
                ADD_FAILURE() << when << ": " << now.episode << " began again after it ended";
            if (now.episode == last->episode && now.node < last->node)
                ADD_FAILURE() << when << ": " << now.episode << " went back from node "
                              << last->node << " to " << now.node;
        }
        if (!last->episode.empty() && now.episode != last->episode) ended.insert(last->episode);
        if (now.ship > 0 && shipEnded) ADD_FAILURE() << when << ": the ship's began again";
        if (now.ship > 0 && now.ship < last->ship)
            ADD_FAILURE() << when << ": the ship's went back from " << last->ship << " to "
                          << now.ship;
        if (last->ship > 0 && now.ship == 0) shipEnded = true;
        if (now.day < last->day) ADD_FAILURE() << when << ": the day went back";
        last = now;
    };
    for (int run = 0; run < 200 && !(shipEnded && !ended.empty()); ++run) {
        const std::string when = "run " + std::to_string(run);
        const Talk before = *last;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) PlayUntilKilled(content, save);
        // Killed a moment after the game has moved on since its start, so that each run
        // takes the conversation some way, and most kills land in its middle.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        bool moved = false;
        while (!moved && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const auto now = ReadTalk(save);
            if (!now) continue;
            follows(*now, when);
            const bool talking = !now->episode.empty() || now->ship > 0;
            moved = (talking && (now->episode != before.episode || now->node != before.node ||
                                 now->ship != before.ship)) ||
                    (shipEnded && !ended.empty());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 25));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << when << " ended before the kill";
        ASSERT_TRUE(moved) << when << " never moved a conversation on; the save is at day "
                           << last->day << ", episode \"" << last->episode << "\" node "
                           << last->node << ", ship " << last->ship;
        const std::optional<Talk> now = ReadTalk(save);
        ASSERT_TRUE(now.has_value()) << when;
        killsInEpisode += !now->episode.empty();
        killsInShip += now->ship > 0;
        follows(*now, when + ", killed");
    }
    EXPECT_EQ(ended.size(), 1u) << "the first episode was played to its end";
    EXPECT_TRUE(shipEnded) << "the ship's homecoming was played to its end";
    EXPECT_GE(killsInEpisode, 3) << "killed in the middle of the episode";
    // The homecoming is a few lines: on a busy machine a kill or two lands in it.
    EXPECT_GE(killsInShip, 1) << "killed in the middle of the ship's conversation";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace hope

namespace hope {
namespace {

TEST(SavedGameMovedAsideTest, APlayerWhoseSaveCannotBeReadIsToldWhereItWasKept) {
    const fs::path dir = TempDir("moved");
    { std::ofstream(dir / "save.db") << "not a colony"; }
    { std::ofstream(dir / "run.txt") << "wait 0.5\ndump " << (dir / "menu.json").string() << "\n"; }
    const std::string command = std::string(HOPE_EXECUTABLE) +
                                " --headless --lang English --save " + (dir / "save.db").string() +
                                " --script " + (dir / "run.txt").string() + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream kept(dir / "save.db.broken");
    std::string bytes((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "not a colony") << "the old file is kept as it was";
    std::ifstream in(dir / "menu.json");
    const auto dump = nlohmann::json::parse(in);
    bool told = false;
    for (const auto& o : dump["objects"]) {
        if (o["name"] == "SaveMovedText" && o["activeInHierarchy"] == true) {
            told = o["controls"]["text"].get<std::string>().find("save.db.broken") !=
                   std::string::npos;
        }
    }
    EXPECT_EQ(dump["scene"], "MainMenu");
    EXPECT_TRUE(told) << "the menu says where the old save went";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace hope
