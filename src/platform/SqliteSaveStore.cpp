#include "platform/SqliteSaveStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

namespace hope {

namespace {

namespace fs = std::filesystem;

// Something else holding the file (a save inspector, a second copy of the game) should make
// a flush fail soon rather than freeze the frame; the next flush tries again anyway.
constexpr int kBusyTimeoutMs = 200;

// Old saves hold these numbers: never renumber them.
enum Kind : int { kKindInt = 0, kKindFloat = 1, kKindString = 2 };

// The columns here must agree with kColumns in order, type and flags. Otherwise a save made by
// this statement would be judged to have another layout at the next opening and be moved aside.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, kind INTEGER NOT NULL,"
    " ivalue INTEGER, fvalue REAL, tvalue TEXT)";

// The numbered parameters are the indexes BindRow() binds. A conflict overwrites all the value
// columns, so a key that changes from string to int does not keep its old tvalue.
constexpr const char* kUpsert =
    "INSERT INTO kv(key, kind, ivalue, fvalue, tvalue) VALUES(?1, ?2, ?3, ?4, ?5)"
    " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, ivalue = excluded.ivalue,"
    " fvalue = excluded.fvalue, tvalue = excluded.tvalue";

struct Column {
    const char* name;
    const char* type;
    int notNull;
    int primaryKey;
};

constexpr std::array<Column, 5> kColumns{{
    {"key", "TEXT", 0, 1},
    {"kind", "INTEGER", 1, 0},
    {"ivalue", "INTEGER", 0, 0},
    {"fvalue", "REAL", 0, 0},
    {"tvalue", "TEXT", 0, 0},
}};

// -journal too: a foreign database in rollback mode may have left one, and SQLite would
// play it back into whatever file sits at the original path next.
constexpr std::array<const char*, 3> kCompanions{"-wal", "-shm", "-journal"};

// Owns one prepared statement and finalizes it at the end of its scope. A failed preparation is
// kept and comes out of Step(), so callers that step through it need only look at one result code.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql)
        : prepared_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)) {}
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* Get() const { return stmt_; }

    // The result of the next step, or the preparation's error when it did not prepare.
    int Step() { return prepared_ == SQLITE_OK ? sqlite3_step(stmt_) : prepared_; }

    // The text is fetched before its length, because the fetch may convert the value and change
    // its byte count. Using the count keeps zero bytes inside a string; a NULL column gives an
    // empty string.
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        const int bytes = sqlite3_column_bytes(stmt_, column);
        return text != nullptr ? std::string(text, static_cast<std::size_t>(bytes)) : std::string{};
    }

    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    // Ask this before reading the column as text or a number: SQLite does not define the reported
    // type after a conversion.
    bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

  private:
    // Must stay declared before prepared_. Members are initialised in this order, so the null is
    // set first and sqlite3_prepare_v2 then fills in the handle; the other way round the null
    // would wipe it out.
    sqlite3_stmt* stmt_ = nullptr;
    int prepared_;
};

// Opening a database does not yet read it, so a small query is run to find out whether reading
// works.
bool CanReadHere(sqlite3* db) {
    return sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) ==
           SQLITE_OK;
}

// A path as the path part of an SQLite file: URI.
std::string UriPath(const fs::path& path) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (const char c : fs::absolute(path).string()) {
        // These three would be taken as an escape, the start of the query or the start of the
        // fragment. A '?' is 0x3F, so it becomes "%3F": high half 3, low half F.
        if (c == '%' || c == '?' || c == '#') {
            out += '%';
            out += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            out += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

// Tells a damaged file from a passing trouble such as a busy lock; Attach() moves only a broken
// file aside. Extended codes carry the primary one in the low byte: 267 (SQLITE_CORRUPT_VTAB) &
// 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    // symlink_status: a dangling link still occupies the name.
    return fs::exists(fs::symlink_status(path, ec));
}

// Appends to the full name rather than replacing the extension, as SQLite does for its own
// companions: "a.db" gives "a.db-wal".
fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    return fs::path(path.string() + suffix);
}

// SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the string need not outlive the call.
// The explicit length keeps embedded zero bytes.
int BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
}

