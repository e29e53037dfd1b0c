/*
 * Pins down what the game may rely on when it saves. One typed suite runs the same tests on the
 * memory store and on the SQLite store, with Restart standing for quitting and starting again. The
 * tests after it take the SQLite store through locks, damaged files, leftover logs, a full disk
 * and files that vanish or cannot be written. The fixture gives each test its own folder and
 * collects the warnings, while RawDb reads the same file over a separate connection, so that what
 * a store reports can be compared with what is on disk.
 */
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/MemorySaveStore.h"
#include "platform/SaveStore.h"
#include "platform/SqliteSaveStore.h"

namespace hope {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

using Value = std::variant<std::int32_t, float, std::string>;

// Floats are compared by their bits, since == takes 0.0 and -0.0 for equal and a NaN for different
// from itself. Copying with memcpy reads the bits without breaking the aliasing rules.
std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The alternative held by the variant is the kind: it picks the setter in Put and the expectations
// in ExpectHolds.
struct Sample {
    std::string key;
    Value value;
};

// One of each awkward value per kind; the floats are the ones that a text or float-to-text
// round trip would bend.
const std::vector<Sample>& Samples() {
    // Built once, on first use. Zero and the empty text equal the defaults, so they would expose a
    // store that mistakes them for absent keys. NulInsideKey passes the length 3, because a string
    // made from the bare literal would end at the NUL and hold just "a".
    static const std::vector<Sample> samples{
        {"GoldKey", std::int32_t{0}},
        {"DebtKey", std::int32_t{-1}},
        {"MinKey", std::numeric_limits<std::int32_t>::min()},
        {"MaxKey", std::numeric_limits<std::int32_t>::max()},
        {"HalfKey", 12.5f},
        {"TenthKey", 0.1f},
        {"LossKey", -2000.0f},
        {"ThirdKey", 1.0f / 3.0f},
        {"TinyKey", std::numeric_limits<float>::denorm_min()},
        {"HugeKey", std::numeric_limits<float>::max()},
        {"EmptyTextKey", std::string{}},
        {"ColonyNameKey", std::string{"Umut Kolonisi"}},
        {"İnşaattakiBinaKey", std::string{"Şantiye: ğüşıöçİ"}},
        {"NulInsideKey", std::string{"a\0b", 3}},
    };
    return samples;
}

// Sets without flushing, so the caller decides when the values reach the disk.
void Put(SaveStore& store, const Sample& sample) {
    if (const auto* i = std::get_if<std::int32_t>(&sample.value)) {
        store.SetInt(sample.key, *i);
    } else if (const auto* f = std::get_if<float>(&sample.value)) {
        store.SetFloat(sample.key, *f);
    } else {
        store.SetString(sample.key, std::get<std::string>(sample.value));
    }
}

// The value reads back exactly, and reading it as either other kind reads that kind's default.
void ExpectHolds(const SaveStore& store, const Sample& sample) {
    SCOPED_TRACE("key " + sample.key);
    EXPECT_TRUE(store.HasKey(sample.key));
    if (const auto* i = std::get_if<std::int32_t>(&sample.value)) {
        EXPECT_EQ(store.GetInt(sample.key), *i);
        // The second read is needed for a stored 0: without a default, a lost key would read as 0
        // too, but with 4242 the two differ.
        EXPECT_EQ(store.GetInt(sample.key, 4242), *i);
    } else {
        EXPECT_EQ(store.GetInt(sample.key), 0);
        // A key of another kind has to give back the caller's default, so 12.5f must not come out
        // as 12.
        EXPECT_EQ(store.GetInt(sample.key, 4242), 4242);
    }
    if (const auto* f = std::get_if<float>(&sample.value)) {
        EXPECT_EQ(Bits(store.GetFloat(sample.key)), Bits(*f))
            << "read " << store.GetFloat(sample.key) << ", set " << *f;
    } else {
        EXPECT_EQ(store.GetFloat(sample.key), 0.0f);
    }
    if (const auto* s = std::get_if<std::string>(&sample.value)) {
        EXPECT_EQ(store.GetString(sample.key), *s);
    } else {
        EXPECT_EQ(store.GetString(sample.key), "");
    }
}

// A file that cannot be opened reads as an empty string, so comparing with known content also
// proves that the file exists. Where the content is not known beforehand, the tests first assert
// that it is not empty.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content; an empty string leaves a file of zero bytes. The stream closes on
// return, so the next step sees all of it.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Appends to the full name instead of replacing the extension: save.db with "-wal" gives
// save.db-wal, the name SQLite uses for its log.
fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    return fs::path(file.string() + suffix);
}

// A second connection to a save file, as a tool or a restarted game would open it.
class RawDb {
  public:
    // The default flags can neither write nor create, so looking for a save that is not there
    // fails the test instead of making one.
    explicit RawDb(const fs::path& file, int flags = SQLITE_OPEN_READONLY) {
        // SQLite normally hands back a handle even when opening fails. The message is read from
        // it, and the destructor still has to close it.
        if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db_);
        }
    }
    ~RawDb() { sqlite3_close_v2(db_); }
    // The connection has a single owner; a copy would close the same handle twice.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Several statements separated by semicolons may be passed; they run in turn, up to the first
    // that fails.
    void Exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (error != nullptr ? error : "?");
        }
        // The message was allocated by SQLite and must be freed by it. After a success the pointer
        // is still null, which sqlite3_free accepts.
        sqlite3_free(error);
    }

    std::set<std::string> Keys() {
        std::set<std::string> keys;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT key FROM kv", -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db_);
        }
        // After a failed prepare stmt is null, so the loop is skipped and an empty set returned.
        while (stmt != nullptr && sqlite3_step(stmt) == SQLITE_ROW) {
            // The length is taken from SQLite and not from a terminating NUL. The bytes are copied
            // into the set here, because the next step invalidates the pointer.
            keys.emplace(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                         static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        }
        sqlite3_finalize(stmt);
        return keys;
    }

    // An empty result means that there is no such row, which sets an absent key apart from a
    // stored 0. A row whose ivalue is NULL would read as 0.
    std::optional<std::int64_t> Int(const std::string& key) {
        std::optional<std::int64_t> value;
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, "SELECT ivalue FROM kv WHERE key = ?", -1, &stmt, nullptr);
        // Parameters are numbered from 1, the columns read below from 0.
        sqlite3_bind_text(stmt, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            value = sqlite3_column_int64(stmt, 0);
        }
        sqlite3_finalize(stmt);
        return value;
    }

  private:
    sqlite3* db_ = nullptr;
};

