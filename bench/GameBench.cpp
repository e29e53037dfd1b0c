#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include "content/Content.h"
#include "game/deck/PanelManager.h"
#include "game/ledger/SourceManager.h"
#include "game/ledger/selectioneffects.h"
#include "platform/Engine.h"
#include "platform/MemorySaveStore.h"
#include "platform/PushButton.h"
#include "platform/SqliteSaveStore.h"
#include "scenes/GameScene.h"

namespace hope {
namespace {

const Content& GameContent() {
    static const Content content = [] {
        ContentErrors errors;
        return Content::Load(HOPE_SOURCE_CONTENT_DIR, errors);
    }();
    return content;
}

// What loading the game's content costs at start-up.
void BM_LoadContent(benchmark::State& state) {
    for (auto _ : state) {
        ContentErrors errors;
        benchmark::DoNotOptimize(Content::Load(HOPE_SOURCE_CONTENT_DIR, errors));
    }
}
BENCHMARK(BM_LoadContent)->Unit(benchmark::kMillisecond);

// Building and starting the game scene: the wait between the menu and the first card.
void BM_StartGameScene(benchmark::State& state) {
    for (auto _ : state) {
        MemorySaveStore store;
        Engine engine(store, 1);
        engine.log().SetEcho(false);
        engine.loader().Register("Game",
                                 [](Services& s) { return BuildGameScene(GameContent(), s); });
        engine.LoadScene("Game");
        benchmark::DoNotOptimize(engine.CurrentScene());
    }
}
BENCHMARK(BM_StartGameScene)->Unit(benchmark::kMillisecond);

// One idle frame of the game scene: the cost of every frame the window draws.
void BM_IdleFrame(benchmark::State& state) {
    MemorySaveStore store;
    Engine engine(store, 1);
    engine.log().SetEcho(false);
    engine.loader().Register("Game", [](Services& s) { return BuildGameScene(GameContent(), s); });
    engine.LoadScene("Game");
    for (auto _ : state) engine.Frame(1.0 / 60.0);
}
BENCHMARK(BM_IdleFrame);

// A card choice from the tap to the saved state, on the game's SQLite store.
void BM_CardChoiceSaved(benchmark::State& state) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("hope-bench-" + std::to_string(::getpid()) + ".db");
    auto store = SqliteSaveStore::Open(file, nullptr);
    Engine engine(*store, 1);
    engine.log().SetEcho(false);
    engine.loader().Register("Game", [](Services& s) { return BuildGameScene(GameContent(), s); });
    engine.LoadScene("Game");
    auto* deck = engine.CurrentScene()->Find("Systems")->GetComponent<PanelManager>();
    auto* ledger = engine.CurrentScene()->Find("Systems")->GetComponent<SourceManager>();
    for (auto _ : state) {
        ledger->iron = ledger->Water = ledger->Oil = ledger->Food = 1000;
        ledger->Hope = 50;
        ledger->Time = 5;  // clear of the story days, whose episodes take the card away
        deck->CardOnShow()->GetComponent<selectioneffects>()->Choose(2);
        engine.Frame(1.0 / 60.0);
    }
    store.reset();
    std::filesystem::remove(file);
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
}
BENCHMARK(BM_CardChoiceSaved)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hope