// The value columns of the other kinds stay NULL.
int BindRow(sqlite3_stmt* stmt, const std::string& key,
            const std::variant<std::int32_t, float, std::string>& value) {
    // Only the columns of the value's own kind are bound here, so the statement must arrive with
    // its bindings cleared.
    int rc = BindText(stmt, 1, key);
    if (rc != SQLITE_OK) {
        return rc;
    }
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        rc = sqlite3_bind_int(stmt, 2, kKindInt);
        return rc != SQLITE_OK ? rc : sqlite3_bind_int(stmt, 3, *i);
    }
    if (const auto* f = std::get_if<float>(&value)) {
        rc = sqlite3_bind_int(stmt, 2, kKindFloat);
        return rc != SQLITE_OK ? rc : sqlite3_bind_double(stmt, 4, *f);
    }
    rc = sqlite3_bind_int(stmt, 2, kKindString);
    return rc != SQLITE_OK ? rc : BindText(stmt, 5, std::get<std::string>(value));
}

// Clamps instead of wrapping, since the column holds 64 bits: 3000000000 is read as 2147483647,
// not as a negative number.
std::int32_t ToInt32(std::int64_t value) {
    if (value < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(value);
}

// The nearest name that exists on the way up to the path: a folder, or whatever is in the
// way where one belongs.
fs::path ExistingAbove(fs::path path) {
    std::error_code ec;
    for (path = path.parent_path(); !path.empty(); path = path.parent_path()) {
        if (fs::exists(fs::status(path, ec))) return path;
        if (path == path.root_path()) break;
    }
    return ".";
}

// Why a save the system would not open could not be, in terms a player can act on.
SaveHealth::Unopened WhyUnopened(const fs::path& file) {
    std::error_code ec;
    const auto status = fs::symlink_status(file, ec);
    if (!ec && fs::exists(status) && !fs::is_regular_file(fs::status(file, ec)))
        return SaveHealth::Unopened::NotAFile;
    const fs::path folder = ExistingAbove(file);
    if (!fs::is_directory(folder, ec)) return SaveHealth::Unopened::NotAFile;
    struct statvfs disk {};
    if (::statvfs(folder.c_str(), &disk) == 0 && disk.f_bavail == 0)
        return SaveHealth::Unopened::DiskFull;
    const bool refused = Exists(file) ? ::access(file.c_str(), R_OK | W_OK) != 0
                                      : ::access(folder.c_str(), W_OK | X_OK) != 0;
    if (refused && (errno == EACCES || errno == EPERM || errno == EROFS))
        return SaveHealth::Unopened::NoAccess;
    return SaveHealth::Unopened::Other;
}

// Whether the file is an SQLite database, as every save is. Its header alone: the logs
// beside it belong to the file it replaced.
bool IsADatabase(const fs::path& file) {
    static constexpr char kHeader[] = "SQLite format 3";
    char header[sizeof kHeader] = {};
    std::ifstream in(file, std::ios::binary);
    return in.read(header, sizeof header) && std::equal(header, header + sizeof header, kHeader);
}

}  // namespace

// Attach() reports trouble through warn and leaves db_ null rather than failing, so the caller
// gets a working store either way.
std::unique_ptr<SqliteSaveStore> SqliteSaveStore::Open(const std::filesystem::path& file, Warn warn,
                                                       Options options) {
    std::unique_ptr<SqliteSaveStore> store(new SqliteSaveStore(file, std::move(warn), options));
    store->Attach();
    return store;
}

SqliteSaveStore::SqliteSaveStore(std::filesystem::path file, Warn warn, Options options)
    : file_(std::move(file)), warn_(std::move(warn)), options_(options) {}

SqliteSaveStore::~SqliteSaveStore() {
    if (db_ != nullptr) {
        // A file removed since the last change is written again too.
        if (CanSave() && (HasUnflushedChanges() || !StillThere())) {
            Flush();
        }
        // The connection is closed before the lock is released, so that another copy cannot open
        // the save while SQLite is still folding the log back.
        Close(false);
    }
    if (lockFd_ >= 0) {
        ::close(lockFd_);
    }
}

