#pragma once

#include <cstdint>
#include <string>

#include "content/Content.h"
#include "frontend/sdl/FontLocator.h"
#include "frontend/sdl/SdlSession.h"
#include "platform/Engine.h"
#include "platform/MemorySaveStore.h"
#include "scenes/SceneRegistry.h"

namespace hope::test {

// SDL started without a window and the game's fonts found: what drawing a scene offscreen
// needs, as a screenshot draws it.
struct OffscreenDrawing {
    SdlSession session{SdlSession::Mode::Offscreen};
    FontFiles fonts;
    std::string error;

    // False, with the reason in error, when SDL or the fonts cannot be had.
    bool Ready() {
        if (!session.Ok()) {
            error = session.Error();
            return false;
        }
        return FontLocator::Find(fonts, error);
    }
};

// An engine on a store of its own with a content's scenes registered, in one language.
struct SceneEngine {
    MemorySaveStore store;
    Engine engine;

    SceneEngine(const Content& content, std::uint64_t seed, const char* language = "English")
        : engine(store, seed) {
        engine.log().SetEcho(false);
        engine.language().Load(content.texts);
        engine.language().SetLanguage(language);
        RegisterScenes(engine.loader(), content);
    }
};

}  // namespace hope::test
