#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "boot/BootHost.h"

namespace hope {

class ContentErrors;
class Engine;
class ScriptRunner;
struct Content;
struct LaunchOptions;

// What a run from the command line needs of the place it shows in, beyond the start:
// the checker's decoders, pictures drawn without a window, a script's finger, the window.
// Nothing here starts a window's libraries or sound before the run asks for a window.
class LaunchHost : public BootHost {
  public:
    // What --check-content adds to reading the content: every picture, sound and screen
    // checked with the decoders and the font the game shows them with.
    virtual void CheckAssets(const Content& content, ContentErrors& errors) = 0;
    // The run opens a window: whether one can be had (a display, a font to write with).
    // False, with why, and the run ends before the save is opened.
    virtual bool PrepareWindow(std::string& why) = 0;
    // Another copy has the save open; where there is a screen, the player is told there.
    virtual void ShowAlreadyRunning(const std::string& language) = 0;
    // The scene in play drawn into a PNG file, as a window of the asked size would show
    // it (0: the logical screen's). False, with why.
    virtual bool SavePicture(Engine& engine, const std::filesystem::path& contentDir,
                             const LaunchOptions& options, const std::string& file,
                             std::string& why) = 0;
    // A script's taps and drags land as a finger's would.
    virtual void FitScript(ScriptRunner& runner) = 0;
    // The game in a window until it closes or stop() says so; the exit status.
    virtual int RunWindow(Engine& engine, const std::filesystem::path& contentDir,
                          const LaunchOptions& options, const char* argv0,
                          const std::function<bool()>& stop) = 0;
    // The run is over and the engine is about to go: what was made for it on the engine's
    // log (the pictures' renderer) goes first.
    virtual void EndRun() {}
};

}  // namespace hope
