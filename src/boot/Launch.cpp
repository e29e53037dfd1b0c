#include "boot/Launch.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "boot/GameBoot.h"
#include "boot/LaunchHost.h"
#include "content/Content.h"
#include "platform/CacheFiles.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/LaunchOptions.h"
#include "platform/OneLine.h"
#include "platform/ScriptRunner.h"
#include "simulation/SimulationCommand.h"

namespace hope {

namespace {

volatile std::sig_atomic_t gStopSignal = 0;
// Set while the run does work that cannot look at the flag (drawing a picture, which a
// large SVG makes long): a signal then ends the process at once. What was set is on disk by
// then, and SQLite keeps the file whole whenever the process dies.
volatile std::sig_atomic_t gEndAtOnce = 0;

void OnStopSignal(int signal) {
    gStopSignal = signal;
    if (gEndAtOnce != 0) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
}

// Runs work that does not look at the stop flag so that a signal ends it.
template <typename Work>
auto EndableAtOnce(Engine& engine, Work work) {
    engine.FlushStore();
    gEndAtOnce = 1;
    if (gStopSignal != 0) OnStopSignal(gStopSignal);
    auto result = work();
    gEndAtOnce = 0;
    return result;
}

void InstallSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool Stopped() {
    return gStopSignal != 0;
}

// The content read, and checked as --check-content asks: the exit status when that ends
// the run (the check done, or errors reported), else -1.
int CheckOrLoadContent(const LaunchOptions& options, GameBoot& boot,
                       const std::filesystem::path& contentDir, LaunchHost& host) {
    ContentErrors errors;
    // A check reads every file afresh; a game starts from the checked content kept last
    // time, when it is still the content on disk.
    const auto cacheDir = options.checkContent ? std::filesystem::path{} : DefaultCacheDir();
    boot.LoadContent(contentDir, errors, cacheDir, cacheDir.empty() ? cacheDir : SeedCacheDir());
    // The pictures and sounds of every scene are checked only when asked for: it builds
    // every scene and decodes every file, which a start of the game need not wait for.
    if (options.checkContent && errors.Empty()) host.CheckAssets(boot.content(), errors);
    if (!errors.Empty()) {
        std::fputs(errors.Joined().c_str(), stderr);
        std::fprintf(stderr, "hope-colony: %zu content error(s); the game does not start.\n",
                     errors.Count());
        return 1;
    }
    if (options.checkContent) {
        std::printf("Content in %s: no errors.\n", contentDir.c_str());
        return 0;
    }
    return -1;
}

}  // namespace

int Launch(int argc, char** argv, LaunchHost& host, void (*beforeGame)()) {
    LaunchOptions options;
    std::string error;
    if (!LaunchOptions::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "hope-colony: %s\n", EscapedForOneLine(error).c_str());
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
    if (options.simulateGames > 0 && !options.checkContent) {
        return RunSimulationCommand(options, argv[0]);
    }
    if (beforeGame != nullptr) beforeGame();
    // Asked for a check as well, the games are not played, but their strategy must exist.
    Strategy strategy;
    if (options.simulateGames > 0 && !ChosenStrategy(options, strategy)) return 2;

    const auto contentDir =
        options.contentDir.empty() ? Content::DefaultDir(argv[0]) : options.contentDir;
    GameBoot boot(host);
    if (const int status = CheckOrLoadContent(options, boot, contentDir, host); status >= 0) {
        return status;
    }
    if (options.headless && options.script.empty()) {
        std::fprintf(stderr, "hope-colony: --headless needs --script FILE\n");
        return 2;
    }

    const bool screenshotOnly = !options.screenshot.empty() && !options.headless;
    const bool windowed = !options.headless && options.screenshot.empty();
    if (windowed && !host.PrepareWindow(error)) {
        std::fprintf(stderr, "hope-colony: %s\n", error.c_str());
        return 1;
    }

    InstallSignalHandlers();
    BootSettings settings;
    settings.savePath = options.savePath.empty() ? DefaultSavePath() : options.savePath;
    settings.logPath = DefaultLogPath();
    settings.seed = options.seed ? *options.seed : std::random_device{}();
    settings.language = options.language;
    settings.firstScene = options.scene;
    settings.headless = options.headless;
    settings.echoMessages = options.verbose;
    switch (boot.Start(settings, error)) {
        case GameBoot::Outcome::Started:
            break;
        case GameBoot::Outcome::SaveInUse:
            std::fprintf(stderr,
                         "hope-colony: the game is already running: its save %s is in use by "
                         "another copy\n",
                         settings.savePath.c_str());
            // The saved language choice is in the save, which stays unread: the one asked
            // for on the command line, else the device's, as a first start would choose.
            if (windowed) {
                host.ShowAlreadyRunning(options.language.empty() ? Device().SystemLanguage()
                                                                 : options.language);
            }
            return 1;
        case GameBoot::Outcome::NoSuchScene:
            std::fprintf(stderr, "hope-colony: there is no scene named \"%s\"\n",
                         EscapedForOneLine(error).c_str());
            return 2;
        case GameBoot::Outcome::Failed:
            std::fprintf(stderr, "hope-colony: %s\n", error.c_str());
            return 1;
    }

    Engine& engine = boot.engine();
    int status = 0;
    auto savePicture = [&](const std::string& file, std::string& why) {
        return EndableAtOnce(
            engine, [&] { return host.SavePicture(engine, contentDir, options, file, why); });
    };
    if (options.headless) {
        ScriptRunner runner(engine);
        runner.SetStopCheck(Stopped);
        runner.SetScreenshot(savePicture);
        host.FitScript(runner);
        status = runner.RunFile(options.script);
        // With --screenshot too: the scene as the script left it.
        if (status == 0 && !options.screenshot.empty() && !savePicture(options.screenshot, error)) {
            std::fprintf(stderr, "hope-colony: %s\n", error.c_str());
            status = 1;
        }
    } else if (screenshotOnly) {
        // The game half a second after its first scene started: 30 frames of 1/60 s, enough
        // for routines to start and first fades to end. A scene that hands over sooner (the
        // loading screen does) shows the scene it handed over to.
        constexpr int kSettleFrames = 30;
        for (int i = 0; i < kSettleFrames && gStopSignal == 0; ++i) {
            engine.Frame(ScriptRunner::kFrameTime);
        }
        if (gStopSignal == 0 && !savePicture(options.screenshot, error)) {
            std::fprintf(stderr, "hope-colony: %s\n", error.c_str());
            status = 1;
        }
        if (gStopSignal == 0) {
            // The picture is written and the run is over: the save is kept and closed, and
            // the rest (every texture, the scene, SDL) goes with the process, all at once,
            // rather than piece by piece.
            boot.CloseSave();
            std::fflush(nullptr);
            std::_Exit(status);
        }
    } else {
        status = host.RunWindow(engine, contentDir, options, argv[0], Stopped);
    }
    // What the last frames set is kept even when the run ended by a signal or the window
    // was closed.
    boot.Save();
    host.EndRun();
    // A run a signal ended did not do all it was asked, and says so as the shell expects.
    if (gStopSignal != 0 && status == 0) status = 128 + gStopSignal;
    return status;
}

}  // namespace hope
