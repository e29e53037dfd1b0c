#include "backend/sdl/Application.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <random>

#include "backend/sdl/AlreadyRunningNotice.h"
#include "backend/sdl/AssetCheck.h"
#include "backend/sdl/DesktopDevice.h"
#include "backend/sdl/FontLocator.h"
#include "backend/sdl/GameWindow.h"
#include "backend/sdl/MixerAudioOutput.h"
#include "backend/sdl/OffscreenCapture.h"
#include "backend/sdl/PointerInput.h"
#include "backend/sdl/SdlSession.h"
#include "content/Content.h"
#include "content/ContentCache.h"
#include "frontend/Example.h"
#include "platform/CacheFiles.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/LaunchOptions.h"
#include "platform/LogFile.h"
#include "platform/OneLine.h"
#include "platform/ScriptRunner.h"
#include "platform/SqliteSaveStore.h"
#include "scenes/SceneRegistry.h"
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

// The language before the first scene, as the language selection decides it; --lang is a
// choice, as a language control makes it.
void ApplyLanguage(Engine& engine, const std::string& requested) {
    if (!requested.empty()) {
        Example::Choose(engine.services(), requested);
    } else {
        Example::Decide(engine.services(), false);
    }
}

// Whether a window can be opened at all. Only a desktop Unix says so through its
// environment; everywhere else SDL finds the screen itself.
bool HasDisplay() {
#if defined(__unix__) && !defined(__ANDROID__) && !defined(__APPLE__)
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') return true;
    }
    return false;
#else
    return true;
#endif
}

// The game's icon as installed beside the game's data, else the one of the source tree.
std::filesystem::path IconFile(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec && argv0 != nullptr) exe = std::filesystem::absolute(argv0, ec);
    const auto installed = exe.parent_path() / HOPE_RELATIVE_DATA_ROOT / "icons" / "hicolor" /
                           "scalable" / "apps" / (std::string(HOPE_APP_ID) + ".svg");
    if (std::filesystem::is_regular_file(installed, ec)) return installed;
    return HOPE_SOURCE_ICON;
}

}  // namespace

