#include "backend/sdl/Application.h"

#include <csignal>
#include <cstdio>
#include <random>

#include "platform/Engine.h"
#include "platform/LaunchOptions.h"
#include "platform/ScriptRunner.h"
#include "platform/SqliteSaveStore.h"
#include "scenes/Content.h"
#include "scenes/SceneRegistry.h"

namespace hope {

namespace {

volatile std::sig_atomic_t gStopSignal = 0;

void OnStopSignal(int signal) { gStopSignal = signal; }

void InstallSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// The language until the language selection decides: the stored choice, else the device's.
void ApplyLanguage(Engine& engine, const std::string& requested) {
    SaveStore& store = engine.store();
    if (!requested.empty()) {
        // As the language control stores a choice.
        store.SetString("LocalizationSetting", requested);
        store.SetInt("dilSeçildi", 1);
    }
    std::string language = store.GetString("LocalizationSetting");
    if (language.empty()) language = engine.device().SystemLanguage();
    engine.language().SetLanguage(language);
}

}  // namespace

int RunApplication(int argc, char** argv) {
    LaunchOptions options;
    std::string error;
    if (!LaunchOptions::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "hope-colony: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(LaunchOptions::Usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("hope-colony %s\n", HOPE_VERSION);
        return 0;
    }

    const auto contentDir =
        options.contentDir.empty() ? Content::DefaultDir(argv[0]) : options.contentDir;
    ContentErrors contentErrors;
    const Content content = Content::Load(contentDir, contentErrors);
    if (!contentErrors.Empty()) {
        std::fputs(contentErrors.Joined().c_str(), stderr);
        std::fprintf(stderr, "hope-colony: %zu content error(s); the game does not start.\n",
                     contentErrors.Count());
        return 1;
    }
    if (options.checkContent) {
        std::printf("Content in %s: no errors.\n", contentDir.c_str());
        return 0;
    }
    if (options.headless && options.script.empty()) {
        std::fprintf(stderr, "hope-colony: --headless needs --script FILE\n");
        return 2;
    }

    InstallSignalHandlers();
    Log startupLog;
    const auto savePath = options.savePath.empty() ? DefaultSavePath() : options.savePath;
    auto store = SqliteSaveStore::Open(savePath, [&](const std::string& w) { startupLog.Warning(w); });

    const std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    Engine engine(*store, seed);
    engine.device().SetHeadless(options.headless);
    engine.language().Load(content.texts);
    ApplyLanguage(engine, options.language);
    RegisterScenes(engine.loader(), content);

    const std::string first = options.scene.empty() ? kStartScene : options.scene;
    if (!engine.loader().Has(first)) {
        std::fprintf(stderr, "hope-colony: there is no scene named \"%s\"\n", first.c_str());
        return 2;
    }

    int status = 0;
    if (options.headless) {
        engine.LoadScene(first);
        ScriptRunner runner(engine);
        runner.SetStopCheck([] { return gStopSignal != 0; });
        status = runner.RunFile(options.script);
    } else {
        std::fprintf(stderr, "hope-colony: the window front end is not built yet; use --headless\n");
        status = 2;
    }
    // What the last frames set is kept even when the run ended by a signal.
    if (!store->Flush()) engine.log().Warning("The game could not be saved to " + savePath.string());
    return status;
}

}  // namespace hope