// The temporary connection closes at the end of its statement, so the file is complete and
// unlocked when this returns.
void MakeWithSql(const fs::path& file, const char* sql) {
    RawDb(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE).Exec(sql);
}

// Every test gets its own folder, so a failed run leaves nothing for the next one to trip on.
class SaveFileTest : public ::testing::Test {
  public:
    // Public because SqliteKind, which is not a fixture, calls it. The callback holds this, so a
    // store must be gone before the fixture is. Warnings of all the stores a test opens end up in
    // one list, in order.
    std::unique_ptr<SqliteSaveStore> OpenSqlite(const fs::path& file) {
        return SqliteSaveStore::Open(file,
                                     [this](const std::string& w) { warnings_.push_back(w); });
    }
    std::unique_ptr<SqliteSaveStore> OpenSqlite() { return OpenSqlite(file_); }

  protected:
    void SetUp() override {
        std::random_device random;
        // Parameterised test names hold a '/'.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dir_ = fs::temp_directory_path() /
               ("hope-save-" + name + "-" + std::to_string(random()) + std::to_string(random()));
        // create_directories returns false for a folder that already exists, so this also fails if
        // the name was taken.
        ASSERT_TRUE(fs::create_directories(dir_));
        // Only the path is set; the test starts without a save file.
        file_ = dir_ / "save.db";
    }

    void TearDown() override {
        // The overload with an error code keeps a failed clean-up from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path dir_;
    fs::path file_;
    std::vector<std::string> warnings_;
};

// ---- The behaviour every store shares -----------------------------------------------------

struct MemoryKind {
    // Without a previous store this is the first start. Otherwise the same object goes on, as
    // there is no file to read back from. The cast holds because Restart passes only what this
    // function returned.
    static std::unique_ptr<SaveStore> Open(SaveFileTest&, std::unique_ptr<SaveStore> previous) {
        if (previous == nullptr) {
            return std::make_unique<MemorySaveStore>();
        }
        // What a restarted game sees: only what was flushed.
        static_cast<MemorySaveStore&>(*previous).DiscardUnflushedChanges();
        return previous;
    }
};

struct SqliteKind {
    // Were the old store still open, the new one would find the file in use and work without it,
    // as ASecondCopyOfTheGameOpensNothing shows.
    static std::unique_ptr<SaveStore> Open(SaveFileTest& test,
                                           std::unique_ptr<SaveStore> previous) {
        previous.reset();  // closes the file first, as quitting the game would
        return test.OpenSqlite();
    }
};

// Kind says how to open and reopen a store. The tests see only the SaveStore interface, so they
// cannot lean on something that one kind alone offers.
template <typename Kind>
class SaveStoreContract : public SaveFileTest {
  protected:
    void SetUp() override {
        SaveFileTest::SetUp();
        store_ = Kind::Open(*this, nullptr);
    }

    // The store goes first, since closing it can still write and warn. The warnings are checked
    // after that, and the folder is removed last.
    void TearDown() override {
        store_.reset();
        EXPECT_THAT(warnings_, IsEmpty());
        SaveFileTest::TearDown();
    }

    // Flushes and reads the store back as the next start of the game would.
    void Restart() {
        // A failed assertion leaves only this helper; the calling test goes on with the store it
        // had.
        ASSERT_TRUE(store_->Flush());
        store_ = Kind::Open(*this, std::move(store_));
    }

    std::unique_ptr<SaveStore> store_;
};

using StoreKinds = ::testing::Types<MemoryKind, SqliteKind>;

// Names the runs after their store, where the default would be the index of the type.
class StoreKindNames {
  public:
    template <typename T>
    static std::string GetName(int) {
        return std::is_same_v<T, MemoryKind> ? "Memory" : "Sqlite";
    }
};

TYPED_TEST_SUITE(SaveStoreContract, StoreKinds, StoreKindNames);

// All samples are set before the first is read, so a key that overwrote another would show. The
// first reads see pending values, those after Restart see what was flushed.
TYPED_TEST(SaveStoreContract, EveryKindReadsBackExactlyBeforeAndAfterRestart) {
    for (const Sample& sample : Samples()) {
        Put(*this->store_, sample);
    }
    for (const Sample& sample : Samples()) {
        ExpectHolds(*this->store_, sample);
    }
    this->Restart();
    for (const Sample& sample : Samples()) {
        ExpectHolds(*this->store_, sample);
    }
}

TYPED_TEST(SaveStoreContract, AbsentKeysReadTheDefaults) {
    // The key asked for below differs only in the case of its first letter; a store that folds
    // case would answer 12.
    this->store_->SetInt("PopulationKey", 12);
    SaveStore& store = *this->store_;

    EXPECT_FALSE(store.HasKey("populationKey"));
    EXPECT_EQ(store.GetInt("populationKey"), 0);
    EXPECT_EQ(store.GetInt("populationKey", -7), -7);
    EXPECT_EQ(store.GetFloat("populationKey"), 0.0f);
    EXPECT_EQ(store.GetString("populationKey"), "");
    EXPECT_FALSE(store.HasKey(""));
}

// Each step gives the same key another kind, and ExpectHolds checks that the former kind is gone.
// The last value is 0, which only HasKey and the explicit default can tell from a lost key.
TYPED_TEST(SaveStoreContract, SettingAgainReplacesValueAndKind) {
    Put(*this->store_, {"MoraleKey", std::int32_t{3}});
    Put(*this->store_, {"MoraleKey", 0.75f});
    ExpectHolds(*this->store_, {"MoraleKey", 0.75f});
    Put(*this->store_, {"MoraleKey", std::string{"high"}});
    this->Restart();
    ExpectHolds(*this->store_, {"MoraleKey", std::string{"high"}});
    Put(*this->store_, {"MoraleKey", std::int32_t{0}});
    this->Restart();
    ExpectHolds(*this->store_, {"MoraleKey", std::int32_t{0}});
}

TYPED_TEST(SaveStoreContract, KeysMatchByteForByte) {
    // Look-alikes that case folding, Turkish dotless/dotted i, accent stripping, Unicode
    // normalisation or trimming would merge; each must stay a key of its own.
    const std::vector<std::string> keys{
        "FirstEnterTheGameKey",
        "firstEnterTheGame",
        "firstEnterTheGameKey",
        "FIRSTENTERTHEGAMEKEY",
        "FirstEnterTheGameKey ",
        "İnşaattakiBinaKey",
        "InşaattakiBinaKey",
        "inşaattakiBinaKey",
        "İnsaattakiBinaKey",
        "ÜniversiteİnşaEdildiMiKey",
        "üniversiteİnşaEdildiMiKey",
        "UniversiteInsaEdildiMiKey",
        "ÜniversiteinşaEdildiMiKey",
        "görevdekiShip",
        "GörevdekiShip",
        "gorevdekiShip",
        "görevdekiship",
        "go\xcc\x88revdekiShip",  // o followed by a combining diaeresis
    };
    // Numbered from 1, because 0 is also what an absent key gives. If two keys were merged, the
    // earlier one would read the later one's number.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        this->store_->SetInt(keys[i], static_cast<std::int32_t>(i) + 1);
    }
    // The first pass reads pending values; the Restart at its end makes the second one read
    // flushed values.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(this->store_->GetInt(keys[i]), static_cast<std::int32_t>(i) + 1)
                << keys[i] << (pass == 0 ? "" : " after restart");
        }
        EXPECT_FALSE(this->store_->HasKey("firstenterthegamekey"));
        this->Restart();
    }
}

