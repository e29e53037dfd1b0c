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

#include "backend/sdl/FontLocator.h"
#include "backend/sdl/MixerAudioOutput.h"
#include "backend/sdl/SdlSession.h"
#include "backend/web/SyncedSaveStore.h"
#include "backend/web/WebDevice.h"
#include "backend/web/WebWindow.h"
#include "colony/SaveKeys.h"
#include "content/Content.h"
#include "frontend/Example.h"
#include "platform/Engine.h"
#include "platform/SqliteSaveStore.h"
#include "scenes/SceneRegistry.h"

namespace hope {
namespace {

constexpr const char* kContentDir = "/content";
constexpr const char* kSavePath = "/save/save.db";

// Everything lives for as long as the page: the browser keeps calling the loop after
// main() has returned.
struct WebGame {
    Content content;
    std::unique_ptr<SyncedSaveStore> store;
    std::optional<SdlSession> session;
    std::unique_ptr<MixerAudioOutput> audio;
    WebDevice device;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<WebWindow> window;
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
    ContentErrors errors;
    game->content = Content::Load(kContentDir, errors);
    if (!errors.Empty()) {
        Fail(errors.Joined());
        return 1;
    }
    FontFiles fonts;
    std::string error;
    if (!FontLocator::Find(fonts, error)) {
        Fail(error);
        return 1;
    }
    Log startupLog;
    game->store = std::make_unique<SyncedSaveStore>(
        SqliteSaveStore::Open(kSavePath, [&](const std::string& w) { startupLog.Warning(w); }));
    game->session.emplace(SdlSession::Mode::Window);
    if (!game->session->Ok()) {
        Fail(game->session->Error());
        return 1;
    }
    // The browser lets sound start only after the first tap; until then the mixer plays
    // into a suspended audio context, which the first tap resumes.
    game->audio = std::make_unique<MixerAudioOutput>(kContentDir);
    game->engine = std::make_unique<Engine>(*game->store, std::random_device{}(), game->audio.get(),
                                            &game->device);
    Engine& engine = *game->engine;
    game->audio->Open(engine.log());
    auto& inner = static_cast<SqliteSaveStore&>(game->store->Inner());
    engine.ReportOpening(inner);
    engine.language().Load(game->content.texts);
    Example::Decide(engine.services(), false);
    RegisterScenes(engine.loader(), game->content);

    game->window = std::make_unique<WebWindow>(engine, fonts, kContentDir);
    if (!game->window->Ok()) {
        Fail(game->window->Error());
        return 1;
    }
    engine.LoadScene(kStartScene);
    gGame = game.release();
    gGame->window->Start();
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
    return hope::gGame->window->QueueScript(id, text) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void hope_web_back() {
    if (hope::gGame != nullptr) hope::gGame->window->Back();
}

EMSCRIPTEN_KEEPALIVE void hope_web_wake() {
    if (hope::gGame != nullptr) hope::gGame->window->Wake();
}

EMSCRIPTEN_KEEPALIVE void hope_web_hidden(int hidden) {
    if (hope::gGame != nullptr) hope::gGame->window->SetHidden(hidden != 0);
}

// A button of the page's reading pressed: a tap on that scene object. False when a finger
// could not reach it now (the page's reading is a moment behind the screen).
EMSCRIPTEN_KEEPALIVE int hope_web_press(const char* object) {
    return hope::gGame != nullptr && hope::gGame->window->Press(object) ? 1 : 0;
}

// The language the player chose in the game, for the page's own lines; empty when none
// has been chosen, and the page goes by the browser's as the game does.
EMSCRIPTEN_KEEPALIVE const char* hope_web_language() {
    static std::string language;
    language = hope::gGame != nullptr
                   ? hope::gGame->store->GetString(hope::keys::LocalizationSetting)
                   : std::string();
    return language.c_str();
}

}  // extern "C"

int main() {
    return hope::Start();
}
