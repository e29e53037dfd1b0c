// One script per input, run on the game scene as a headless run would run it. The frames a
// script may ask for are capped per input, so a long wait costs no more than a short one;
// scripts that write files are left out, as the fuzzer must not write where it pleases.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzPlay.h"
#include "frontend/sdl/PointerInput.h"
#include "platform/Engine.h"
#include "platform/MemorySaveStore.h"
#include "platform/ScriptRunner.h"
#include "scenes/SceneRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hope;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (text.find("dump") != std::string::npos) return 0;
    const Content& content = fuzz::GameContent();
    MemorySaveStore store;
    store.SetString("LocalizationSetting", "English");
    Engine engine(store, 7);
    engine.log().SetEcho(false);
    engine.device().SetHeadless(true);
    engine.language().Load(content.texts);
    RegisterScenes(engine.loader(), content);
    engine.LoadScene("Game");
    ScriptRunner runner(engine);
    int frames = 0;
    runner.SetStopCheck([&frames] { return ++frames > 2000; });
    runner.SetScreenshot([](const std::string&, std::string&) { return true; });
    runner.SetTap(PointerInput::Tap);
    // Its errors go to the error stream; scripts/fuzz closes that for the fuzzer's runs.
    runner.RunText(text, "fuzz.txt");
    return 0;
}