TYPED_TEST(SaveStoreContract, DeleteAllForgetsEverythingButLaterSetsCount) {
    for (const Sample& sample : Samples()) {
        Put(*this->store_, sample);
    }
    this->Restart();

    this->store_->DeleteAll();
    // The deletion is itself a pending change. If it did not count as one, a flush could be
    // skipped and the old keys would return at the next start.
    EXPECT_TRUE(this->store_->HasUnflushedChanges());
    for (const Sample& sample : Samples()) {
        EXPECT_FALSE(this->store_->HasKey(sample.key)) << sample.key;
    }
    EXPECT_EQ(this->store_->GetInt("MaxKey"), 0);
    EXPECT_EQ(this->store_->GetString("ColonyNameKey"), "");

    // Set after the deletion and flushed together with it, so the flush must apply the two in that
    // order or DayKey would be lost as well.
    this->store_->SetInt("DayKey", 1);
    this->Restart();
    for (const Sample& sample : Samples()) {
        EXPECT_FALSE(this->store_->HasKey(sample.key)) << sample.key << " came back";
    }
    EXPECT_EQ(this->store_->GetInt("DayKey"), 1);
}

TYPED_TEST(SaveStoreContract, UnflushedChangesAreTrackedUntilAFlush) {
    SaveStore& store = *this->store_;
    EXPECT_FALSE(store.HasUnflushedChanges());
    store.SetString("ShipNameKey", "Umut");
    EXPECT_TRUE(store.HasUnflushedChanges());
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.HasUnflushedChanges());
    // With nothing pending a flush still reports success, so a caller need not ask first.
    EXPECT_TRUE(store.Flush());
    store.SetFloat("FuelKey", 0.5f);
    EXPECT_TRUE(store.HasUnflushedChanges());
}

// ---- The memory store's test hooks ---------------------------------------------------------

TEST(MemorySaveStoreTest, FailingFlushesKeepChangesUntilOneSucceeds) {
    MemorySaveStore store;
    store.SetInt("DayKey", 1);
    ASSERT_TRUE(store.Flush());

    store.SetInt("DayKey", 2);
    // Two flushes fail and the third, further down, goes through.
    store.FailNextFlushes(2);
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.HasUnflushedChanges());
    EXPECT_EQ(store.GetInt("DayKey"), 2);

    // A crash now loses the day the failing disk never took.
    MemorySaveStore crashed = store;
    // The crash is tried on a copy, so that the store itself keeps day 2 pending for the flush
    // that succeeds. The copy falls back to 1, the last value a flush took.
    crashed.DiscardUnflushedChanges();
    EXPECT_EQ(crashed.GetInt("DayKey"), 1);

    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.HasUnflushedChanges());
    // With nothing pending, discarding changes nothing: day 2 has been flushed by now.
    store.DiscardUnflushedChanges();
    EXPECT_EQ(store.GetInt("DayKey"), 2);
}

TEST(MemorySaveStoreTest, CrashForgetsAnUnflushedDeleteAll) {
    MemorySaveStore store;
    store.SetString("ColonyNameKey", "Umut");
    ASSERT_TRUE(store.Flush());
    store.DeleteAll();
    // What was flushed has to outlive DeleteAll until a flush confirms the deletion, or there
    // would be nothing to come back to.
    store.DiscardUnflushedChanges();
    EXPECT_EQ(store.GetString("ColonyNameKey"), "Umut");
    EXPECT_FALSE(store.HasUnflushedChanges());
}

// ---- The SQLite store ----------------------------------------------------------------------

using SqliteSaveStoreTest = SaveFileTest;

// Flush is not called here; the values are written as the store is destroyed at the end of the
// block.
TEST_F(SqliteSaveStoreTest, ClosingFlushesWhatIsPending) {
    {
        auto store = OpenSqlite();
        store->SetInt("DayKey", 9);
        store->SetString("görevdekiShip", "Umut");
    }
    auto reopened = OpenSqlite();
    EXPECT_EQ(reopened->GetInt("DayKey"), 9);
    EXPECT_EQ(reopened->GetString("görevdekiShip"), "Umut");
    EXPECT_TRUE(reopened->IntegrityOk());
    EXPECT_THAT(warnings_, IsEmpty());
}

TEST_F(SqliteSaveStoreTest, ANanSurvivesReopening) {
    // The temporary store closes, and so writes, at the end of this statement. SQLite turns a NaN
    // bound as a number into NULL, so the key has to count as present even where its row holds no
    // number.
    OpenSqlite()->SetFloat("OddKey", std::numeric_limits<float>::quiet_NaN());
    auto store = OpenSqlite();
    EXPECT_TRUE(store->HasKey("OddKey"));
    EXPECT_TRUE(std::isnan(store->GetFloat("OddKey")));
}

