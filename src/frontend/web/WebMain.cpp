// The game on a web page. The page (page/boot.js) has loaded the saved game from
// IndexedDB into /save before main() runs; main() sets the game up, hands the loop to the
// browser and returns, and the page talks to the game through the hope_web_* functions.

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "boot/BootHost.h"
#include "boot/GameBoot.h"
#include "colony/SaveKeys.h"
#include "frontend/sdl/FontLocator.h"
#include "frontend/sdl/MixerAudioOutput.h"
#include "frontend/sdl/SdlSession.h"
#include "frontend/web/SyncedSaveStore.h"
#include "frontend/web/WebDevice.h"
#include "frontend/web/WebWindow.h"
#include "platform/Engine.h"
#include "platform/SqliteSaveStore.h"

namespace hope {
namespace {

constexpr const char* kContentDir = "/content";
constexpr const char* kSavePath = "/save/save.db";

// The page's side of the start: the save kept in step with the browser's storage, the
// canvas's window and the sound.
class WebHost final : public BootHost {
  public:
    // The window's fonts, looked for once the content is read. False, with why.
    bool FindFonts(std::string& why) { return FontLocator::Find(fonts_, why); }

    Device& device() override { return device_; }
    std::unique_ptr<SaveStore> Store(std::unique_ptr<SqliteSaveStore> opened) override {
        auto store = std::make_unique<SyncedSaveStore>(std::move(opened));
        synced_ = store.get();
        return store;
    }
    bool OpenOutputs(const std::filesystem::path& contentDir, std::string& why) override {
        session_.emplace(SdlSession::Mode::Window);
        if (!session_->Ok()) {
            why = session_->Error();
            return false;
        }
        // The browser lets sound start only after the first tap; until then the mixer
        // plays into a suspended audio context, which the first tap resumes.
        audio_ = std::make_unique<MixerAudioOutput>(contentDir);
        return true;
    }
    AudioOutput* Audio() override { return audio_.get(); }
    void EngineMade(Engine& engine) override { audio_->Open(engine.log()); }
    bool BeforeFirstScene(Engine& engine, std::string& why) override {
        window_ = std::make_unique<WebWindow>(engine, fonts_, kContentDir);
        if (!window_->Ok()) {
            why = window_->Error();
            // Gone before the engine it was made on.
            window_.reset();
            return false;
        }
        return true;
    }

    WebWindow& window() { return *window_; }
    SaveStore& store() { return *synced_; }

  private:
    FontFiles fonts_;
    SyncedSaveStore* synced_ = nullptr;
    std::optional<SdlSession> session_;
    std::unique_ptr<MixerAudioOutput> audio_;
    WebDevice device_;
    std::unique_ptr<WebWindow> window_;
};

// Everything lives for as long as the page: the browser keeps calling the loop after
// main() has returned.
struct WebGame {
    std::unique_ptr<WebHost> host;
    std::unique_ptr<GameBoot> boot;
};

WebGame* gGame = nullptr;

void Fail(const std::string& message) {
    std::fprintf(stderr, "hope-colony: %s\n", message.c_str());
    EM_ASM(
        {
            if (Module.hopeFailed) Module.hopeFailed(UTF8ToString($0));
        },
        message.c_str());
}

int Start() {
    auto game = std::make_unique<WebGame>();
    game->host = std::make_unique<WebHost>();
    game->boot = std::make_unique<GameBoot>(*game->host);
    GameBoot& boot = *game->boot;
    ContentErrors errors;
    if (!boot.LoadContent(kContentDir, errors)) {
        Fail(errors.Joined());
        return 1;
    }
    std::string error;
    if (!game->host->FindFonts(error)) {
        Fail(error);
        return 1;
    }
    BootSettings settings;
    settings.savePath = kSavePath;
    settings.seed = std::random_device{}();
    // One page has the save: the browser's storage is the page's alone.
    settings.oneCopyPerSave = false;
    if (boot.Start(settings, error) != GameBoot::Outcome::Started) {
        Fail(error);
        return 1;
    }
    gGame = game.release();
    gGame->host->window().Start();
    EM_ASM({
        if (Module.hopeStarted) Module.hopeStarted();
    });
    return 0;
}

}  // namespace
}  // namespace hope

extern "C" {

// Starts a headless script's lines; the page hears how it ended through hopeScriptDone.
// False when the game has not started or another script is still playing.
EMSCRIPTEN_KEEPALIVE int hope_web_run(int id, const char* text) {
    if (hope::gGame == nullptr) return 0;
    return hope::gGame->host->window().QueueScript(id, text) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void hope_web_back() {
    if (hope::gGame != nullptr) hope::gGame->host->window().Back();
}

EMSCRIPTEN_KEEPALIVE void hope_web_wake() {
    if (hope::gGame != nullptr) hope::gGame->host->window().Wake();
}

EMSCRIPTEN_KEEPALIVE void hope_web_hidden(int hidden) {
    if (hope::gGame != nullptr) hope::gGame->host->window().SetHidden(hidden != 0);
}

// A button of the page's reading pressed: a tap on that scene object. False when a finger
// could not reach it now (the page's reading is a moment behind the screen).
EMSCRIPTEN_KEEPALIVE int hope_web_press(const char* object) {
    return hope::gGame != nullptr && hope::gGame->host->window().Press(object) ? 1 : 0;
}

// The language the player chose in the game, for the page's own lines; empty when none
// has been chosen, and the page goes by the browser's as the game does.
EMSCRIPTEN_KEEPALIVE const char* hope_web_language() {
    static std::string language;
    language = hope::gGame != nullptr
                   ? hope::gGame->host->store().GetString(hope::keys::LocalizationSetting)
                   : std::string();
    return language.c_str();
}

}  // extern "C"

int main() {
    return hope::Start();
}
