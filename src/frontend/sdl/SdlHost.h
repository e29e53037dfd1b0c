#pragma once

#include <memory>

#include "boot/LaunchHost.h"
#include "frontend/sdl/DesktopDevice.h"
#include "frontend/sdl/FontLocator.h"
#include "frontend/sdl/PointerInput.h"

namespace hope {

class MixerAudioOutput;
class OffscreenCapture;
class SdlSession;

// The desktop's side of a run: SDL's window and sound, started only for a window; pictures
// drawn offscreen, SDL started for them on the first one; the checker's decoders. A
// simulated game or a check starts none of SDL's video or sound.
class SdlHost final : public LaunchHost {
  public:
    SdlHost();
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    Device& device() override { return device_; }
    bool OpenOutputs(const std::filesystem::path& contentDir, std::string& why) override;
    AudioOutput* Audio() override;
    void EngineMade(Engine& engine) override;

    void CheckAssets(const Content& content, ContentErrors& errors) override;
    bool PrepareWindow(std::string& why) override;
    void ShowAlreadyRunning(const std::string& language) override;
    bool SavePicture(Engine& engine, const std::filesystem::path& contentDir,
                     const LaunchOptions& options, const std::string& file,
                     std::string& why) override;
    void FitScript(ScriptRunner& runner) override;
    int RunWindow(Engine& engine, const std::filesystem::path& contentDir,
                  const LaunchOptions& options, const char* argv0,
                  const std::function<bool()>& stop) override;
    void EndRun() override;

  private:
    bool windowed_ = false;
    FontFiles fonts_;
    // SDL outlives the sound and the window; the sound outlives the engine that plays it
    // (the host outlives the start that made the engine).
    std::unique_ptr<SdlSession> session_;
    std::unique_ptr<MixerAudioOutput> audio_;
    DesktopDevice device_;
    // Pictures without a window: made on first use, so a script that takes none needs
    // neither a font nor SDL.
    std::unique_ptr<OffscreenCapture> capture_;
    PointerInput finger_;  // a script's
};

}  // namespace hope