// Kind 0 marks an integer and kind 1 a float. SQLite converts on insert where nothing is lost, so
// '12' becomes 12.0 in the REAL column and '1' becomes 1 in the INTEGER column. '12abc', the blob,
// and 1.5 in the INTEGER column stay as they are, and those are the damaged values.
TEST_F(SqliteSaveStoreTest, AValueThatIsNoNumberIsNeverReadAsOne) {
    // SQLite would read "12abc" as 12 and nothing as 0: a save whose numbers were damaged
    // must look damaged to the game, so that its checks replace them and say so.
    MakeWithSql(file_,
                "CREATE TABLE kv(key TEXT PRIMARY KEY, kind INTEGER NOT NULL,"
                " ivalue INTEGER, fvalue REAL, tvalue TEXT);"
                "INSERT INTO kv VALUES('TimeKey', 1, NULL, '12abc', NULL);"
                "INSERT INTO kv VALUES('FoodKey', 1, NULL, x'01', NULL);"
                "INSERT INTO kv VALUES('ironKey', 1, NULL, '12', NULL);"
                "INSERT INTO kv VALUES('lawLeftDayKey', 0, '12abc', NULL, NULL);"
                "INSERT INTO kv VALUES('görevdekiShip', 0, NULL, NULL, NULL);"
                "INSERT INTO kv VALUES('BuildingTimeKey', 0, 1.5, NULL, NULL);"
                "INSERT INTO kv VALUES('zenginlerGeldiMi', 0, '1', NULL, NULL)");
    auto store = OpenSqlite();
    EXPECT_TRUE(std::isnan(store->GetFloat("TimeKey")));
    EXPECT_TRUE(std::isnan(store->GetFloat("FoodKey")));
    EXPECT_EQ(store->GetFloat("ironKey"), 12) << "a number written as text is a number";
    // A damaged float can be read as NaN, but an int has no such value. Its damage shows in
    // KindOf, which must not answer Int, while HasKey still says that the key is there.
    for (const char* key : {"lawLeftDayKey", "görevdekiShip", "BuildingTimeKey"}) {
        EXPECT_NE(store->KindOf(key), SaveStore::Kind::Int) << key;
        EXPECT_TRUE(store->HasKey(key)) << key << " is damaged, not absent";
    }
    EXPECT_EQ(store->GetInt("zenginlerGeldiMi"), 1);
}

TEST_F(SqliteSaveStoreTest, OnlyFlushedValuesAreOnDisk) {
    auto store = OpenSqlite();
    store->SetInt("DayKey", 1);
    ASSERT_TRUE(store->Flush());
    store->SetInt("DayKey", 2);
    store->SetInt("FoodKey", 30);

    {
        // The reading connection lives only in this block and is closed before the store flushes
        // again.
        RawDb disk(file_);
        EXPECT_EQ(disk.Int("DayKey"), 1);
        EXPECT_EQ(disk.Keys(), std::set<std::string>{"DayKey"});
    }
    ASSERT_TRUE(store->Flush());
    RawDb disk(file_);
    EXPECT_EQ(disk.Int("DayKey"), 2);
    EXPECT_EQ(disk.Int("FoodKey"), 30);
}

TEST_F(SqliteSaveStoreTest, FlushedDeleteAllEmptiesTheFile) {
    auto store = OpenSqlite();
    for (const Sample& sample : Samples()) {
        Put(*store, sample);
    }
    ASSERT_TRUE(store->Flush());
    store->DeleteAll();
    {
        RawDb disk(file_);
        EXPECT_THAT(disk.Keys(), SizeIs(Samples().size())) << "DeleteAll wrote before Flush";
    }
    ASSERT_TRUE(store->Flush());
    // Closed before the file is examined, so that the raw read and the reopened store both see the
    // file as quitting leaves it.
    store.reset();

    EXPECT_THAT(RawDb(file_).Keys(), IsEmpty());
    store = OpenSqlite();
    for (const Sample& sample : Samples()) {
        EXPECT_FALSE(store->HasKey(sample.key)) << sample.key;
    }
}

// To SQLite a file of zero bytes is a new database, so it is used in place and not moved aside.
// That changes when a log lies beside it, as AnEmptyFileBesideItsLogIsMovedAsideWithIt shows.
TEST_F(SqliteSaveStoreTest, ZeroByteFileIsANewSave) {
    WriteBytes(file_, "");
    auto store = OpenSqlite();
    EXPECT_TRUE(store->IsBackedByFile());
    store->SetInt("DayKey", 1);
    EXPECT_TRUE(store->Flush());
    EXPECT_TRUE(store->IntegrityOk());
    EXPECT_FALSE(fs::exists(WithSuffix(file_, ".broken")));
    EXPECT_THAT(warnings_, IsEmpty());
}

TEST_F(SqliteSaveStoreTest, CreatesMissingFolders) {
    const fs::path nested = dir_ / "Hope Colony" / "saves" / "slot1.db";
    // None of the folders below dir_ exists yet. Each temporary store closes at the end of its
    // statement, so the next line can open the same file and find the value flushed.
    OpenSqlite(nested)->SetInt("DayKey", 4);
    EXPECT_EQ(OpenSqlite(nested)->GetInt("DayKey"), 4);
    EXPECT_THAT(warnings_, IsEmpty());
}

// A flush that cannot get at the file: a second connection holds the write lock, as another
// copy of the game or a save editor would.
class SqliteSaveStoreFailingFlushTest : public SaveFileTest {
  protected:
    // BEGIN EXCLUSIVE takes the lock at once and not at the first write. The file is opened
    // without permission to create it, so it must exist; ARefusalIsSaidOnceUntilACommitSucceeds
    // relies on opening a store having made it.
    void Lock() {
        locker_ = std::make_unique<RawDb>(file_, SQLITE_OPEN_READWRITE);
        locker_->Exec("BEGIN EXCLUSIVE");
    }
    void Unlock() {
        locker_->Exec("ROLLBACK");
        locker_.reset();
    }

    std::unique_ptr<RawDb> locker_;
};

TEST_F(SqliteSaveStoreFailingFlushTest, KeepsValuesAndWritesThemOnceTheFileIsFree) {
    auto store = OpenSqlite();
    store->SetInt("DayKey", 1);
    ASSERT_TRUE(store->Flush());

    store->SetInt("DayKey", 2);
    store->SetString("ColonyNameKey", "Umut");
    Lock();
    EXPECT_FALSE(store->Flush());
    EXPECT_THAT(warnings_, SizeIs(1));
    // A refused flush drops nothing: the values still answer reads, and the flag stays set so that
    // a later flush writes them.
    EXPECT_TRUE(store->HasUnflushedChanges());
    EXPECT_EQ(store->GetInt("DayKey"), 2);
    EXPECT_EQ(store->GetString("ColonyNameKey"), "Umut");
    EXPECT_FALSE(store->Flush()) << "a retry while still locked must fail too";
    Unlock();

    EXPECT_TRUE(store->Flush());
    EXPECT_FALSE(store->HasUnflushedChanges());
    RawDb disk(file_);
    EXPECT_EQ(disk.Int("DayKey"), 2);
    EXPECT_EQ(disk.Keys(), (std::set<std::string>{"DayKey", "ColonyNameKey"}));
}

