#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "boot/BootHost.h"
#include "boot/GameBoot.h"
#include "colony/SaveKeys.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/SaveStore.h"
#include "platform/Scene.h"
#include "platform/SqliteSaveStore.h"
#include "support/FreshDir.h"

namespace hope {
namespace {

namespace fs = std::filesystem;

// A place to start the game in that writes down what the start asked of it, and can refuse
// to open its outputs as a window without a screen would.
class RecordingHost final : public BootHost {
  public:
    Device& device() override { return device_; }
    std::unique_ptr<SaveStore> Store(std::unique_ptr<SqliteSaveStore> opened) override {
        asked.push_back("store");
        return opened;
    }
    bool OpenOutputs(const fs::path& contentDir, std::string& why) override {
        asked.push_back("outputs of " + contentDir.filename().string());
        if (!outputsOpen) why = "no screen here";
        return outputsOpen;
    }
    void EngineMade(Engine& engine) override {
        asked.push_back(engine.CurrentScene() == nullptr ? "engine" : "engine with a scene");
    }
    bool BeforeFirstScene(Engine& engine, std::string&) override {
        asked.push_back(engine.loader().Has("Game") && engine.CurrentScene() == nullptr
                            ? "scenes known, none shown"
                            : "a scene already shown");
        return true;
    }

    bool outputsOpen = true;
    std::vector<std::string> asked;

  private:
    Device device_;
};

class GameBootTest : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = test::FreshDir("boot"); }
    void TearDown() override { fs::remove_all(dir_); }

    BootSettings Settings() const {
        BootSettings settings;
        settings.savePath = dir_ / "save.db";
        settings.seed = 4;
        settings.headless = true;
        settings.echoMessages = false;
        return settings;
    }
    // A boot with the game's own content read.
    static void Load(GameBoot& boot) {
        ContentErrors errors;
        ASSERT_TRUE(boot.LoadContent(HOPE_SOURCE_CONTENT_DIR, errors)) << errors.Joined();
    }

    fs::path dir_;
};

TEST_F(GameBootTest, AStartOpensTheSaveThenTheOutputsThenShowsTheFirstSceneInTheLanguageAsked) {
    const BootSettings settings = [this] {
        BootSettings s = Settings();
        s.language = "English";
        s.firstScene = "MainMenu";
        return s;
    }();
    {
        RecordingHost host;
        GameBoot boot(host);
        Load(boot);
        std::string why;
        ASSERT_EQ(boot.Start(settings, why), GameBoot::Outcome::Started) << why;

        EXPECT_EQ(host.asked, (std::vector<std::string>{"store", "outputs of content", "engine",
                                                        "scenes known, none shown"}));
        ASSERT_NE(boot.engine().CurrentScene(), nullptr);
        EXPECT_EQ(boot.engine().CurrentScene()->Name(), "MainMenu");
        EXPECT_EQ(boot.store().GetString(keys::LocalizationSetting), "English");
        boot.store().SetInt("DayKey", 12);
        boot.Save();
    }
    // What the run set is on disk once it ends, for the next start to find.
    const auto next = SqliteSaveStore::Open(settings.savePath, [](const std::string&) {});
    EXPECT_EQ(next->GetInt("DayKey", 0), 12);
    EXPECT_EQ(next->GetString(keys::LocalizationSetting), "English");
}

// Each way a start stops short: nothing is shown, and what comes after the stop is not
// asked of the host.
TEST_F(GameBootTest, AStartThatCannotGoOnShowsNothingAndAsksNoMoreOfTheHost) {
    struct Case {
        const char* what;
        bool outputsOpen;
        std::string firstScene;
        GameBoot::Outcome outcome;
        std::string why;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {"the outputs would not open",
         false,
         "",
         GameBoot::Outcome::Failed,
         "no screen here",
         {"store", "outputs of content"}},
        {"no such scene",
         true,
         "Nowhere",
         GameBoot::Outcome::NoSuchScene,
         "Nowhere",
         {"store", "outputs of content", "engine"}},
    };
    for (const Case& c : cases) {
        RecordingHost host;
        host.outputsOpen = c.outputsOpen;
        GameBoot boot(host);
        Load(boot);
        BootSettings settings = Settings();
        settings.firstScene = c.firstScene;
        std::string why;
        EXPECT_EQ(boot.Start(settings, why), c.outcome) << c.what;
        EXPECT_EQ(why, c.why) << c.what;
        EXPECT_EQ(host.asked, c.asked) << c.what;
    }
}

// A second copy started on a save the first has open stops before its window and its
// sound would open: the player sees the first copy, and only a notice of the second.
TEST_F(GameBootTest, ASecondCopyOnASaveOpensNoOutputs) {
    const auto first = SqliteSaveStore::Open(dir_ / "save.db", [](const std::string&) {});
    RecordingHost host;
    GameBoot boot(host);
    Load(boot);
    std::string why;
    EXPECT_EQ(boot.Start(Settings(), why), GameBoot::Outcome::SaveInUse);
    EXPECT_EQ(host.asked, std::vector<std::string>{"store"});
}

}  // namespace
}  // namespace hope