bool SqliteSaveStore::TakeLock() {
    // Beside the save, not on it: the save itself may be moved aside or written again.
    const fs::path lock = WithSuffix(file_, ".lock");
    // O_CLOEXEC keeps a program started by the game from inheriting the descriptor, which would
    // hold the lock after the game has ended.
    lockFd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd_ < 0) {
        // An existing lock file may be readable but not writable; flock works on a read-only
        // descriptor too.
        lockFd_ = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (lockFd_ < 0) {
        // A folder without write access: such a save is only read, and a reader harms nobody.
        return true;
    }
    // LOCK_NB returns at once instead of waiting for the other holder. The lock belongs to this
    // opening of the file, so a second store in the same process is refused as well.
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) {
        return true;
    }
    ::close(lockFd_);
    lockFd_ = -1;
    return false;
}

bool SqliteSaveStore::MoveOrphanedLogAside() {
    // A log without its file still holds committed changes; SQLite would drop it silently
    // when it makes a new file at the path. So it would beside an empty file: the two are
    // kept aside together, as they may hold a whole save between them.
    std::error_code sizeError;
    if (Exists(file_) && fs::file_size(file_, sizeError) == 0 && !sizeError) {
        std::error_code ec;
        const fs::path log = WithSuffix(file_, "-wal");
        if (!Exists(log) || fs::file_size(log, ec) == 0 || ec) return false;
        std::string reason;
        const fs::path target = MoveAside(reason);
        if (target.empty()) {
            Say("The save file " + file_.string() + " is empty beside its log " + log.string() +
                ", and the two cannot be moved aside (" + reason + ").");
            return false;
        }
        movedAsideTo_ = target;
        Say("The save file " + file_.string() + " was found empty beside its log " + log.string() +
            ", so both were moved to " + target.string() + " (and -wal)" +
            " and the game starts with an empty save.");
        return true;
    }
    if (Exists(file_)) {
        return false;
    }
    const char* orphan = nullptr;
    for (const char* suffix : {"-wal", "-journal"}) {
        std::error_code ec;
        const fs::path log = WithSuffix(file_, suffix);
        if (orphan == nullptr && Exists(log) && fs::file_size(log, ec) > 0 && !ec) {
            orphan = suffix;
        }
    }
    if (orphan == nullptr) {
        return false;
    }
    const fs::path log = WithSuffix(file_, orphan);
    std::string reason;
    const fs::path target = MoveAside(reason, true);
    if (target.empty()) {
        Say("The save log " + log.string() +
            " has no save file beside it and cannot be moved aside (" + reason + ").");
        return false;
    }
    movedAsideTo_ = WithSuffix(target, orphan);
    Say("The save log " + log.string() + " was found without its save file, so it was moved to " +
        movedAsideTo_.string() + " and the game starts with an empty save.");
    return true;
}

// Device and inode together name the file itself rather than its path, so a different file later
// put at the same path is recognised by StillThere().
void SqliteSaveStore::RememberIdentity() {
    struct stat info {};
    if (::stat(file_.c_str(), &info) == 0) {
        device_ = static_cast<unsigned long long>(info.st_dev);
        inode_ = static_cast<unsigned long long>(info.st_ino);
    }
}

bool SqliteSaveStore::StillThere() const {
    struct stat info {};
    return ::stat(file_.c_str(), &info) == 0 &&
           static_cast<unsigned long long>(info.st_dev) == device_ &&
           static_cast<unsigned long long>(info.st_ino) == inode_;
}

void SqliteSaveStore::Reattach() {
    Say("The save file " + file_.string() +
        " was removed or replaced while the game ran, so it is written again.");
    // What is in memory is the game on screen: it is written whole into a new file.
    const auto values = values_;
    Close(false);
    std::string reason;
    if (Exists(file_)) {
        // Another file put in its place is kept, never written over; a save is named as one.
        const fs::path kept = MoveAside(reason, false, IsADatabase(file_) ? ".other" : ".broken");
        if (kept.empty()) {
            Say("The file now at " + file_.string() + " cannot be moved aside (" + reason + ").");
            return;
        }
        Say("The file put at " + file_.string() + " meanwhile was moved to " + kept.string() + ".");
    }
    const Attempt attempt = TryOpen(reason);
    values_ = values;
    if (attempt != Attempt::Ready || readOnly_) {
        Close(false);
        Say("The save file " + file_.string() + " cannot be made again (" + reason + ").");
        return;
    }
    RememberIdentity();
    deleteAllPending_ = true;
    for (const auto& entry : values_) {
        dirty_.insert(entry.first);
    }
}

