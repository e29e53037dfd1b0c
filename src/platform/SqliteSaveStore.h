#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "platform/SaveStore.h"
#include "platform/Services.h"

struct sqlite3;

namespace hope {

// The game's save: one SQLite file with one table, kv, one row per key.
//
// The whole save is held in memory and answers every get, so reads never wait for the disk.
// Only Flush() writes, and it writes every pending change in one transaction: after a crash
// or a failed write the file holds exactly what the last successful Flush() left there.
//
// Opening never destroys a save. A file that is not a readable save (not an SQLite
// database, a database with some other schema, one that fails its integrity check) is
// renamed to "<name>.broken" (or ".broken.1", ".broken.2", ... whichever is free), with its
// -wal and -shm files beside it, the warning names where it went, and the store starts empty
// at the original path. So is a log found without its file, or beside an empty one. A
// zero-byte file alone is simply a new save. A save put at the path while the game runs is
// kept as "<name>.other".
//
// One store per save at a time, across processes: "<name>.lock" is held while it is open,
// and a second store on the same save reads and writes nothing (InUseElsewhere()).
// A file without write access is read and played but never written (CanSave()). A file
// removed while the game runs is noticed at the next commit and written again whole.
//
// When the file cannot be opened or created at all (its folder cannot be made, it is
// locked by another program, a broken file cannot be moved aside), the store still works,
// but in memory only: every Flush() returns false and warns, and nothing is ever written
// to that path. IsBackedByFile() tells the two apart.
//
// Floats are stored as REAL and read back bit for bit, except that -0 reads back as 0.
// Not thread-safe; one store per file.
class SqliteSaveStore final : public SaveStore {
  public:
    using Warn = std::function<void(const std::string&)>;

    // How commits reach the disk. A write-ahead log by default; a rollback journal where
    // the file system cannot share the log's memory (a browser's storage).
    enum class Journal { WriteAheadLog, Rollback };

    struct Options {
        Journal journal = Journal::WriteAheadLog;
        // The log is folded back into the file once it holds this many pages (4 KiB each),
        // and a log or journal left between commits is cut down to this many bytes: a small
        // disk is never filled by the log of a save a few pages long.
        int checkpointPages = 32;
        long long journalSizeLimit = 256 * 1024;
    };

    // Never returns null. warn receives one short sentence per problem and may be empty.
    static std::unique_ptr<SqliteSaveStore> Open(const std::filesystem::path& file, Warn warn,
                                                 Options options);
    static std::unique_ptr<SqliteSaveStore> Open(const std::filesystem::path& file, Warn warn) {
        return Open(file, std::move(warn), Options{});
    }

    // Flushes what is pending (a failure is only warned about), then closes the file.
    ~SqliteSaveStore() override;

    SqliteSaveStore(const SqliteSaveStore&) = delete;
    SqliteSaveStore& operator=(const SqliteSaveStore&) = delete;

    void SetInt(const std::string& key, std::int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;

    std::int32_t GetInt(const std::string& key) const override;
    std::int32_t GetInt(const std::string& key, std::int32_t fallback) const override;
    float GetFloat(const std::string& key) const override;
    std::string GetString(const std::string& key) const override;
    bool HasKey(const std::string& key) const override;
    Kind KindOf(const std::string& key) const override;

    void DeleteAll() override;

    bool Flush() override;
    bool HasUnflushedChanges() const override;

    // Runs SQLite's full integrity check on the file; false for a store without a file.
    bool IntegrityOk() const;

    bool IsBackedByFile() const;
    // The file could be read but not written (no write access): the values are there, and
    // every Flush() fails without touching the file.
    bool CanSave() const override { return db_ != nullptr && !readOnly_; }
    std::string KeepCopy() override;
    // Another copy of the game has this save open: nothing was read, nothing will be written.
    bool InUseElsewhere() const { return inUseElsewhere_; }
    // Where an unreadable save found at opening was moved; empty when there was none.
    const std::filesystem::path& MovedAsideTo() const { return movedAsideTo_; }
    // Why the file could not be opened at all (No when it was, or when it was made new),
    // and the system's words for it.
    SaveHealth::Unopened Unopened() const { return unopened_; }
    const std::string& UnopenedReason() const { return unopenedReason_; }
    const std::filesystem::path& Path() const;

  private:
    using Value = std::variant<std::int32_t, float, std::string>;

    enum class Attempt { Ready, Broken, Unusable };

    SqliteSaveStore(std::filesystem::path file, Warn warn, Options options);

    void Attach();
    bool TakeLock();
    bool MoveOrphanedLogAside();
    // The file at the path is still the one opened (not removed or replaced meanwhile).
    bool StillThere() const;
    void Reattach();
    void RememberIdentity();
    Attempt TryOpen(std::string& reason);
    Attempt CheckSchema(bool& fresh, std::string& reason) const;
    Attempt Load(std::string& reason);
    // Moves the file (or only its companions) to the first free "<name>NAME", NAME.1, ...
    std::filesystem::path MoveAside(std::string& reason, bool companionsOnly = false,
                                    const std::string& name = ".broken") const;
    void Close(bool keepWal);
    bool WritePending(std::string& reason);
    void Set(const std::string& key, Value value);
    void Say(const std::string& message) const;
    void CannotOpen(const std::string& reason);

    std::filesystem::path file_;
    std::filesystem::path movedAsideTo_;
    std::filesystem::path keptCopy_;
    Warn warn_;
    Options options_;
    int lockFd_ = -1;
    bool inUseElsewhere_ = false;
    bool readOnly_ = false;
    // The last commit failed, and was said to: the next failures are not.
    bool failing_ = false;
    SaveHealth::Unopened unopened_ = SaveHealth::Unopened::No;
    std::string unopenedReason_;
    unsigned long long device_ = 0;
    unsigned long long inode_ = 0;
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, Value> values_;
    std::unordered_set<std::string> dirty_;
    bool deleteAllPending_ = false;
};

}  // namespace hope
