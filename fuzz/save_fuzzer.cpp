// One saved game per input: the bytes of the SQLite file. The store opens it as the game
// opens a save, and the game scene is played on it, so every value it holds is read.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "FuzzPlay.h"
#include "platform/SqliteSaveStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hope;
    namespace fs = std::filesystem;
    const fs::path dir = fuzz::ScratchDir() / "save";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "save.db";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        auto store = SqliteSaveStore::Open(file, {});
        // What a save holds is read when the scene starts; a few taps write it back.
        fuzz::Play(fuzz::GameContent(), *store, "Game", 4);
    }
    return 0;
}
