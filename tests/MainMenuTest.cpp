/*
 * These tests drive the main menu by its buttons and check what it stores, which scene follows and
 * what it tells the player. Open builds a fresh engine on the active store, Tap clicks a button,
 * and Frames lets time pass so that a delayed scene change can happen. A second Open stands for a
 * restart, but Example::DilSeçildi is static and outlives the engine, so a test sets it by hand to
 * act as a new process. Cases that need a real file point activeStore to a SqliteSaveStore, and
 * must drop the engine before that store.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "content/Content.h"
#include "frontend/sdl/PointerInput.h"
#include "game/menus/Example.h"
#include "game/menus/MainMenu.h"
#include "game/saving/Settings.h"
#include "platform/Engine.h"
#include "platform/MemorySaveStore.h"
#include "platform/PushButton.h"
#include "platform/SqliteSaveStore.h"
#include "platform/TextLabel.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainMenuScene.h"
#include "support/ShippedContent.h"

namespace hope {
namespace {

// The menu on a memory store, with an empty stand-in for the game it leads to.
class MainMenuTest : public ::testing::Test {
  protected:
    MemorySaveStore store;
    SaveStore* activeStore = &store;  // a test may open the menu on a save file
    // Declared after the store, so it is destroyed first and the store outlives the engine built
    // on it.
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        Example::DilSeçildi = 0;  // a fresh process
        Device("en_GB.UTF-8");
    }
    // The three variables cleared here take precedence over LANG, so a value from the tester's own
    // shell would otherwise decide the language. The change holds for the whole process until the
    // next call.
    static void Device(const char* locale) {
        unsetenv("LANGUAGE");
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", locale, 1);
    }
    // Replaces the engine and thereby the scene, while the store keeps its contents, so calling it
    // again works like a restart. Pointers got from Find before the call are no longer valid after
    // it.
    void Open(const char* scene = "MainMenu") {
        engine = std::make_unique<Engine>(*activeStore, 1);
        engine->log().SetEcho(false);
        engine->log().SetCapture(true);
        engine->device().SetHeadless(true);
        engine->language().Load(test::ShippedContent().texts);
        engine->loader().Register(
            "MainMenu", [](Services& s) { return BuildMainMenuScene(test::ShippedContent(), s); });
        engine->loader().Register(
            "Loading", [](Services& s) { return BuildLoadingScene(test::ShippedContent(), s); });
        for (const char* name : {"Game", "Intro"}) {
            // The name is captured by value because the factory runs later, when the loop variable
            // is gone. The pointer itself stays good, as it refers to a string literal.
            engine->loader().Register(
                name, [name](Services& s) { return std::make_unique<Scene>(name, s); });
        }
        ASSERT_TRUE(engine->LoadScene(scene));
    }
    // Steps of a sixtieth of a second make waiting times exact in frames: 0.2 s takes 12 of them.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.0 / 60.0);
    }
    SceneObject* Find(const std::string& name) { return engine->CurrentScene()->Find(name); }
    PushButton& Button(const std::string& name) { return *Find(name)->GetComponent<PushButton>(); }
    // A click that the button refuses fails the test, but the assertion leaves only this helper
    // and the test goes on.
    void Tap(const std::string& name) { ASSERT_TRUE(Button(name).Click()) << name; }
    std::string SceneName() { return engine->CurrentScene()->Name(); }
};

TEST_F(MainMenuTest, AFreshInstallationStartsANewGameAtOnce) {
    Open();
    // This must come before the first tap, so that the log holds just what opening the menu wrote.
    for (const Log::Line& line : engine->log().Captured()) {
        EXPECT_FALSE(line.warning) << "a new player is warned of nothing: " << line.text;
    }
    EXPECT_FALSE(Button("ContinueButton").Interactable());
    EXPECT_FALSE(Find("NewGamePanel")->ActiveSelf());
    EXPECT_FALSE(Find("LoadingPanel")->ActiveSelf());
    Tap("NewGameButton");
    EXPECT_EQ(store.GetInt("firstEnterTheGame"), 1);
    EXPECT_EQ(store.GetInt("dilSeçildi"), 1);
    EXPECT_TRUE(engine->log().Contains("Kaydedildi1"));
    EXPECT_TRUE(Find("LoadingPanel")->ActiveSelf());
    // Four frames are 0.067 s, still under the delay of 0.08 s; the fifth reaches 0.083 s and
    // changes the scene.
    Frames(4);
    EXPECT_EQ(SceneName(), "MainMenu");
    Frames(1);
    EXPECT_EQ(SceneName(), "Intro") << "0.08 s later, the story before the first day";
}

TEST_F(MainMenuTest, ASavedGameIsErasedOnlyAfterTheQuestion) {
    store.SetInt("firstEnterTheGame", 1);
    store.SetString("LocalizationSetting", "Turkish");
    store.SetInt("dilSeçildi", 1);
    // These two keys belong to the colony and must go with it. The three set above belong to the
    // menu and the language, and must survive the erasure.
    store.SetFloat("FirstEnterTheGameKey", 1);
    store.SetFloat("ironKey", 55);
    Open();
    EXPECT_TRUE(Button("ContinueButton").Interactable());
    Tap("NewGameButton");
    EXPECT_TRUE(Find("NewGamePanel")->ActiveSelf());
    Tap("NewGameNoButton");
    EXPECT_FALSE(Find("NewGamePanel")->ActiveSelf());
    EXPECT_EQ(store.GetFloat("ironKey"), 55) << "no changes nothing";
    Tap("NewGameButton");
    Tap("NewGameYesButton");
    // The colony's keys are gone as soon as yes is tapped, before the scene changes.
    EXPECT_FALSE(store.HasKey("ironKey"));
    EXPECT_FALSE(store.HasKey("FirstEnterTheGameKey"));
    EXPECT_EQ(store.GetString("LocalizationSetting"), "Turkish");
    EXPECT_EQ(store.GetInt("firstEnterTheGame"), 1);
    EXPECT_EQ(store.GetInt("dilSeçildi"), 1);
    Frames(5);
    EXPECT_EQ(SceneName(), "Intro");
}

// Each kind of damage runs twice, with and without a saved colony. Continue and the question
// before a new game must follow from the colony's own keys, not from the flag. A notice is due
// only when there was a game to lose.
TEST_F(MainMenuTest, ADamagedMenuFlagNeitherHidesASavedGameNorLetsANewGameOverwriteIt) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        // Writes the flag through the store, in a form the store itself can produce. Damage that
        // its interface can't express is made by the sql that follows.
        std::function<void(SaveStore&)> flag;
        const char* sql;  // then done to the file's row of the flag; null for nothing
    };
    const Case cases[] = {
        {"missing", [](SaveStore&) {}, nullptr},
        {"text", [](SaveStore& s) { s.SetString("firstEnterTheGame", "1"); }, nullptr},
        {"NaN", [nan](SaveStore& s) { s.SetFloat("firstEnterTheGame", nan); }, nullptr},
        {"inf", [inf](SaveStore& s) { s.SetFloat("firstEnterTheGame", inf); }, nullptr},
        {"-inf", [inf](SaveStore& s) { s.SetFloat("firstEnterTheGame", -inf); }, nullptr},
        {"a float", [](SaveStore& s) { s.SetFloat("firstEnterTheGame", 1); }, nullptr},
        {"0", [](SaveStore& s) { s.SetInt("firstEnterTheGame", 0); }, nullptr},
        {"5", [](SaveStore& s) { s.SetInt("firstEnterTheGame", 5); }, nullptr},
        {"a blob", [](SaveStore& s) { s.SetInt("firstEnterTheGame", 1); },
         "UPDATE kv SET ivalue = x'01' WHERE key = 'firstEnterTheGame'"},
        {"12abc", [](SaveStore& s) { s.SetInt("firstEnterTheGame", 1); },
         "UPDATE kv SET ivalue = '12abc' WHERE key = 'firstEnterTheGame'"},
        {"of an unknown kind", [](SaveStore& s) { s.SetInt("firstEnterTheGame", 1); },
         "UPDATE kv SET kind = 7 WHERE key = 'firstEnterTheGame'"},
    };
    // These cases need a real file, because the last ones alter a row behind the store's back.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hope-menu-flag-" + std::to_string(::getpid()));
    const std::filesystem::path file = dir / "save.db";
    for (const bool colony : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (colony ? ", a saved colony" : ", no colony"));
            engine.reset();
            std::filesystem::remove_all(dir);
            {
                // The block closes the save before the raw connection below changes the file. The
                // flush is asserted so that the row exists by then; an UPDATE without a matching
                // row would succeed and damage nothing.
                auto save = SqliteSaveStore::Open(file, nullptr);
                save->SetInt("dilSeçildi", 1);
                save->SetString("LocalizationSetting", "English");
                if (colony) {
                    // The colony is at day key 17, a value that is checked again after the refusal
                    // to show that nothing was overwritten.
                    save->SetFloat("FirstEnterTheGameKey", 1);
                    save->SetFloat("TimeKey", 17);
                    save->SetFloat("TimeKeyYedek", 0);
                }
                c.flag(*save);
                ASSERT_TRUE(save->Flush());
            }
            if (c.sql != nullptr) {
                sqlite3* db = nullptr;
                ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
                EXPECT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
                sqlite3_close(db);
            }
            auto save = SqliteSaveStore::Open(file, nullptr);
            activeStore = save.get();
            // Marks the language as settled for this process, so these cases don't depend on the
            // device's locale.
            Example::DilSeçildi = 1;
            Open();
            Frames(1);
            EXPECT_EQ(Button("ContinueButton").Interactable(), colony)
                << "Continue is there exactly when a game is";
            // Both the visible panel and its wording count, as the same notice also serves for
            // other messages about the save.
            const bool told = Find("SaveMovedNotice")->ActiveSelf() &&
                              Find("SaveMovedText")
                                      ->GetComponent<TextLabel>()
                                      ->Text()
                                      .find("could not be read") != std::string::npos;
            EXPECT_EQ(told, colony) << "the player is told when a game was at stake";
            Tap("NewGameButton");
            if (colony) {
                EXPECT_TRUE(Find("NewGamePanel")->ActiveSelf()) << "a new game asks first";
                Tap("NewGameNoButton");
                EXPECT_EQ(save->GetFloat("TimeKey"), 17) << "no keeps the saved game";
                Tap("ContinueButton");
                // Ten frames are twice what the delay needs, so the scene change is certainly
                // over.
                Frames(10);
                EXPECT_EQ(SceneName(), "Game");
            } else {
                Frames(10);
                EXPECT_EQ(SceneName(), "Intro") << "with nothing to lose, New game begins";
            }
            // The order matters: the engine goes first, then activeStore returns to the member
            // store, because the save it pointed to is destroyed at the end of this pass.
            engine.reset();
            activeStore = &store;
        }
    }
    std::filesystem::remove_all(dir);
}

// A save the system will not open is no save read but not written: the menu says it cannot
// be opened, why and what to do, and leaves the file as it was. Each case in a child of its
// own, as the note is said once a run; run as root, the child becomes nobody.
TEST_F(MainMenuTest, ASaveThatCannotBeOpenedIsCalledWhatItIs) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("hope-menu-unopened-" + std::to_string(::getpid()));
    struct Case {
        const char* what;
        // Makes the damage; returns the save's path.
        std::function<fs::path(const fs::path&)> make;
        const char* cause;
    };
    // Each maker leaves a different obstacle and returns the path that the child opens. The cause
    // is a part of the explanation that the notice must contain for it.
    const Case cases[] = {
        {"a file the player may not read",
         [](const fs::path& d) {
             {
                 auto save = SqliteSaveStore::Open(d / "save.db", nullptr);
                 save->SetInt("firstEnterTheGame", 1);
                 save->SetFloat("TimeKey", 17);
             }
             // The store is closed by the inner block before access is taken away, so the file is
             // complete and holds a readable colony once access is given back.
             fs::permissions(d / "save.db", fs::perms::none);
             return d / "save.db";
         },
         "not allowed to read and write it"},
        {"a folder where the save belongs",
         [](const fs::path& d) {
             fs::create_directories(d / "save.db" / "inside");
             return d / "save.db";
         },
         "in the way"},
        {"a file where its folder belongs",
         [](const fs::path& d) {
             std::ofstream(d / "folder") << "not a folder";
             return d / "folder" / "save.db";
         },
         "in the way"},
        {"a damaged file that cannot be moved aside",
         [](const fs::path& d) {
             std::ofstream(d / "save.db") << "not a save";
             // Without write permission on the folder, the damaged file can't be renamed or
             // replaced. Reading and entering stay allowed, also for others, so that a child that
             // has changed its user can still reach the file.
             fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
             return d / "save.db";
         },
         "The system's answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last case takes write permission from the folder, which would make the removal below
        // fail, so it is given back first.
        if (fs::exists(dir)) fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path file = c.make(dir);
        // The child inherits the fixture as it stands. What it changes in memory, such as
        // activeStore, doesn't reach the parent or the next case.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Root ignores permission bits, so the cases would not fail for it. The group is
            // changed first, since after setuid the process would no longer be allowed to change
            // it.
            if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(10);
            auto save = SqliteSaveStore::Open(file, nullptr);
            activeStore = save.get();
            Example::DilSeçildi = 1;
            Open();
            // Hands the store's opening result to the engine, which the frames that follow turn
            // into the notice.
            engine->ReportOpening(*save);
            Frames(2);
            // The child reports by exit code, as failures recorded by the test framework in the
            // child wouldn't reach the parent. _exit also skips the handlers and buffers copied
            // from the parent.
            if (Button("ContinueButton").Interactable()) _exit(11);
            if (!Find("SaveMovedNotice")->ActiveSelf()) _exit(12);
            const std::string text = Find("SaveMovedText")->GetComponent<TextLabel>()->Text();
            if (text.find("cannot be opened") == std::string::npos ||
                text.find(file.string()) == std::string::npos)
                _exit(13);
            if (text.find(c.cause) == std::string::npos) _exit(14);
            if (text.find("can be read but not written") != std::string::npos) _exit(15);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // A child killed by a signal has no exit code, so this has to hold before the code is
        // read.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0)
            << "10 no account, 11 Continue offered, 12 no notice, 13 not called unopened, "
               "14 not why, 15 called read-only";
    }
    // The file kept its colony: given back its access, it is the game it was.
    fs::permissions(dir, fs::perms::owner_all);
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The first maker is used again to build the unreadable file, and access is then restored from
    // outside. Reading 17 shows that the colony was intact behind the closed door.
    const fs::path file = cases[0].make(dir);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(SqliteSaveStore::Open(file, nullptr)->GetFloat("TimeKey"), 17);
    fs::remove_all(dir);
}

TEST_F(MainMenuTest, ContinueChangesSceneAndWritesNothing) {
    store.SetInt("firstEnterTheGame", 1);
    store.SetInt("dilSeçildi", 1);
    store.SetString("LocalizationSetting", "English");
    // The first flush clears the changes made by the seeding and the second those made by opening
    // the menu, so an unflushed change after the tap could only come from Continue.
    store.Flush();
    Open();
    store.Flush();
    Tap("ContinueButton");
    EXPECT_FALSE(store.HasUnflushedChanges());
    Frames(5);
    EXPECT_EQ(SceneName(), "Game");
}

TEST_F(MainMenuTest, DeletingTheDataAsksFirstKeepsTheLanguageAndDisablesContinueAtOnce) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hope-menu-delete-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const std::filesystem::path file = dir / "save.db";
    {
        // A colony saved in Turkish, written by hand.
        auto save = SqliteSaveStore::Open(file, nullptr);
        save->SetInt("firstEnterTheGame", 1);
        save->SetInt("dilSeçildi", 1);
        save->SetString("LocalizationSetting", "Turkish");
        save->SetFloat("FirstEnterTheGameKey", 1);
        save->SetFloat("TimeKey", 42);
        ASSERT_TRUE(save->Flush());
    }
    // The file is opened anew, so the menu works on what was really written to disk and not on
    // values still held in memory.
    auto save = SqliteSaveStore::Open(file, nullptr);
    activeStore = save.get();
    Example::DilSeçildi = 1;
    Open();
    ASSERT_TRUE(Button("ContinueButton").Interactable());
    Tap("DeleteDataButton");
    EXPECT_TRUE(Find("DeletePanel")->ActiveSelf()) << "the question comes first";
    // Both the opening of the question and the answer no must leave the value at 42; only yes may
    // erase it.
    EXPECT_EQ(save->GetFloat("TimeKey"), 42) << "nothing is erased before the answer";
    Tap("DeleteNoButton");
    EXPECT_FALSE(Find("DeletePanel")->ActiveSelf());
    EXPECT_EQ(save->GetFloat("TimeKey"), 42);

    Tap("DeleteDataButton");
    Tap("DeleteYesButton");
    EXPECT_FALSE(Find("DeletePanel")->ActiveSelf());
    EXPECT_FALSE(Button("ContinueButton").Interactable()) << "at once, not at the next start";
    EXPECT_FALSE(save->HasKey("TimeKey"));
    EXPECT_FALSE(save->HasKey("FirstEnterTheGameKey"));
    EXPECT_FALSE(save->HasUnflushedChanges()) << "the erasure is on disk";
    // The engine is released before the save it uses, and the file is closed before the next start
    // opens it.
    engine.reset();
    save.reset();

    // The next start of the game, on the same file.
    save = SqliteSaveStore::Open(file, nullptr);
    activeStore = save.get();
    // A new process would begin with 0 here, so the language has to come from the file. The device
    // is English and the file says Turkish, which tells the two sources apart.
    Example::DilSeçildi = 0;
    Device("en_GB.UTF-8");
    Open();
    EXPECT_EQ(engine->language().Language(), "Turkish") << "the chosen language stays";
    EXPECT_FALSE(Button("ContinueButton").Interactable());
    Tap("NewGameButton");
    EXPECT_FALSE(Find("NewGamePanel")->ActiveSelf()) << "no saved game to ask about";
    engine.reset();
    save.reset();
    std::filesystem::remove_all(dir);
}

// Both ways to lose a game, starting a new one and deleting the data, are held to the same list of
// what stays and what goes. The seed and the checks are shared so that the two can't drift apart.
TEST_F(MainMenuTest, ThePlayersSettingsAndGallerySurviveANewGameAndDeletedData) {
    const auto seed = [this] {
        store.SetInt("firstEnterTheGame", 1);
        store.SetFloat("FirstEnterTheGameKey", 1);
        store.SetString("LocalizationSetting", "English");
        store.SetFloat(settings::MusicVolume, 0.25f);
        store.SetFloat(settings::EffectsVolume, 0.0f);  // silence is a setting too
        store.SetInt(settings::EndingMet(3), 1);
        store.SetInt(settings::LossMet(1), 1);
        store.SetString("ChronicleDaysKey", "0,50,1,1,1,1");
    };
    const auto kept = [this](const char* how) {
        EXPECT_EQ(store.GetFloat(settings::MusicVolume), 0.25f) << how;
        // The key is checked besides the value because a missing key could also read as 0. The
        // next check makes sure that a stored 0 is taken as silence and not replaced by a default.
        EXPECT_TRUE(store.HasKey(settings::EffectsVolume)) << how;
        EXPECT_EQ(settings::Effects(store), 0.0f) << how;
        EXPECT_EQ(store.GetInt(settings::EndingMet(3)), 1) << how;
        EXPECT_EQ(store.GetInt(settings::LossMet(1)), 1) << how;
        // An ending that was not met before must not appear as met through the erasure.
        EXPECT_FALSE(store.HasKey(settings::EndingMet(1))) << how;
        EXPECT_FALSE(store.HasKey("FirstEnterTheGameKey")) << how << ": the game itself is gone";
        EXPECT_FALSE(store.HasKey("ChronicleDaysKey")) << how << ": and its account";
    };
    seed();
    Open();
    Tap("NewGameButton");
    Tap("NewGameYesButton");
    kept("new game");
    // The store is emptied so that the second half starts from the seed alone and not from what
    // the first half left.
    store.DeleteAll();
    seed();
    Open();
    // Calls the erasure directly, without the panel; the question in front of it has its own test.
    Find("Systems")->GetComponent<MainMenu>()->DeleteData();
    kept("deleted data");
}

TEST_F(MainMenuTest, TheGalleryNamesWhatWasMetAndHidesTheRest) {
    store.SetInt(settings::EndingMet(2), 1);
    store.SetInt(settings::LossMet(3), 1);
    Open();
    EXPECT_FALSE(Find("GalleryPanel")->ActiveSelf());
    Tap("GalleryButton");
    EXPECT_TRUE(Find("GalleryPanel")->ActiveSelf());
    const auto row = [this](const char* name) {
        // The label holds a key, so the row is resolved through the language table before it is
        // compared with the words a player sees.
        return engine->language().Text(Find(name)->GetComponent<TextLabel>()->LocalizationKey());
    };
    EXPECT_EQ(row("GalleryEnding2"), "The Company Town");
    EXPECT_EQ(row("GalleryLoss3"), "The financiers rose");
    for (const char* hidden :
         {"GalleryEnding1", "GalleryEnding3", "GalleryEnding4", "GalleryLoss1", "GalleryLoss2"})
        EXPECT_EQ(row(hidden).find("—"), 0u) << hidden;
    // The total is the four endings and three losses together; one of each was met, hence 2 / 7.
    EXPECT_EQ(Find("GalleryCount")->GetComponent<TextLabel>()->Text(), "2 / 7");
    Tap("GalleryClose");
    EXPECT_FALSE(Find("GalleryPanel")->ActiveSelf());
}

TEST_F(MainMenuTest, AnOpenSlipCoversTheGalleryButton) {
    store.SetInt(settings::EndingMet(1), 1);
    Open();
    const Rect gallery = Find("GalleryButton")->WorldRect();
    // The tap goes through the pointer at a screen position, because clicking the button object
    // directly would pass by whatever lies over it.
    const Vec2 centre{gallery.x + gallery.w / 2, gallery.y + gallery.h / 2};
    PointerInput pointer;
    for (const char* opener : {"AboutButton", "DeleteDataButton"}) {
        Tap(opener);
        pointer.Press(*engine->CurrentScene(), centre);
        pointer.Release(*engine->CurrentScene(), centre);
        EXPECT_FALSE(Find("GalleryPanel")->ActiveSelf()) << opener;
        // Both slips are closed whichever button opened one, so the next round and the final tap
        // start with a clear menu.
        for (const char* slip : {"AçıklamaPanel", "DeletePanel"}) Find(slip)->SetActive(false);
    }
    // With nothing over it, the same tap opens the gallery.
    pointer.Press(*engine->CurrentScene(), centre);
    pointer.Release(*engine->CurrentScene(), centre);
    EXPECT_TRUE(Find("GalleryPanel")->ActiveSelf());
}

TEST_F(MainMenuTest, TheStartUpSceneReachesTheMenuAfterAFifthOfASecond) {
    Open("Loading");
    EXPECT_TRUE(Find("LoadingPanel")->ActiveSelf());
    // Eleven frames are 0.183 s, just short of the 0.2 s wait; the twelfth completes it.
    Frames(11);
    EXPECT_EQ(SceneName(), "Loading");
    Frames(1);
    EXPECT_EQ(SceneName(), "MainMenu");
}

TEST_F(MainMenuTest, TheLinksOpenTheStudiosPagesAndQuitEndsTheGame) {
    Open();
    for (const char* link : {"TikTokButton", "YouTubeButton", "InstagramButton", "XButton",
                             "FacebookButton", "DiscordButton"}) {
        Tap(link);
    }
    const auto& opened = engine->device().OpenedAddresses();
    // The count is asserted before the list is indexed. The addresses stand in the order of the
    // taps, so index 0 belongs to the first button and index 5 to the last.
    ASSERT_EQ(opened.size(), 6u);
    EXPECT_EQ(opened[0], test::ShippedContent().links.tiktok);
    EXPECT_EQ(opened[5], test::ShippedContent().links.discord);
    for (const auto& address : opened) EXPECT_EQ(address.rfind("https://", 0), 0u);
    EXPECT_FALSE(engine->device().QuitRequested());
    Tap("QuitButton");
    EXPECT_TRUE(engine->device().QuitRequested());
}

TEST_F(MainMenuTest, TheDeviceDecidesTheLanguageUntilOneIsChosen) {
    struct Case {
        const char* locale;
        // The language expected for the locale. German has no texts of its own here and falls back
        // to English.
        const char* language;
    };
    for (const Case c : {Case{"tr_TR.UTF-8", "Turkish"}, Case{"de_DE.UTF-8", "English"}}) {
        // The stored language and the static are both reset, or the first case would decide the
        // second.
        store.DeleteAll();
        Example::DilSeçildi = 0;
        Device(c.locale);
        Open();
        EXPECT_EQ(engine->language().Language(), c.language) << c.locale;
        EXPECT_EQ(store.GetString("LocalizationSetting"), c.language);
        // A language taken from the device is saved but not marked as chosen, so a later start may
        // still follow the device.
        EXPECT_FALSE(store.HasKey("dilSeçildi"));
        EXPECT_TRUE(engine->log().Contains(c.language)) << "the language goes to the log";
    }
    Device("tr_TR.UTF-8");
    Open();
    Tap("EnglishButton");
    EXPECT_EQ(engine->language().Language(), "English");
    EXPECT_EQ(Find("NewGameButtonText")->GetComponent<TextLabel>()->Text(), "New game");
    // With the static back at 0, the next start has nothing but the store to tell it that English
    // was picked.
    Example::DilSeçildi = 0;  // a new process, on the same Turkish device
    Open();
    EXPECT_EQ(engine->language().Language(), "English") << "a choice outlives the restart";
}

TEST_F(MainMenuTest, StartingAGameFixesTheLanguageTheDeviceGave) {
    Device("tr_TR.UTF-8");
    Open();
    // Starting a game stores the mark that the language is settled, though no language button was
    // tapped. The English device set below therefore no longer has a say, and Turkish stays.
    Tap("NewGameButton");
    Example::DilSeçildi = 0;
    Device("en_US.UTF-8");
    Open();
    EXPECT_EQ(engine->language().Language(), "Turkish");
}

}  // namespace
}  // namespace hope