// Each frame that sets something asks again: the refusal is said once, then its end, and
// a new refusal after that is said again.
TEST_F(SqliteSaveStoreFailingFlushTest, ARefusalIsSaidOnceUntilACommitSucceeds) {
    auto store = OpenSqlite();
    // Counts the warnings that contain the given words, so the wording around them may change.
    const auto said = [this](const char* words) {
        return std::count_if(warnings_.begin(), warnings_.end(), [words](const std::string& w) {
            return w.find(words) != std::string::npos;
        });
    };
    Lock();
    // Five changed values make five refused flushes, and the count of warnings must still be 1.
    for (int frame = 0; frame < 5; ++frame) {
        store->SetInt("DayKey", frame);
        EXPECT_FALSE(store->Flush());
    }
    EXPECT_EQ(said("Could not write"), 1);
    Unlock();
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(said("is written again"), 1);
    // A new change is needed for this flush to have something to write. The success before it
    // ended the silence, so this refusal takes the count from 1 to 2.
    store->SetInt("DayKey", 6);
    Lock();
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(said("Could not write"), 2);
    // Unlocked while the store still exists, since it flushes the pending day as it closes at the
    // end of the test.
    Unlock();
}

TEST_F(SqliteSaveStoreFailingFlushTest, KeepsAPendingDeleteAll) {
    auto store = OpenSqlite();
    store->SetInt("OldKey", 1);
    ASSERT_TRUE(store->Flush());
    store->DeleteAll();
    store->SetInt("NewKey", 2);

    Lock();
    EXPECT_FALSE(store->Flush());
    Unlock();
    // The retry has to repeat the deletion as well as the set. If it only wrote NewKey, OldKey
    // would still be in the file.
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(RawDb(file_).Keys(), std::set<std::string>{"NewKey"});
}