void SqliteSaveStore::Attach() {
    const fs::path folder = file_.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) {
            Say("The folder " + folder.string() + " for the save file cannot be created (" +
                ec.message() + "), so this game will not be saved.");
            CannotOpen(ec.message());
            return;
        }
    }

    if (!TakeLock()) {
        inUseElsewhere_ = true;
        Say("The save file " + file_.string() +
            " is in use by another copy of the game, which is already running.");
        return;
    }
    MoveOrphanedLogAside();

    std::string reason;
    Attempt attempt = TryOpen(reason);
    if (attempt == Attempt::Broken) {
        // Whatever the file is, it may be someone's only copy of a colony: keep it intact.
        Close(true);
        values_.clear();
        std::string moveReason;
        const fs::path movedTo = MoveAside(moveReason);
        if (movedTo.empty()) {
            Say("The save file " + file_.string() + " cannot be read (" + reason +
                ") and cannot be moved aside (" + moveReason +
                "), so this game will not be saved.");
            unopened_ = SaveHealth::Unopened::Other;
            unopenedReason_ = reason + "; " + moveReason;
            return;
        }
        Say("The save file " + file_.string() + " could not be read (" + reason +
            "), so it was moved to " + movedTo.string() +
            " and the game starts with an empty save.");
        movedAsideTo_ = movedTo;
        attempt = TryOpen(reason);
    }
    if (attempt != Attempt::Ready) {
        Close(attempt == Attempt::Broken);
        values_.clear();
        Say("The save file " + file_.string() + " cannot be opened (" + reason +
            "), so this game will not be saved.");
        CannotOpen(reason);
        return;
    }
    RememberIdentity();
    if (readOnly_) {
        Say("The save file " + file_.string() +
            " can be read but not written, so this game is played but not saved.");
    }
}

SqliteSaveStore::Attempt SqliteSaveStore::TryOpen(std::string& reason) {
    sqlite3* db = nullptr;
    const int opened =
        sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (opened != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails; it holds the message and
        // must still be closed. It is null only when there was no memory for it.
        reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(opened);
        sqlite3_close_v2(db);
        return Attempt::Unusable;
    }
    db_ = db;
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Without write access SQLite opens the file for reading only.
    readOnly_ = sqlite3_db_readonly(db_, "main") == 1;
    if (readOnly_ && !CanReadHere(db_)) {
        // A log-mode file cannot even be read where its shared-memory file cannot be made
        // (a folder without write access). Nobody writes this file through us, so it is
        // read as a file that does not change.
        sqlite3_close_v2(db_);
        db_ = nullptr;
        // With immutable=1 SQLite neither locks the file nor looks for changes, so it needs no
        // shared-memory file. The path is escaped because a bare '?' in it would cut the name
        // short.
        const std::string uri = "file:" + UriPath(file_) + "?immutable=1";
        const int again =
            sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (again != SQLITE_OK) {
            reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(again);
            sqlite3_close_v2(db);
            return Attempt::Unusable;
        }
        db_ = db;
    }

    const auto failure = [this, &reason](int rc) {
        reason = sqlite3_errmsg(db_);
        return IsDamage(rc) ? Attempt::Broken : Attempt::Unusable;
    };

    // Only reads until the file is known to be ours: a file moved aside must keep its bytes.
    // The full check: a file cut short by a byte passes the quick one, and would then end
    // with two rows for one key.
    {
        Statement check(db_, "PRAGMA integrity_check(1)");
        const int rc = check.Step();
        if (rc != SQLITE_ROW) {
            return failure(rc);
        }
        const std::string verdict = check.Text(0);
        if (verdict != "ok") {
            reason = "it fails the integrity check: " + verdict;
            return Attempt::Broken;
        }
    }

    bool fresh = false;
    const Attempt schema = CheckSchema(fresh, reason);
    if (schema != Attempt::Ready) {
        return schema;
    }
    if (readOnly_) {
        // A fresh file has no kv table, and a read-only one cannot be given it, so there is
        // nothing to load.
        return fresh ? Attempt::Ready : Load(reason);
    }

    const std::string checkpoint = std::to_string(options_.checkpointPages);
    const std::string limit = std::to_string(options_.journalSizeLimit);
    const bool wal = options_.journal == Journal::WriteAheadLog;
    const std::string pragmas[] = {
        wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE",
        // A rollback journal needs the full sync to survive a power cut.
        wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL",
        "PRAGMA wal_autocheckpoint=" + checkpoint,
        "PRAGMA journal_size_limit=" + limit,
    };
    for (const std::string& sql : pragmas) {
        const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            return failure(rc);
        }
    }
    if (fresh) {
        const int rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            return failure(rc);
        }
    }
    return Load(reason);
}

