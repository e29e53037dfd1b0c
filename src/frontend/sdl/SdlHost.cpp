/*
 * Carries the desktop's side of a launch, building up the window's state in steps. PrepareWindow
 * checks for a display and finds the fonts, OpenOutputs then starts SDL and creates the sound,
 * EngineMade opens that sound with the engine's log, and RunWindow hands the fonts to the window.
 * Without a successful PrepareWindow, OpenOutputs succeeds without starting anything and Audio
 * gives null. Pictures take a separate path, through a capture kept from the first one until
 * EndRun.
 */
#include "frontend/sdl/SdlHost.h"

#include <csignal>
#include <cstdlib>
#include <system_error>

#include "frontend/sdl/AlreadyRunningNotice.h"
#include "frontend/sdl/AssetCheck.h"
#include "frontend/sdl/GameWindow.h"
#include "frontend/sdl/MixerAudioOutput.h"
#include "frontend/sdl/OffscreenCapture.h"
#include "frontend/sdl/SdlSession.h"
#include "platform/Engine.h"
#include "platform/LaunchOptions.h"
#include "platform/ScriptRunner.h"

namespace hope {

namespace {

// Whether a window can be opened at all. Only a desktop Unix says so through its
// environment; everywhere else SDL finds the screen itself.
bool HasDisplay() {
#if defined(__unix__) && !defined(__ANDROID__) && !defined(__APPLE__)
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        // One variable is enough, but one set to an empty string counts as unset.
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
    // Where the link cannot be read, the path the program was called by stands in, made absolute
    // against the current directory.
    if (ec && argv0 != nullptr) exe = std::filesystem::absolute(argv0, ec);
    const auto installed = exe.parent_path() / HOPE_RELATIVE_DATA_ROOT / "icons" / "hicolor" /
                           "scalable" / "apps" / (std::string(HOPE_APP_ID) + ".svg");
    if (std::filesystem::is_regular_file(installed, ec)) return installed;
    return HOPE_SOURCE_ICON;
}

}  // namespace

SdlHost::SdlHost() = default;

SdlHost::~SdlHost() = default;

void SdlHost::EndRun() {
    // The capture holds to the log and picture size it was opened with, so the next SavePicture
    // opens a new one.
    capture_.reset();
}

bool SdlHost::PrepareWindow(std::string& why) {
    if (!HasDisplay()) {
        why =
            "there is no display to open the game window on; to see the game anyway, take a "
            "picture of it: hope-colony --screenshot shot.png";
        return false;
    }
    if (!FontLocator::Find(fonts_, why)) return false;
    // Set only once both checks have passed, since OpenOutputs goes by it.
    windowed_ = true;
    return true;
}

bool SdlHost::OpenOutputs(const std::filesystem::path& contentDir, std::string& why) {
    if (!windowed_) return true;
    // In the window SDL turns SIGINT and SIGTERM into a quit event, which wakes the loop at
    // once; our own flag would wait for the loop's next look. SDL installs its handlers
    // only where none is set.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    session_ = std::make_unique<SdlSession>(SdlSession::Mode::Window);
    if (!session_->Ok()) {
        why = session_->Error();
        return false;
    }
    audio_ = std::make_unique<MixerAudioOutput>(contentDir);
    return true;
}

AudioOutput* SdlHost::Audio() {
    return audio_.get();
}

void SdlHost::EngineMade(Engine& engine) {
    if (audio_) audio_->Open(engine.log());
}

void SdlHost::CheckAssets(const Content& content, ContentErrors& errors) {
    // The qualifier picks the free function; the bare name would find this method and call itself
    // without end.
    hope::CheckAssets(content, errors);
    CheckScreens(content, errors);
}

void SdlHost::ShowAlreadyRunning(const std::string& language) {
    AlreadyRunningNotice::Show(language);
}

bool SdlHost::SavePicture(Engine& engine, const std::filesystem::path& contentDir,
                          const LaunchOptions& options, const std::string& file, std::string& why) {
    // The size counts only when the capture is opened: later pictures before EndRun keep the first
    // one's width and height.
    if (!capture_) {
        capture_ = OffscreenCapture::Open(contentDir, engine.log(), why, options.pictureWidth,
                                          options.pictureHeight);
    }
    if (!capture_) return false;
    capture_->Render(engine.CurrentScene());
    return capture_->SavePng(file, why);
}

void SdlHost::FitScript(ScriptRunner& runner) {
    runner.SetTap(PointerInput::Tap);
    // Press, move, release and cancel share finger_, so a drag carries over from one call to the
    // next. They capture this host, which must outlive the runner's use of them.
    runner.SetFinger({PointerInput::DragStart,
                      [this](Scene& scene, Vec2 at) { finger_.Press(scene, at); },
                      [this](Scene& scene, Vec2 at) { finger_.Move(scene, at); },
                      [this](Scene& scene, Vec2 at) { finger_.Release(scene, at); },
                      [this] { finger_.Cancel(nullptr); }});
}

int SdlHost::RunWindow(Engine& engine, const std::filesystem::path& contentDir,
                       const LaunchOptions& options, const char* argv0,
                       const std::function<bool()>& stop) {
    GameWindow window(engine, fonts_, contentDir);
    window.SetTestKeys(options.testKeys);
    // A missing icon is only logged and the game goes on; a window that failed to open ends the
    // run below with status 1.
    if (window.Ok() && !window.SetIcon(IconFile(argv0))) {
        engine.log().Message("The window has no icon: " + IconFile(argv0).string());
    }
    if (!window.Ok()) {
        std::fprintf(stderr, "hope-colony: %s\n", window.Error().c_str());
        return 1;
    }
    window.Run(stop);
    return 0;
}

}  // namespace hope
