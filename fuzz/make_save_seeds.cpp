// Writes saved games for the save fuzzer to start from: a game after its first minutes of
// play, in each language. Usage: make_save_seeds FOLDER
#include <cstdio>
#include <filesystem>
#include <string>

#include "FuzzPlay.h"
#include "platform/SqliteSaveStore.h"

int main(int argc, char** argv) {
    using namespace hope;
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_save_seeds FOLDER\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    int written = 0;
    for (const char* language : {"English", "Turkish"}) {
        const auto file = dir / (std::string("save-") + language + ".db");
        std::filesystem::remove(file);
        {
            auto store = SqliteSaveStore::Open(file, {});
            store->SetString("LocalizationSetting", language);
            fuzz::Play(fuzz::GameContent(), *store, "Game");
            if (!store->Flush()) return 1;
        }
        // The file alone, as a player's disk holds it once the game has ended.
        std::filesystem::remove(file.string() + "-wal");
        std::filesystem::remove(file.string() + "-shm");
        ++written;
    }
    std::printf("%d saves in %s\n", written, dir.c_str());
    return 0;
}