SqliteSaveStore::Attempt SqliteSaveStore::CheckSchema(bool& fresh, std::string& reason) const {
    const auto failure = [this, &reason](int rc) {
        reason = sqlite3_errmsg(db_);
        return IsDamage(rc) ? Attempt::Broken : Attempt::Unusable;
    };

    Statement objects(db_, "SELECT count(*) FROM sqlite_master");
    int rc = objects.Step();
    if (rc != SQLITE_ROW) {
        return failure(rc);
    }
    // A database without any objects, such as a zero-byte file, is a new save; TryOpen() creates
    // the table when it can write.
    fresh = objects.Int(0) == 0;
    if (fresh) {
        return Attempt::Ready;
    }

    Statement columns(
        db_, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('kv') ORDER BY cid");
    std::size_t count = 0;
    while ((rc = columns.Step()) == SQLITE_ROW) {
        // A sixth column leaves the loop here with rc still SQLITE_ROW, which the layout check
        // below tells apart from a table that simply ended. A missing column ends with SQLITE_DONE
        // and a count below five.
        if (count >= kColumns.size()) {
            break;
        }
        const Column& expected = kColumns[count];
        if (columns.Text(0) != expected.name || columns.Text(1) != expected.type ||
            columns.Int(2) != expected.notNull || columns.Int(3) != expected.primaryKey) {
            break;
        }
        ++count;
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        return failure(rc);
    }
    // No rows at all means that there is no table named kv. A mismatch in the first column also
    // leaves count at 0, but with rc at SQLITE_ROW.
    if (count == 0 && rc == SQLITE_DONE) {
        reason = "it is a database without a save table";
        return Attempt::Broken;
    }
    if (rc != SQLITE_DONE || count != kColumns.size()) {
        reason = "its save table has another layout";
        return Attempt::Broken;
    }

    // A case-folding key column would merge keys that differ only in case.
    Statement collation(db_,
                        "SELECT coll FROM pragma_index_xinfo((SELECT name FROM"
                        " pragma_index_list('kv') WHERE origin = 'pk')) WHERE cid = 0");
    rc = collation.Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        return failure(rc);
    }
    if (rc == SQLITE_DONE || collation.Text(0) != "BINARY") {
        reason = "its save table does not compare keys byte for byte";
        return Attempt::Broken;
    }
    return Attempt::Ready;
}

SqliteSaveStore::Attempt SqliteSaveStore::Load(std::string& reason) {
    Statement rows(db_, "SELECT key, kind, ivalue, fvalue, tvalue FROM kv");
    int ignored = 0;
    int rc = SQLITE_OK;
    while ((rc = rows.Step()) == SQLITE_ROW) {
        if (rows.IsNull(0)) {
            ++ignored;
            continue;
        }
        std::string key = rows.Text(0);
        switch (rows.Int(1)) {
            case kKindInt:
                // Only a whole number is one: SQLite would read "12abc" as 12 and nothing as
                // 0. Anything else is kept as the text it is, a value of the wrong kind that
                // the game's checks replace and warn about rather than take as a number.
                if (sqlite3_column_type(rows.Get(), 2) == SQLITE_INTEGER) {
                    values_[std::move(key)] = ToInt32(rows.Int(2));
                } else {
                    values_[std::move(key)] = rows.Text(2);
                }
                break;
            case kKindFloat: {
                // SQLite keeps a NaN as NULL; a text or a blob ("12abc", which SQLite would
                // read as 12) is no number either, and reads as NaN for the checks to replace.
                const int type = sqlite3_column_type(rows.Get(), 3);
                values_[std::move(key)] =
                    type == SQLITE_FLOAT || type == SQLITE_INTEGER
                        ? static_cast<float>(sqlite3_column_double(rows.Get(), 3))
                        : std::numeric_limits<float>::quiet_NaN();
                break;
            }
            case kKindString:
                values_[std::move(key)] = rows.Text(4);
                break;
            default:
                ++ignored;
                break;
        }
    }
    if (rc != SQLITE_DONE) {
        values_.clear();
        reason = sqlite3_errmsg(db_);
        return IsDamage(rc) ? Attempt::Broken : Attempt::Unusable;
    }
    if (ignored > 0) {
        Say("The save file " + file_.string() + " has " + std::to_string(ignored) +
            " entries this version cannot read; they are ignored.");
    }
    return Attempt::Ready;
}

