// One saved game per input, in one of two forms:
//   - the bytes of the SQLite file, as a damaged disk leaves it;
//   - "EDIT" and then edits to a good save (a game played for a few moments), as someone
//     with a save editor makes them: rows gone, kinds the store does not know, NaN,
//     infinities, text or blobs where numbers belong. These reach the checks of every
//     saved value, which bytes alone seldom do without breaking the file.
// The store opens the file as the game opens a save, and the game scene is played on it,
// so every value it holds is read.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzPlay.h"
#include "platform/SqliteSaveStore.h"

namespace {

namespace fs = std::filesystem;
using namespace hope;

// The good save's bytes, made once per process.
const std::string& GoodSave() {
    static const std::string bytes = [] {
        const fs::path dir = fuzz::ScratchDir() / "good";
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path file = dir / "save.db";
        {
            auto store = SqliteSaveStore::Open(file, {}, {SqliteSaveStore::Journal::Rollback});
            store->SetString("LocalizationSetting", "English");
            fuzz::Play(fuzz::GameContent(), *store, "Game");
            store->Flush();
        }
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    return bytes;
}

// Applies the edits, four bytes and a payload each: which row (by its place among the
// keys), what to do, and the bytes of the new value.
void Edit(const fs::path& file, const std::uint8_t* data, std::size_t size) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    std::vector<std::string> keys;
    sqlite3_stmt* list = nullptr;
    sqlite3_prepare_v2(db, "SELECT key FROM kv ORDER BY key", -1, &list, nullptr);
    while (list != nullptr && sqlite3_step(list) == SQLITE_ROW)
        keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
    sqlite3_finalize(list);
    static const char* const kEdits[] = {
        "DELETE FROM kv WHERE key = ?1",
        "UPDATE kv SET kind = ?2 WHERE key = ?1",
        "UPDATE kv SET ivalue = ?2 WHERE key = ?1",
        "UPDATE kv SET fvalue = ?2 WHERE key = ?1",
        "UPDATE kv SET ivalue = ?2, fvalue = ?2 WHERE key = ?1",
        "UPDATE kv SET ivalue = NULL, fvalue = NULL WHERE key = ?1",
    };
    constexpr std::size_t kEditCount = std::size(kEdits);
    for (std::size_t at = 0; at + 4 <= size && !keys.empty();) {
        const std::string& key = keys[(data[at] | (data[at + 1] << 8)) % keys.size()];
        const std::size_t what = data[at + 2] % kEditCount;
        // The new value's form and length: a whole number, a double (NaN and the
        // infinities among them), text or a blob.
        const std::uint8_t form = data[at + 3];
        at += 4;
        const std::size_t length = std::min<std::size_t>(form >> 2, size - at);
        sqlite3_stmt* edit = nullptr;
        if (sqlite3_prepare_v2(db, kEdits[what], -1, &edit, nullptr) != SQLITE_OK) break;
        sqlite3_bind_text(edit, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        switch (form & 3) {
            case 0: {
                std::int64_t whole = 0;
                std::memcpy(&whole, data + at, std::min<std::size_t>(length, sizeof whole));
                sqlite3_bind_int64(edit, 2, whole);
                break;
            }
            case 1: {
                double real = 0;
                std::memcpy(&real, data + at, std::min<std::size_t>(length, sizeof real));
                sqlite3_bind_double(edit, 2, real);
                break;
            }
            case 2:
                sqlite3_bind_text(edit, 2, reinterpret_cast<const char*>(data + at),
                                  static_cast<int>(length), SQLITE_TRANSIENT);
                break;
            default:
                sqlite3_bind_blob(edit, 2, data + at, static_cast<int>(length), SQLITE_TRANSIENT);
        }
        sqlite3_step(edit);
        sqlite3_finalize(edit);
        at += length;
    }
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path dir = fuzz::ScratchDir() / "save";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "save.db";
    const bool edits = size >= 4 && std::memcmp(data, "EDIT", 4) == 0;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        if (edits) {
            out << GoodSave();
        } else {
            out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        }
    }
    if (edits) Edit(file, data + 4, size - 4);
    {
        auto store = SqliteSaveStore::Open(file, {});
        // What a save holds is read when the scene starts; a few taps write it back.
        fuzz::Play(fuzz::GameContent(), *store, "Game", 4);
    }
    return 0;
}
