#include "boot/GameBoot.h"

#include <ctime>

#include "boot/BootHost.h"
#include "content/ContentCache.h"
#include "game/menus/Example.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/LogFile.h"
#include "platform/SqliteSaveStore.h"
#include "scenes/SceneRegistry.h"

namespace hope {

namespace {

// The language before the first scene, as the language selection decides it; a language
// asked for is a choice, as a language control makes it.
void ApplyLanguage(Engine& engine, const std::string& requested) {
    if (!requested.empty()) {
        Example::Choose(engine.services(), requested);
    } else {
        Example::Decide(engine.services(), false);
    }
}

}  // namespace

GameBoot::GameBoot(BootHost& host) : host_(host) {}

// The engine goes before the store it plays on; the host's sound outlives both.
GameBoot::~GameBoot() {
    engine_.reset();
    store_.reset();
}

bool GameBoot::LoadContent(const std::filesystem::path& dir, ContentErrors& errors,
                           const std::filesystem::path& cacheDir,
                           const std::filesystem::path& seedDir) {
    contentDir_ = dir;
    const std::size_t before = errors.Count();
    content_ = ContentCache::Load(dir, errors, cacheDir, seedDir);
    return errors.Count() == before;
}

GameBoot::Outcome GameBoot::Start(const BootSettings& settings, std::string& why) {
    savePath_ = settings.savePath;
    if (!settings.logPath.empty()) {
        // The game's running commentary is for whoever looks into a problem, not for the
        // terminal the game was started from. Runs follow each other in the file: each
        // begins with when it started.
        logFile_ = std::make_unique<LogFile>(settings.logPath);
        char when[32] = "";
        const std::time_t now = std::time(nullptr);
        std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
        logFile_->Write(std::string("-- hope-colony ") + HOPE_VERSION + ", " + when);
        sink_ = [file = logFile_.get()](const std::string& line) { file->Write(line); };
        startupLog_.SetSink(sink_);
    }
    auto opened = SqliteSaveStore::Open(settings.savePath,
                                        [this](const std::string& w) { startupLog_.Warning(w); });
    SqliteSaveStore& file = *opened;
    store_ = host_.Store(std::move(opened));
    // Two copies on one save would overwrite each other's days: the second one stops.
    if (settings.oneCopyPerSave && file.InUseElsewhere()) return Outcome::SaveInUse;
    if (!host_.OpenOutputs(contentDir_, why)) return Outcome::Failed;

    engine_ = std::make_unique<Engine>(*store_, settings.seed, host_.Audio(), &host_.device());
    Engine& engine = *engine_;
    if (sink_) engine.log().SetSink(sink_);
    engine.log().SetEchoMessages(settings.echoMessages);
    host_.EngineMade(engine);
    engine.device().SetHeadless(settings.headless);
    engine.ReportOpening(file);
    engine.language().Load(content_.texts);
    ApplyLanguage(engine, settings.language);
    RegisterScenes(engine.loader(), content_);

    const std::string first = settings.firstScene.empty() ? kStartScene : settings.firstScene;
    if (!engine.loader().Has(first)) {
        why = first;
        return Outcome::NoSuchScene;
    }
    if (!host_.BeforeFirstScene(engine, why)) return Outcome::Failed;
    engine.LoadScene(first);
    return Outcome::Started;
}

void GameBoot::Save() {
    if (store_ && store_->CanSave() && !store_->Flush()) {
        engine_->log().Warning("The game could not be saved to " + savePath_.string());
    }
}

void GameBoot::CloseSave() {
    Save();
    store_.reset();
}

}  // namespace hope