std::filesystem::path SqliteSaveStore::MoveAside(std::string& reason, bool companionsOnly,
                                                 const std::string& name) const {
    // Bounded so that a folder full of old broken saves cannot hang the start of the game.
    constexpr int kMaxBrokenCopies = 1000;
    for (int n = 0; n < kMaxBrokenCopies; ++n) {
        const fs::path target = WithSuffix(file_, n == 0 ? name : name + "." + std::to_string(n));
        bool taken = Exists(target);
        for (const char* suffix : kCompanions) {
            taken = taken || Exists(WithSuffix(target, suffix));
        }
        if (taken) {
            continue;
        }

        std::error_code ec;
        if (!companionsOnly) {
            fs::rename(file_, target, ec);
        }
        if (ec) {
            reason = ec.message();
            return {};
        }
        for (const char* suffix : kCompanions) {
            const fs::path companion = WithSuffix(file_, suffix);
            if (!Exists(companion)) {
                continue;
            }
            fs::rename(companion, WithSuffix(target, suffix), ec);
            if (ec) {
                reason = companion.string() + ": " + ec.message();
                return {};
            }
        }
        return target;
    }
    reason = "there are too many broken saves beside it";
    return {};
}

void SqliteSaveStore::Close(bool keepWal) {
    if (db_ == nullptr) {
        return;
    }
    if (keepWal) {
        // Closing would otherwise fold the -wal into the main file and delete it.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteSaveStore::SetInt(const std::string& key, std::int32_t value) {
    Set(key, value);
}

void SqliteSaveStore::SetFloat(const std::string& key, float value) {
    Set(key, value);
}

void SqliteSaveStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

// Replaces the value whatever kind it had before. A key is marked only after it is in values_,
// which keeps dirty_ a subset of the map.
void SqliteSaveStore::Set(const std::string& key, Value value) {
    values_[key] = std::move(value);
    dirty_.insert(key);
}

std::int32_t SqliteSaveStore::GetInt(const std::string& key) const {
    return GetInt(key, 0);
}

// Kinds are not converted: a key last set with SetFloat() gives the fallback here, just as a
// missing key does.
std::int32_t SqliteSaveStore::GetInt(const std::string& key, std::int32_t fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value != nullptr ? *value : fallback;
}

float SqliteSaveStore::GetFloat(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return 0.0f;
    }
    const auto* value = std::get_if<float>(&it->second);
    return value != nullptr ? *value : 0.0f;
}

std::string SqliteSaveStore::GetString(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return {};
    }
    const auto* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : std::string{};
}

bool SqliteSaveStore::HasKey(const std::string& key) const {
    return values_.contains(key);
}

// Kind here is the one inherited from SaveStore, which hides the enum of stored numbers at the
// top.
SaveStore::Kind SqliteSaveStore::KindOf(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return Kind::Absent;
    if (std::holds_alternative<std::int32_t>(it->second)) return Kind::Int;
    if (std::holds_alternative<float>(it->second)) return Kind::Float;
    return Kind::Text;
}

// Earlier changes are forgotten because the delete covers them. Keys set afterwards become dirty
// again and are written after it in the same transaction.
void SqliteSaveStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    deleteAllPending_ = true;
}