int RunApplication(int argc, char** argv) {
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
    // Asked for a check as well, the games are not played, but their strategy must exist.
    Strategy strategy;
    if (options.simulateGames > 0 && !ChosenStrategy(options, strategy)) return 2;

    const auto contentDir =
        options.contentDir.empty() ? Content::DefaultDir(argv[0]) : options.contentDir;
    ContentErrors contentErrors;
    // A check reads every file afresh; a game starts from the checked content kept last
    // time, when it is still the content on disk.
    const auto cacheDir = options.checkContent ? std::filesystem::path{} : DefaultCacheDir();
    const Content content = ContentCache::Load(contentDir, contentErrors, cacheDir,
                                               cacheDir.empty() ? cacheDir : SeedCacheDir());
    // The pictures and sounds of every scene are checked only when asked for: it builds
    // every scene and decodes every file, which a start of the game need not wait for.
    if (options.checkContent && contentErrors.Empty()) {
        CheckAssets(content, contentErrors);
        CheckScreens(content, contentErrors);
    }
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

    const bool screenshotOnly = !options.screenshot.empty() && !options.headless;
    const bool windowed = !options.headless && options.screenshot.empty();
    FontFiles fonts;
    if (windowed) {
        if (!HasDisplay()) {
            std::fprintf(stderr,
                         "hope-colony: there is no display to open the game window on; to see "
                         "the game anyway, take a picture of it: hope-colony --screenshot "
                         "shot.png\n");
            return 1;
        }
        if (!FontLocator::Find(fonts, error)) {
            std::fprintf(stderr, "hope-colony: %s\n", error.c_str());
            return 1;
        }
    }

    InstallSignalHandlers();
    // The game's running commentary is for whoever looks into a problem, not for the
    // terminal the game was started from: it goes to a file, and there too with --verbose.
    LogFile logFile(DefaultLogPath());
    {
        // Runs follow each other in the file: each begins with when it started.
        char when[32] = "";
        const std::time_t now = std::time(nullptr);
        std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
        logFile.Write(std::string("-- hope-colony ") + HOPE_VERSION + ", " + when);
    }
    const auto toLogFile = [&logFile](const std::string& line) { logFile.Write(line); };
    Log startupLog;
    startupLog.SetSink(toLogFile);
    const auto savePath = options.savePath.empty() ? DefaultSavePath() : options.savePath;
    auto store =
        SqliteSaveStore::Open(savePath, [&](const std::string& w) { startupLog.Warning(w); });
    if (store->InUseElsewhere()) {
        // Two copies on one save would overwrite each other's days: the second one stops.
        std::fprintf(stderr,
                     "hope-colony: the game is already running: its save %s is in use by "
                     "another copy\n",
                     savePath.c_str());
        // The saved language choice is in the save, which stays unread: the one asked for
        // on the command line, else the device's, as a first start would choose.
        if (windowed) {
            AlreadyRunningNotice::Show(options.language.empty() ? Device().SystemLanguage()
                                                                : options.language);
        }
        return 1;
    }

    // SDL outlives the sound and the window; the sound outlives the engine that plays it.
    std::optional<SdlSession> session;
    std::unique_ptr<MixerAudioOutput> audio;
    if (windowed) {
        // In the window SDL turns SIGINT and SIGTERM into a quit event, which wakes the
        // loop at once; our own flag would wait for the loop's next look. SDL installs its
        // handlers only where none is set.
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        session.emplace(SdlSession::Mode::Window);
        if (!session->Ok()) {
            std::fprintf(stderr, "hope-colony: %s\n", session->Error().c_str());
            return 1;
        }
        audio = std::make_unique<MixerAudioOutput>(contentDir);
    }

    const std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    DesktopDevice device;
    Engine engine(*store, seed, audio.get(), &device);
    engine.log().SetSink(toLogFile);
    engine.log().SetEchoMessages(options.verbose);
    if (audio) audio->Open(engine.log());
    engine.device().SetHeadless(options.headless);
    engine.ReportOpening(*store);
    engine.language().Load(content.texts);
    ApplyLanguage(engine, options.language);
    RegisterScenes(engine.loader(), content);

    const std::string first = options.scene.empty() ? kStartScene : options.scene;
    if (!engine.loader().Has(first)) {
        std::fprintf(stderr, "hope-colony: there is no scene named \"%s\"\n",
                     EscapedForOneLine(first).c_str());
        return 2;
    }

    int status = 0;
    // Pictures without a window: made on first use, so a script that takes none needs
    // neither a font nor SDL.
    std::unique_ptr<OffscreenCapture> capture;
    auto savePicture = [&](const std::string& file, std::string& why) {
        return EndableAtOnce(engine, [&] {
            if (!capture)
                capture = OffscreenCapture::Open(contentDir, engine.log(), why,
                                                 options.pictureWidth, options.pictureHeight);
            if (!capture) return false;
            capture->Render(engine.CurrentScene());
            return capture->SavePng(file, why);
        });
    };
    engine.LoadScene(first);
    if (options.headless) {
        PointerInput finger;
        ScriptRunner runner(engine);
        runner.SetStopCheck([] { return gStopSignal != 0; });
        runner.SetScreenshot(savePicture);
        runner.SetTap(PointerInput::Tap);
        runner.SetFinger({PointerInput::DragStart,
                          [&finger](Scene& scene, Vec2 at) { finger.Press(scene, at); },
                          [&finger](Scene& scene, Vec2 at) { finger.Move(scene, at); },
                          [&finger](Scene& scene, Vec2 at) { finger.Release(scene, at); },
                          [&finger] { finger.Cancel(nullptr); }});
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
            if (store->CanSave() && !store->Flush()) {
                engine.log().Warning("The game could not be saved to " + savePath.string());
            }
            store.reset();
            std::fflush(nullptr);
            std::_Exit(status);
        }
    } else {
        GameWindow window(engine, fonts, contentDir);
        window.SetTestKeys(options.testKeys);
        if (window.Ok() && !window.SetIcon(IconFile(argv[0]))) {
            engine.log().Message("The window has no icon: " + IconFile(argv[0]).string());
        }
        if (!window.Ok()) {
            std::fprintf(stderr, "hope-colony: %s\n", window.Error().c_str());
            status = 1;
        } else {
            window.Run([] { return gStopSignal != 0; });
        }
    }
    // What the last frames set is kept even when the run ended by a signal or the window
    // was closed.
    if (store->CanSave() && !store->Flush()) {
        engine.log().Warning("The game could not be saved to " + savePath.string());
    }
    // A run a signal ended did not do all it was asked, and says so as the shell expects.
    if (gStopSignal != 0 && status == 0) status = 128 + gStopSignal;
    return status;
}

}  // namespace hope