TEST_F(SqliteSaveStoreFailingFlushTest, AWriteRefusedMidwayLeavesTheFileAsItWas) {
    auto store = OpenSqlite();
    for (const Sample& sample : Samples()) {
        Put(*store, sample);
    }
    ASSERT_TRUE(store->Flush());
    {
        // The trigger refuses a single row, so the flush fails partway through its writes and not
        // at the start, as it does under a lock. The tool's connection is closed again before the
        // store writes.
        RawDb tool(file_, SQLITE_OPEN_READWRITE);
        tool.Exec(
            "CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = 'PoisonKey'"
            " BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    }

    store->DeleteAll();
    for (int i = 0; i < 20; ++i) {
        store->SetInt("NewKey" + std::to_string(i), i);
    }
    store->SetInt("PoisonKey", 1);
    EXPECT_FALSE(store->Flush());
    ASSERT_THAT(warnings_, SizeIs(1));
    EXPECT_THAT(warnings_[0], HasSubstr("disk full"));
    {
        RawDb disk(file_);
        // The old rows are all there and NewKey0 is not, so the deletion and the inserts must
        // belong to one transaction that was rolled back as a whole.
        EXPECT_THAT(disk.Keys(), SizeIs(Samples().size()));
        EXPECT_FALSE(disk.Int("NewKey0").has_value());
    }

    // A second connection can write here only if the failed flush left no transaction open. With
    // the trigger gone, the same pending changes go through without being set again.
    RawDb(file_, SQLITE_OPEN_READWRITE).Exec("DROP TRIGGER refuse");
    EXPECT_TRUE(store->Flush());
    store.reset();
    std::set<std::string> expected{"PoisonKey"};
    for (int i = 0; i < 20; ++i) {
        expected.insert("NewKey" + std::to_string(i));
    }
    EXPECT_EQ(RawDb(file_).Keys(), expected);
}

TEST_F(SqliteSaveStoreTest, WithoutAUsableFileItWorksInMemoryAndEveryFlushFails) {
    // A plain file in the folder's place stops even root, whom permission bits would not hold
    // back.
    WriteBytes(dir_ / "blocker", "a file where a folder should be");
    const fs::path impossible = dir_ / "blocker" / "save.db";
    auto store = OpenSqlite(impossible);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->IsBackedByFile());
    EXPECT_THAT(warnings_, SizeIs(1));

    store->SetInt("DayKey", 3);
    EXPECT_EQ(store->GetInt("DayKey"), 3);
    EXPECT_FALSE(store->Flush());
    EXPECT_FALSE(store->Flush());
    // One warning came from opening and one from the first refused flush; the second refusal adds
    // none.
    EXPECT_THAT(warnings_, SizeIs(2)) << "said at the first try, not at each";
    EXPECT_TRUE(store->HasUnflushedChanges());
    EXPECT_EQ(ReadBytes(dir_ / "blocker"), "a file where a folder should be");
}

TEST_F(SqliteSaveStoreTest, AFolderAtTheSavePathIsLeftAlone) {
    // A folder cannot be opened as a database, but it is no broken save either. Moving it aside
    // would carry off whatever it holds, so neither a .broken name nor a change inside it may
    // appear.
    fs::create_directories(file_);
    WriteBytes(file_ / "notes.txt", "mine");
    auto store = OpenSqlite();
    EXPECT_FALSE(store->IsBackedByFile());
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(ReadBytes(file_ / "notes.txt"), "mine");
    EXPECT_FALSE(fs::exists(WithSuffix(file_, ".broken")));
}

TEST_F(SqliteSaveStoreTest, ASaveLockedByAnotherProgramIsLeftAlone) {
    // A rollback-journal database under an exclusive lock cannot even be read: that says
    // nothing about whether it is a good save, so it must not be moved aside.
    MakeWithSql(file_,
                "CREATE TABLE kv(key TEXT PRIMARY KEY, kind INTEGER NOT NULL,"
                " ivalue INTEGER, fvalue REAL, tvalue TEXT);"
                "INSERT INTO kv VALUES('DayKey', 0, 40, NULL, NULL)");
    RawDb locker(file_, SQLITE_OPEN_READWRITE);
    // The update keeps the transaction open with day 41 uncommitted, while the save still says 40.
    // Exclusive locking mode also means that the lock is not given up between transactions.
    locker.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE kv SET ivalue = 41");

    auto store = OpenSqlite();
    EXPECT_FALSE(store->IsBackedByFile());
    EXPECT_THAT(warnings_, SizeIs(1));
    EXPECT_FALSE(fs::exists(WithSuffix(file_, ".broken")));
    store->SetInt("DayKey", 1);
    EXPECT_FALSE(store->Flush());
    // Closing is one more chance to write the pending day 1, so the store is closed before the
    // result is read.
    store.reset();

    locker.Exec("COMMIT");
    // Read over the locker's own connection, because in exclusive locking mode it keeps its lock
    // after COMMIT and would shut a new one out.
    EXPECT_EQ(locker.Int("DayKey"), 41);
}

// ---- Files that are not a readable save ----------------------------------------------------

struct BrokenFile {
    // A plain function pointer is enough for make, as the lambdas in the table capture nothing.
    const char* name;
    void (*make)(const fs::path& file);
};

// The cases range from plain text, through sound databases with the wrong tables, to real saves
// with damage. KvFoldingCase has all the right columns, but its NOCASE key would merge names that
// differ only in case, which KeysMatchByteForByte forbids.
const BrokenFile kBrokenFiles[] = {
    {"Text", [](const fs::path& f) { WriteBytes(f, "colony: Umut\nday: 12\n"); }},
    {"HeaderOnly",
     [](const fs::path& f) { WriteBytes(f, std::string("SQLite format 3\0", 16) + "garbage"); }},
    {"OtherSchema",
     [](const fs::path& f) {
         MakeWithSql(f,
                     "CREATE TABLE players(name TEXT, score INTEGER);"
                     "INSERT INTO players VALUES('ayse', 10)");
     }},
    {"KvWithOtherLayout",
     [](const fs::path& f) {
         MakeWithSql(f,
                     "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT);"
                     "INSERT INTO kv VALUES('DayKey', '3')");
     }},
    {"KvFoldingCase",
     [](const fs::path& f) {
         MakeWithSql(f,
                     "CREATE TABLE kv(key TEXT COLLATE NOCASE PRIMARY KEY,"
                     " kind INTEGER NOT NULL, ivalue INTEGER, fvalue REAL, tvalue TEXT)");
     }},
    {"DamagedPages",
     [](const fs::path& f) {
         // 500 rows of 200 characters make about 100,000 bytes, so the table covers many pages for
         // the damage to hit.
         MakeWithSql(f,
                     "CREATE TABLE kv(key TEXT PRIMARY KEY, kind INTEGER NOT NULL,"
                     " ivalue INTEGER, fvalue REAL, tvalue TEXT);"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                     " WHERE i < 500) INSERT INTO kv SELECT 'Key' || i, 2, NULL, NULL,"
                     " printf('%.200c', 'x') FROM n");
         std::string bytes = ReadBytes(f);
         // At SQLite's default page size of 4096 bytes this spares the first page with the header
         // and the table definition, so the file still looks like a save. From 16 bytes into the
         // second page onwards, one byte in seven is overwritten.
         for (std::size_t i = 4096 + 16; i < bytes.size(); i += 7) {
             bytes[i] = static_cast<char>(0xA5);
         }
         WriteBytes(f, bytes);
     }},
    {"OneByteShort",
     [](const fs::path& f) {
         // Passes the quick check; only the full one sees the missing end.
         MakeWithSql(f,
                     "CREATE TABLE kv(key TEXT PRIMARY KEY, kind INTEGER NOT NULL,"
                     " ivalue INTEGER, fvalue REAL, tvalue TEXT);"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                     " WHERE i < 50) INSERT INTO kv SELECT 'Key' || i, 0, i, NULL, NULL"
                     " FROM n");
         // The header still gives the full number of pages, so the file is now shorter than it
         // claims to be.
         fs::resize_file(f, fs::file_size(f) - 1);
     }},
};

// GoogleTest finds this by its name and prints the case's name in messages, where it would
// otherwise dump the struct's bytes.
void PrintTo(const BrokenFile& file, std::ostream* out) {
    *out << file.name;
}

class SqliteSaveStoreBrokenFileTest : public SaveFileTest,
                                      public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(SqliteSaveStoreBrokenFileTest, IsMovedAsideIntactAndTheStoreStartsEmpty) {
    GetParam().make(file_);
    const std::string original = ReadBytes(file_);
    // ReadBytes returns an empty string for a missing file, so without this check a file that was
    // never made would match a copy that was never kept.
    ASSERT_FALSE(original.empty());

    auto store = OpenSqlite();
    const fs::path aside = WithSuffix(file_, ".broken");
    EXPECT_EQ(ReadBytes(aside), original);
    ASSERT_THAT(warnings_, SizeIs(1));
    EXPECT_THAT(warnings_[0], HasSubstr(aside.string()));

    EXPECT_TRUE(store->IsBackedByFile());
    EXPECT_FALSE(store->HasKey("DayKey"));
    store->SetInt("DayKey", 1);
    EXPECT_TRUE(store->Flush());
    store.reset();
    // The new save has to open without being moved aside in its turn: the count of warnings stays
    // at 1 and the first copy keeps its bytes.
    EXPECT_EQ(OpenSqlite()->GetInt("DayKey"), 1);
    EXPECT_THAT(warnings_, SizeIs(1));
    EXPECT_EQ(ReadBytes(aside), original);
}

// The case's name ends the test's name after a '/', as in
// IsMovedAsideIntactAndTheStoreStartsEmpty/Text, and that is the character SetUp replaces in the
// folder name.
INSTANTIATE_TEST_SUITE_P(Kinds, SqliteSaveStoreBrokenFileTest, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteSaveStoreTest, EachBrokenFileGetsAFreeName) {
    WriteBytes(WithSuffix(file_, ".broken"), "first");
    WriteBytes(file_, "second");
    // Opening alone moves the file aside. The store is closed at once, so that the next broken
    // file can be written over the new save. As .broken is taken from the start, "second" goes to
    // .broken.1 and "third" to .broken.2.
    OpenSqlite().reset();
    WriteBytes(file_, "third");
    OpenSqlite().reset();

    EXPECT_EQ(ReadBytes(WithSuffix(file_, ".broken")), "first");
    EXPECT_EQ(ReadBytes(WithSuffix(file_, ".broken.1")), "second");
    EXPECT_EQ(ReadBytes(WithSuffix(file_, ".broken.2")), "third");
    ASSERT_THAT(warnings_, SizeIs(2));
    EXPECT_THAT(warnings_[1], HasSubstr(WithSuffix(file_, ".broken.2").string()));
}

TEST_F(SqliteSaveStoreTest, CompanionFilesMoveWithTheBrokenFile) {
    WriteBytes(file_, "not a database");
    WriteBytes(WithSuffix(file_, "-wal"), "its log");
    auto store = OpenSqlite();
    // The new save is written right away, so a log left under the old name would have shown up
    // beside it.
    store->SetInt("DayKey", 1);
    ASSERT_TRUE(store->Flush());

    EXPECT_EQ(ReadBytes(WithSuffix(file_, ".broken")), "not a database");
    // The log's suffix goes after the new name, giving save.db.broken-wal, which is where SQLite
    // looks for the log of save.db.broken.
    EXPECT_EQ(ReadBytes(WithSuffix(file_, ".broken-wal")), "its log");
    EXPECT_THAT(warnings_, SizeIs(1));
}

// ---- Disks and people that are not kind to a save ------------------------------------------

TEST_F(SqliteSaveStoreTest, ASecondCopyOfTheGameOpensNothing) {
    auto first = OpenSqlite();
    first->SetInt("DayKey", 70);
    ASSERT_TRUE(first->Flush());

    // Both stores live in one process here, so the hold of the first has to be noticed within a
    // process too.
    auto second = OpenSqlite();
    EXPECT_TRUE(second->InUseElsewhere());
    EXPECT_FALSE(second->IsBackedByFile());
    EXPECT_FALSE(second->HasKey("DayKey")) << "it reads nothing";
    ASSERT_THAT(warnings_, SizeIs(1));
    EXPECT_THAT(warnings_[0], HasSubstr("already running"));
    second->SetInt("DayKey", 1);
    EXPECT_FALSE(second->Flush());
    // Closed before the file is read, as closing would be the last chance for its pending day 1 to
    // get there.
    second.reset();
    EXPECT_EQ(RawDb(file_).Int("DayKey"), 70) << "and writes nothing";

    first->SetInt("DayKey", 71);
    EXPECT_TRUE(first->Flush());
    first.reset();
    EXPECT_FALSE(OpenSqlite()->InUseElsewhere()) << "free again once the first has quit";
}

TEST_F(SqliteSaveStoreTest, ALogWithoutItsFileIsMovedAsideWithANotice) {
    const fs::path log = WithSuffix(file_, "-wal");
    std::string bytes;
    {
        // A game killed with its last days still in the log.
        RawDb writer(file_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        writer.Exec(
            "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
            "CREATE TABLE kv(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ivalue INTEGER,"
            " fvalue REAL, tvalue TEXT); INSERT INTO kv VALUES('DayKey', 0, 70, NULL, NULL)");
        // Read while the writer is still open, because closing the last connection folds the log
        // into the database and deletes it. With automatic checkpoints off, the rows are still in
        // the log at this point.
        bytes = ReadBytes(log);
    }
    ASSERT_FALSE(bytes.empty());
    // Closing the writer has left a whole database without a log. Removing it and putting the
    // saved bytes back gives the opposite, a log on its own.
    fs::remove(file_);
    WriteBytes(log, bytes);

    auto store = OpenSqlite();
    const fs::path kept = WithSuffix(file_, ".broken-wal");
    EXPECT_EQ(ReadBytes(kept), bytes) << "the log is kept as it was";
    // With no main file to move, the path reported is that of the log. Where both are moved, as in
    // the next test, it is that of the main file.
    EXPECT_EQ(store->MovedAsideTo(), kept) << "for the notice";
    ASSERT_THAT(warnings_, SizeIs(1));
    EXPECT_THAT(warnings_[0], HasSubstr(kept.string()));
    EXPECT_TRUE(store->IsBackedByFile());
    store->SetInt("DayKey", 1);
    EXPECT_TRUE(store->Flush());
}

// An empty file beside a log that is not: SQLite would make a new save over both. The two
// are kept aside together, with a notice.
TEST_F(SqliteSaveStoreTest, AnEmptyFileBesideItsLogIsMovedAsideWithIt) {
    const fs::path log = WithSuffix(file_, "-wal");
    std::string bytes;
    {
        RawDb writer(file_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        writer.Exec(
            "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
            "CREATE TABLE kv(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ivalue INTEGER,"
            " fvalue REAL, tvalue TEXT); INSERT INTO kv VALUES('DayKey', 0, 70, NULL, NULL)");
        // Copied before the writer closes, for the same reason as in the test above.
        bytes = ReadBytes(log);
    }
    ASSERT_FALSE(bytes.empty());
    // Cuts the database that closing has completed down to zero bytes; the log is then put back
    // beside it.
    WriteBytes(file_, "");
    WriteBytes(log, bytes);

    auto store = OpenSqlite();
    const fs::path kept = WithSuffix(file_, ".broken");
    // The pair keeps matching names, .broken and .broken-wal, so the log still belongs to the file
    // beside it.
    EXPECT_EQ(ReadBytes(WithSuffix(kept, "-wal")), bytes) << "the log is kept as it was";
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_EQ(store->MovedAsideTo(), kept) << "for the notice";
    ASSERT_THAT(warnings_, SizeIs(1));
    EXPECT_THAT(warnings_[0], HasSubstr("found empty beside its log"));
    store->SetInt("DayKey", 1);
    EXPECT_TRUE(store->Flush());
}

TEST_F(SqliteSaveStoreTest, TheLogStaysSmallHoweverLongTheGame) {
    auto store = OpenSqlite();
    std::uintmax_t largest = 0;
    // Each key gets a new value every day, so no flush is without work. As i stays below 31, day *
    // 31 + i does not repeat: day 1 covers 31 to 60 and day 2 starts at 62.
    for (int day = 0; day < 600; ++day) {
        // About what a day of play commits.
        for (int i = 0; i < 30; ++i)
            store->SetFloat("Key" + std::to_string(i), static_cast<float>(day * 31 + i));
        ASSERT_TRUE(store->Flush());
        std::error_code ec;
        // On an error file_size returns the largest possible number, so a missing log would fail
        // the limit below and not pass as an empty one.
        largest = std::max(largest, fs::file_size(WithSuffix(file_, "-wal"), ec));
    }
    // On a disk of a megabyte the log must leave room for the save.
    EXPECT_LT(largest, 512u * 1024u);
}

// A disk that is full: the file size limit of a child process stands in for it. Once a
// commit has failed, the next one must find the log's space given back.
TEST_F(SqliteSaveStoreTest, SavingRecoversAfterACommitFailedForWantOfSpace) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves by _exit on every path. Returning would run the rest of the tests and the
    // clean-up of the folder a second time, and _exit also skips the store's destructor, so
    // nothing is written on the way out.
    if (child == 0) {
        // Writing past the limit would end the process with this signal. Ignored, it turns into a
        // failed write, which is what the store has to cope with.
        std::signal(SIGXFSZ, SIG_IGN);
        SqliteSaveStore::Options options;
        options.checkpointPages = 1000000;  // only a failure folds the log back
        options.journalSizeLimit = -1;
        auto store = SqliteSaveStore::Open(file_, nullptr, options);
        // The limit is set after the store is open, so opening cannot be what fails.
        rlimit limit{};
        limit.rlim_cur = 256 * 1024;
        limit.rlim_max = RLIM_INFINITY;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
        int failedAt = -1;
        for (int day = 0; day < 400 && failedAt < 0; ++day) {
            for (int i = 0; i < 30; ++i)
                store->SetFloat("Key" + std::to_string(i), static_cast<float>(day * 31 + i));
            if (!store->Flush()) failedAt = day;
        }
        if (failedAt < 0) _exit(11);  // the limit was never reached
        // The limit still holds, so this can succeed only if the failure made room in the log.
        if (!store->Flush()) _exit(12);
        // The day that failed must have been kept: had day 60 been refused, Key0 would have to
        // read 60 * 31 = 1860.
        if (store->GetFloat("Key0") != static_cast<float>(failedAt * 31)) _exit(13);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 no limit, 11 never full, 12 no recovery, 13 lost";
    // The child did not close its store, so this reads the save as a killed game would leave it.
    EXPECT_EQ(RawDb(file_).Keys().size(), 30u);
}

TEST_F(SqliteSaveStoreTest, ARollbackJournalIsAChoiceOfTheStore) {
    SqliteSaveStore::Options options;
    options.journal = SqliteSaveStore::Journal::Rollback;
    {
        auto store = SqliteSaveStore::Open(file_, nullptr, options);
        store->SetInt("DayKey", 3);
        ASSERT_TRUE(store->Flush());
        // Checked while the store is open, since closing would remove a log in any case.
        EXPECT_FALSE(fs::exists(WithSuffix(file_, "-wal")));
    }
    EXPECT_EQ(RawDb(file_).Int("DayKey"), 3);
}

TEST_F(SqliteSaveStoreTest, AFileRemovedWhileTheGameRunsIsWrittenAgain) {
    struct Case {
        const char* name;
        bool changedAfter;  // set something after the removal, or only quit
    };
    for (const Case c : {Case{"AtTheNextCommit", true}, Case{"AtQuitting", false}}) {
        SCOPED_TRACE(c.name);
        warnings_.clear();
        auto store = OpenSqlite();
        store->SetInt("DayKey", 40);
        ASSERT_TRUE(store->Flush());
        // The store still has the file open. On POSIX systems it can go on using it without an
        // error, so the loss has to be noticed by looking at the path.
        fs::remove(file_);
        if (c.changedAfter) {
            store->SetInt("HopeKey", 9);
            EXPECT_TRUE(store->Flush());
            ASSERT_THAT(warnings_, SizeIs(1));
            EXPECT_THAT(warnings_[0], HasSubstr("written again"));
        }
        // In the AtQuitting round nothing is pending, yet closing must still see that the file is
        // gone and write all of it.
        store.reset();
        ASSERT_TRUE(fs::exists(file_));
        EXPECT_EQ(RawDb(file_).Int("DayKey"), 40) << "the whole game, not just the change";
        EXPECT_EQ(RawDb(file_).Int("HopeKey").has_value(), c.changedAfter);
        // Cleared away so that the next round starts without a save.
        fs::remove(file_);
    }
    // A file put in its place meanwhile is kept aside, not written over.
    warnings_.clear();
    auto store = OpenSqlite();
    store->SetInt("DayKey", 41);
    ASSERT_TRUE(store->Flush());
    const fs::path other = dir_ / "other.db";
    WriteBytes(other, "someone else's file");
    // The rename replaces the save in one step, so the path is not empty at any moment but leads
    // to a file the store did not open.
    fs::rename(other, file_);
    store->SetInt("HopeKey", 10);
    EXPECT_TRUE(store->Flush());
    store.reset();
    EXPECT_EQ(ReadBytes(WithSuffix(file_, ".broken")), "someone else's file");
    EXPECT_EQ(RawDb(file_).Int("DayKey"), 41);
    // A good save put there is kept as the save it is, not as a broken file.
    store = OpenSqlite();
    {
        // Closed at the end of the block, so that its log is folded in and other.db alone holds
        // day 99 when it is renamed.
        auto good = OpenSqlite(other);
        good->SetInt("DayKey", 99);
        ASSERT_TRUE(good->Flush());
    }
    fs::rename(other, file_);
    store->SetInt("HopeKey", 11);
    EXPECT_TRUE(store->Flush());
    store.reset();
    // The name .broken is taken by the earlier part, so another broken file would have gone to
    // .broken.1. Its absence shows that the good save was told apart, and it is found under .other
    // instead.
    EXPECT_FALSE(fs::exists(WithSuffix(file_, ".broken.1")));
    EXPECT_EQ(RawDb(WithSuffix(file_, ".other")).Int("DayKey"), 99);
    // Day 41 was not set again after the reopening, so the store wrote back what it had read along
    // with the new HopeKey.
    EXPECT_EQ(RawDb(file_).Int("DayKey"), 41);
}

// As an ordinary user who may read the file but not write it. Run as root, the test drops
// to the nobody account in a child process.
TEST_F(SqliteSaveStoreTest, ASaveWithoutWriteAccessIsReadAndNeverWritten) {
    {
        auto store = OpenSqlite();
        store->SetInt("DayKey", 70);
        ASSERT_TRUE(store->Flush());
    }
    const std::string before = ReadBytes(file_);
    fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Others may enter and read the folder but not create files in it. The child needs the first
    // to reach the save once it has dropped to another account.
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Root is not bound by the permission bits, so it has to be given up first. The group goes
        // before the user, because after setuid the process may no longer change it.
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(10);
        auto store = OpenSqlite();
        // A read-only save counts as backed by its file, with its values readable; CanSave is what
        // tells the game that nothing will be kept.
        if (!store->IsBackedByFile()) _exit(11);
        if (store->GetInt("DayKey") != 70) _exit(12);
        if (store->CanSave()) _exit(13);
        // The child fills its own copy of warnings_, which the parent cannot see, so the check is
        // made here and reported through the exit code.
        if (warnings_.size() != 1 || warnings_[0].find("not written") == std::string::npos)
            _exit(14);
        store->SetInt("DayKey", 71);
        if (store->Flush()) _exit(15);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    fs::permissions(dir_, fs::perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 no account, 11 not opened, 12 not read, 13 writable,"
                                         " 14 no warning, 15 a flush that said yes";
    // Compared byte for byte, so even a rewrite with the same values would have to leave the file
    // identical.
    EXPECT_EQ(ReadBytes(file_), before);
}

}  // namespace
}  // namespace hope