bool SqliteSaveStore::Flush() {
    if (db_ == nullptr) {
        // Said once: every action of the player asks again.
        if (!failing_) {
            Say("The save file " + file_.string() +
                " could not be opened, so progress is not being saved.");
        }
        failing_ = true;
        return false;
    }
    if (readOnly_) {
        // Said once, at opening; the values stay in memory.
        return false;
    }
    if (!StillThere()) {
        Reattach();
        if (db_ == nullptr) {
            return false;
        }
    }
    if (!HasUnflushedChanges()) {
        return true;
    }
    std::string reason;
    if (!WritePending(reason)) {
        if (sqlite3_get_autocommit(db_) == 0) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        // A full disk: fold the log back and cut it short, so that the space it held is
        // there for the next try.
        if (options_.journal == Journal::WriteAheadLog) {
            sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        }
        // Once until a commit succeeds: a full disk refuses every try alike.
        if (!failing_) {
            Say("Could not write the save file " + file_.string() + ": " + reason +
                "; the game keeps trying.");
        }
        failing_ = true;
        return false;
    }
    dirty_.clear();
    deleteAllPending_ = false;
    if (failing_) Say("The save file " + file_.string() + " is written again.");
    failing_ = false;
    return true;
}

bool SqliteSaveStore::WritePending(std::string& reason) {
    const auto failed = [this, &reason] {
        reason = sqlite3_errmsg(db_);
        return false;
    };

    // IMMEDIATE takes the write lock at once, so a busy file is noticed here, after the busy
    // timeout, and not halfway through the changes.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return failed();
    }
    // The delete must come before the upserts, or it would remove the rows set after DeleteAll().
    if (deleteAllPending_ &&
        sqlite3_exec(db_, "DELETE FROM kv", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return failed();
    }
    if (!dirty_.empty()) {
        Statement upsert(db_, kUpsert);
        sqlite3_stmt* stmt = upsert.Get();
        if (stmt == nullptr) {
            return failed();
        }
        for (const std::string& key : dirty_) {
            const auto it = values_.find(key);
            if (it == values_.end()) {
                continue;
            }
            // A stepped statement refuses new bindings until it is reset. Resetting keeps the old
            // ones, so they are cleared too: otherwise a string written after the int 7 would
            // carry 7 in its ivalue.
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
            const int rc = BindRow(stmt, key, it->second);
            if (rc != SQLITE_OK || sqlite3_step(stmt) != SQLITE_DONE) {
                return failed();
            }
        }
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return failed();
    }
    return true;
}

bool SqliteSaveStore::HasUnflushedChanges() const {
    return !dirty_.empty() || deleteAllPending_;
}

bool SqliteSaveStore::IntegrityOk() const {
    if (db_ == nullptr) {
        return false;
    }
    Statement check(db_, "PRAGMA integrity_check");
    // An intact file gives exactly one row, "ok"; the last step confirms that nothing follows it.
    return check.Step() == SQLITE_ROW && check.Text(0) == "ok" && check.Step() == SQLITE_DONE;
}

std::string SqliteSaveStore::KeepCopy() {
    if (db_ == nullptr || !keptCopy_.empty()) return keptCopy_.string();
    // Bounded, as the broken copies are.
    constexpr int kMaxCopies = 1000;
    for (int n = 0; n < kMaxCopies; ++n) {
        const fs::path target =
            WithSuffix(file_, n == 0 ? ".damaged" : ".damaged." + std::to_string(n));
        if (Exists(target)) continue;
        // The file still holds what was read: nothing set since is written before a flush.
        Statement copy(db_, "VACUUM INTO ?1");
        sqlite3_bind_text(copy.Get(), 1, target.c_str(), -1, SQLITE_TRANSIENT);
        if (copy.Step() != SQLITE_DONE) {
            Say("A copy of the save could not be kept as " + target.string() + ": " +
                sqlite3_errmsg(db_) + ".");
            return {};
        }
        keptCopy_ = target;
        return keptCopy_.string();
    }
    return {};
}

bool SqliteSaveStore::IsBackedByFile() const {
    return db_ != nullptr;
}

const std::filesystem::path& SqliteSaveStore::Path() const {
    return file_;
}

void SqliteSaveStore::Say(const std::string& message) const {
    // Calling an empty std::function would throw, and warn may be empty.
    if (warn_) {
        warn_(message);
    }
}

void SqliteSaveStore::CannotOpen(const std::string& reason) {
    unopened_ = WhyUnopened(file_);
    unopenedReason_ = reason;
}

}  // namespace hope
