// SqliteKeyValueStore: the KeyValueStore kept in one SQLite database file. This is the only file of the
// project that includes sqlite3.h.
// Limits: one thread at a time per store object; a key or text can be up to SQLite's blob limit (1 GB by
// default); the file is this store's own format, not meant to be edited by other tools.
//
// Sections:
//   [SECTION] File format
//   [SECTION] Small SQLite helpers
//   [SECTION] Opening: checks, moving a bad file aside, falling back to memory
//   [SECTION] Reads and writes

#include "engine/storage/SqliteKeyValueStore.h"

#include "engine/storage/MemoryKeyValueStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>

namespace engine
{

namespace fs = std::filesystem;

namespace
{

//-----------------------------------------------------------------------------
// [SECTION] File format
//-----------------------------------------------------------------------------
// One row per key. Keys and texts are stored as BLOBs so that NUL bytes and invalid UTF-8 come back byte for
// byte (SQLite's text handling may stop at a NUL). `value` has no declared type, so SQLite keeps exactly what
// was bound: INTEGER for ints, an 8-byte REAL for floats (a float converts to double and back exactly),
// BLOB for texts. SQLite cannot store NaN and turns it into NULL, so NULL in a float row means NaN.
constexpr const char* k_Schema = "CREATE TABLE IF NOT EXISTS kv("
                                 "key BLOB PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

constexpr const char* k_SelectSql = "SELECT type, value FROM kv WHERE key = ?1";
constexpr const char* k_ContainsSql = "SELECT 1 FROM kv WHERE key = ?1";
constexpr const char* k_UpsertSql =
    "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* k_EraseSql = "DELETE FROM kv WHERE key = ?1";
constexpr const char* k_EraseAllSql = "DELETE FROM kv";

// `type` holds the index of the value's alternative in KeyValueStore::Value. Files on players' devices
// depend on these numbers: reordering the variant would silently re-type every stored setting.
constexpr int k_TypeInt = 0;
constexpr int k_TypeFloat = 1;
constexpr int k_TypeString = 2;
static_assert(std::is_same_v<std::variant_alternative_t<k_TypeInt, KeyValueStore::Value>, int>);
static_assert(std::is_same_v<std::variant_alternative_t<k_TypeFloat, KeyValueStore::Value>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<k_TypeString, KeyValueStore::Value>, std::string>);
static_assert(
    std::is_same_v<std::variant_alternative_t<k_TypeString, KeyValueStore::ValueView>, std::string_view>);

// Another process (a second game instance, a backup tool) may hold the write lock briefly; wait that long
// before giving up rather than failing at once. Short, because the caller is usually the game thread.
constexpr int k_BusyTimeoutMs = 250;

//-----------------------------------------------------------------------------
// [SECTION] Small SQLite helpers
//-----------------------------------------------------------------------------

void WriteLineToStderr(std::string_view line)
{
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

std::string Quoted(const fs::path& file)
{
    // Appending rather than "'" + text: GCC 12 at -O3 raises a false -Wrestrict on literal + temporary.
    std::string quoted(1, '\'');
    quoted += file.native();
    quoted += '\'';
    return quoted;
}

int BindBytes(sqlite3_stmt* statement, int index, std::string_view bytes)
{
    // A null pointer would bind SQL NULL; the empty key and the empty text must stay zero-length blobs.
    // SQLITE_STATIC is safe because every statement is stepped and reset before the bytes' owner returns.
    return sqlite3_bind_blob64(statement, index, bytes.empty() ? "" : bytes.data(), bytes.size(),
                               SQLITE_STATIC);
}

// Resets a kept statement when a call is done with it. Resetting at once matters beyond reuse: a stepped
// SELECT holds a read snapshot of the WAL open, which would keep checkpoints from finishing and hide other
// processes' writes.
class StatementUse
{
  public:
    explicit StatementUse(sqlite3_stmt* statement) : m_Statement(statement) {}
    ~StatementUse()
    {
        sqlite3_reset(m_Statement);
        sqlite3_clear_bindings(m_Statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

  private:
    sqlite3_stmt* m_Statement;
};

// Runs a one-off statement (opening only) and returns its result code; `firstColumn` receives the first
// column of the first row, if any.
int QueryOnce(sqlite3* db, const char* sql, std::string* firstColumn = nullptr)
{
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK)
    {
        return rc;
    }
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
    {
        if (firstColumn && firstColumn->empty())
        {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            *firstColumn = text ? reinterpret_cast<const char*>(text) : "";
        }
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// SQLite opens an existing -wal file and rebuilds the -shm index before it looks at the database header, so
// a plainly foreign file would have its companions rewritten before being rejected. Checking the fixed
// 16-byte header first keeps such a file and its companions exactly as found. An empty file is a new
// database; an unreadable one is left for SQLite to report.
std::optional<std::string> ForeignHeader(const fs::path& file)
{
    static constexpr char k_Magic[] = "SQLite format 3"; // with its terminating NUL: 16 bytes
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        return std::nullopt;
    }
    char header[sizeof k_Magic] = {};
    in.read(header, sizeof header);
    const std::streamsize got = in.gcount();
    if (got == 0 || (got == sizeof header && std::memcmp(header, k_Magic, sizeof header) == 0))
    {
        return std::nullopt;
    }
    return std::string("not a SQLite database");
}

bool Exists(const fs::path& path)
{
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

fs::path WithSuffix(fs::path path, std::string_view suffix)
{
    path += suffix;
    return path;
}

// Renames `file` and its WAL companions to "<file>.corrupt-<unix seconds>[-n]" ("-wal"/"-shm" appended
// likewise, so the set still opens together in a SQLite tool). Returns the new name of `file`, or nothing
// with `error` set, in which case `file` is where it was.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error)
{
    const std::string stamp = ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    fs::path target;
    for (int attempt = 0; attempt < 1000 && target.empty(); ++attempt)
    {
        // rename() replaces an existing target, so a name already used by an earlier move (same second)
        // must be skipped or that earlier file would be lost.
        fs::path candidate = WithSuffix(file, stamp);
        if (attempt > 0)
        {
            candidate += "-";
            candidate += std::to_string(attempt);
        }
        if (!Exists(candidate) && !Exists(WithSuffix(candidate, "-wal")) &&
            !Exists(WithSuffix(candidate, "-shm")))
        {
            target = std::move(candidate);
        }
    }
    if (target.empty())
    {
        error = "no free name to move it to";
        return std::nullopt;
    }

    // The WAL goes first: left behind next to the new, empty database, SQLite would take it for stale and
    // delete it, and it may hold the player's last writes.
    const fs::path wal = WithSuffix(file, "-wal");
    const bool hadWal = Exists(wal);
    std::error_code ec;
    if (hadWal)
    {
        fs::rename(wal, WithSuffix(target, "-wal"), ec);
        if (ec)
        {
            error = "cannot rename " + Quoted(wal) + ": " + ec.message();
            return std::nullopt;
        }
    }
    fs::rename(file, target, ec);
    if (ec)
    {
        error = "cannot rename it: " + ec.message();
        if (hadWal)
        {
            std::error_code ignored;
            fs::rename(WithSuffix(target, "-wal"), wal, ignored);
        }
        return std::nullopt;
    }
    // The shared-memory index only caches what the WAL holds; SQLite rebuilds it, so a failure to move it
    // loses nothing and does not stop the recovery.
    const fs::path shm = WithSuffix(file, "-shm");
    if (Exists(shm))
    {
        std::error_code ignored;
        fs::rename(shm, WithSuffix(target, "-shm"), ignored);
    }
    return target;
}

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Opening: checks, moving a bad file aside, falling back to memory
//-----------------------------------------------------------------------------

struct SqliteKeyValueStore::Attempt
{
    enum class eFailure
    {
        None,
        Unusable,   // the content is not a settings database: move it aside and start afresh
        CannotOpen, // the file cannot be used right now (permissions, locks, I/O): leave it alone
    };

    eFailure failure = eFailure::None;
    std::string reason; // what went wrong, for the message
    sqlite3* db = nullptr;
    Statements statements;

    void Fail(eFailure kind, std::string why)
    {
        for (sqlite3_stmt* statement : {statements.select, statements.contains, statements.upsert,
                                        statements.erase, statements.eraseAll})
        {
            sqlite3_finalize(statement);
        }
        statements = {};
        sqlite3_close(db);
        db = nullptr;
        failure = kind;
        reason = std::move(why);
    }

    // Only a verdict on the content may move the player's file aside; anything that could be transient or
    // about access (busy, locked, read-only, I/O, out of memory) leaves it in place.
    void FailWithCode(int rc)
    {
        const int primary = rc & 0xff;
        const bool unusable = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ||
                              primary == SQLITE_FORMAT || primary == SQLITE_ERROR;
        Fail(unusable ? eFailure::Unusable : eFailure::CannotOpen,
             db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    }
};

int SqliteKeyValueStore::Prepare(sqlite3* db, Statements& out)
{
    for (auto [sql, statement] :
         {std::pair{k_SelectSql, &out.select}, std::pair{k_ContainsSql, &out.contains},
          std::pair{k_UpsertSql, &out.upsert}, std::pair{k_EraseSql, &out.erase},
          std::pair{k_EraseAllSql, &out.eraseAll}})
    {
        if (const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
            rc != SQLITE_OK)
        {
            return rc;
        }
    }
    return SQLITE_OK;
}

SqliteKeyValueStore::Attempt SqliteKeyValueStore::TryOpen(const fs::path& file)
{
    using eFailure = Attempt::eFailure;
    Attempt attempt;
    if (file.empty())
    {
        attempt.Fail(eFailure::CannotOpen, "no file name given");
        return attempt;
    }
    if (const fs::path folder = file.parent_path(); !folder.empty())
    {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec)
        {
            attempt.Fail(eFailure::CannotOpen,
                         "cannot create folder " + Quoted(folder) + ": " + ec.message());
            return attempt;
        }
    }
    if (std::error_code ec; fs::is_directory(file, ec))
    {
        attempt.Fail(eFailure::CannotOpen, "a folder has that name");
        return attempt;
    }
    // A pipe, socket or device under that name would block or feed the reader forever: only a regular
    // file (or a link to one) is opened.
    if (std::error_code ec; fs::exists(file, ec) && !fs::is_regular_file(file, ec))
    {
        attempt.Fail(eFailure::CannotOpen, "it is not a regular file");
        return attempt;
    }

    if (std::optional<std::string> foreign = ForeignHeader(file))
    {
        attempt.Fail(eFailure::Unusable, *foreign);
        return attempt;
    }

    int rc = sqlite3_open_v2(file.c_str(), &attempt.db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
    {
        attempt.Fail(eFailure::CannotOpen, attempt.db ? sqlite3_errmsg(attempt.db) : sqlite3_errstr(rc));
        return attempt;
    }
    sqlite3_busy_timeout(attempt.db, k_BusyTimeoutMs);
    // Until the file has passed the checks below nothing may be written to it, so that a file moved aside is
    // the file the player had. Closing would otherwise checkpoint the WAL into the database and delete the
    // -wal file, even one SQLite could not read.
    sqlite3_db_config(attempt.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // A settings file is small, so a full check at open is cheap and turns damage into a clean
    // start-over now instead of read errors later. The integrity check, not the quick one: only it sees
    // keys out of order, which would make every later write add a second row that reads never find.
    std::string check;
    if ((rc = QueryOnce(attempt.db, "PRAGMA integrity_check(1)", &check)) != SQLITE_OK)
    {
        attempt.FailWithCode(rc);
        return attempt;
    }
    if (check != "ok")
    {
        attempt.Fail(eFailure::Unusable, "damaged: " + check);
        return attempt;
    }

    // Preparing against an existing table is the schema check: a "kv" of another shape (other columns, no
    // key constraint for the upsert, a view) fails with SQLITE_ERROR and counts as unusable.
    std::string tables;
    if ((rc = QueryOnce(attempt.db, "SELECT count(*) FROM sqlite_schema WHERE name = 'kv'", &tables)) !=
        SQLITE_OK)
    {
        attempt.FailWithCode(rc);
        return attempt;
    }
    const bool hasTable = tables != "0";
    if (hasTable && (rc = Prepare(attempt.db, attempt.statements)) != SQLITE_OK)
    {
        attempt.FailWithCode(rc);
        return attempt;
    }

    // Durability. In WAL mode a commit appends the changed pages to the -wal file; with synchronous=NORMAL
    // SQLite skips the fsync at commit and syncs only when checkpointing. Once the commit's write() calls
    // have returned, the bytes sit in the kernel's page cache, which outlives this process: SIGKILL, abort or
    // a crash of the game cannot lose them, because the kernel writes them out regardless. Only a kernel
    // crash or power cut can drop the last commits, and even then the database stays consistent (WAL frames
    // are checksummed and a torn tail is ignored). FULL would add an fsync to every Set, milliseconds each on
    // phone flash; Flush() gives the power-cut guarantee on demand instead.
    std::string journalMode;
    if ((rc = QueryOnce(attempt.db, "PRAGMA journal_mode=WAL", &journalMode)) != SQLITE_OK)
    {
        attempt.FailWithCode(rc);
        return attempt;
    }
    // A file system without shared memory support refuses WAL and keeps the rollback journal; there the
    // default synchronous=FULL is what makes a commit survive, so it is only relaxed under WAL.
    if (journalMode == "wal" && (rc = QueryOnce(attempt.db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK)
    {
        attempt.FailWithCode(rc);
        return attempt;
    }
    if (!hasTable)
    {
        if ((rc = QueryOnce(attempt.db, k_Schema)) != SQLITE_OK ||
            (rc = Prepare(attempt.db, attempt.statements)) != SQLITE_OK)
        {
            attempt.FailWithCode(rc);
            return attempt;
        }
    }
    sqlite3_db_config(attempt.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return attempt;
}

std::unique_ptr<KeyValueStore> SqliteKeyValueStore::Open(const fs::path& file, StoreMessageSink sink)
{
    using eFailure = Attempt::eFailure;
    if (!sink)
    {
        sink = WriteLineToStderr;
    }
    const std::string name = "Settings file " + Quoted(file);
    const std::string inMemory = "settings are kept in memory for this run only";

    Attempt attempt = TryOpen(file);
    std::string movedNote;
    if (attempt.failure == eFailure::Unusable)
    {
        std::string error;
        const std::optional<fs::path> aside = MoveAside(file, error);
        if (!aside)
        {
            sink(name + " cannot be used (" + attempt.reason + ") and could not be moved aside (" + error +
                 "); it was left as it was and " + inMemory + ".");
            return std::make_unique<MemoryKeyValueStore>();
        }
        movedNote = name + " could not be used (" + attempt.reason + "); it was moved to " + Quoted(*aside);
        attempt = TryOpen(file);
        if (attempt.failure != eFailure::None)
        {
            sink(movedNote + ", but a new file could not be created (" + attempt.reason + "), so " +
                 inMemory + ".");
            return std::make_unique<MemoryKeyValueStore>();
        }
        movedNote += " and settings start empty.";
    }
    if (attempt.failure == eFailure::CannotOpen)
    {
        sink(name + " cannot be opened (" + attempt.reason + "); " + inMemory + ".");
        return std::make_unique<MemoryKeyValueStore>();
    }
    if (!movedNote.empty())
    {
        sink(movedNote);
    }
    auto store = std::unique_ptr<SqliteKeyValueStore>(
        new SqliteKeyValueStore(attempt.db, attempt.statements, file, std::move(sink)));
    // A file the game may read but not write keeps the player's progress readable; say so now rather
    // than at the first save.
    if (sqlite3_db_readonly(attempt.db, "main") == 1)
    {
        store->m_Failing = true;
        store->m_Sink(name + " is read-only: progress is read from it, changes are kept in memory and saving is "
                             "tried again at every change.");
    }
    return store;
}

SqliteKeyValueStore::SqliteKeyValueStore(sqlite3* db, const Statements& statements, fs::path file,
                                         StoreMessageSink sink)
    : m_Db(db), m_Statements(statements), m_File(std::move(file)), m_Sink(std::move(sink))
{
}

SqliteKeyValueStore::~SqliteKeyValueStore()
{
    for (sqlite3_stmt* statement : {m_Statements.select, m_Statements.contains, m_Statements.upsert,
                                    m_Statements.erase, m_Statements.eraseAll})
    {
        sqlite3_finalize(statement);
    }
    // Closing the last connection checkpoints the WAL into the database file and removes the -wal file.
    sqlite3_close(m_Db);
}

//-----------------------------------------------------------------------------
// [SECTION] Reads and writes
//-----------------------------------------------------------------------------
// Every write runs in SQLite's autocommit mode: one statement is one transaction, committed before
// sqlite3_step returns, which is what makes a returned Set survive the process being killed.

void SqliteKeyValueStore::Report(std::string_view what) const
{
    m_Sink("Settings file " + Quoted(m_File) + ": " + std::string(what) + ": " + sqlite3_errmsg(m_Db));
}

namespace
{
KeyValueStore::Value Owned(KeyValueStore::ValueView value)
{
    return std::visit([](auto v) { return KeyValueStore::Value(std::in_place_type<std::conditional_t<
                                                                   std::is_same_v<decltype(v), std::string_view>,
                                                                   std::string, decltype(v)>>,
                                                               v); },
                      value);
}

KeyValueStore::ValueView Borrowed(const KeyValueStore::Value& value)
{
    return std::visit([](const auto& v) { return KeyValueStore::ValueView(v); }, value);
}
} // namespace

bool SqliteKeyValueStore::Apply(std::string_view key, const ValueView* value)
{
    if (!value)
    {
        sqlite3_stmt* statement = m_Statements.erase;
        StatementUse use(statement);
        return BindBytes(statement, 1, key) == SQLITE_OK && sqlite3_step(statement) == SQLITE_DONE;
    }
    sqlite3_stmt* statement = m_Statements.upsert;
    StatementUse use(statement);
    int rc = BindBytes(statement, 1, key);
    if (rc == SQLITE_OK)
    {
        rc = sqlite3_bind_int(statement, 2, static_cast<int>(value->index()));
    }
    if (rc == SQLITE_OK)
    {
        if (const int* number = std::get_if<int>(value))
        {
            rc = sqlite3_bind_int(statement, 3, *number);
        }
        else if (const float* real = std::get_if<float>(value))
        {
            rc = sqlite3_bind_double(statement, 3, static_cast<double>(*real));
        }
        else
        {
            rc = BindBytes(statement, 3, std::get<std::string_view>(*value));
        }
    }
    return rc == SQLITE_OK && sqlite3_step(statement) == SQLITE_DONE;
}

void SqliteKeyValueStore::Save(std::string_view key, const ValueView* value)
{
    if (!m_Failing)
    {
        if (Apply(key, value))
        {
            return;
        }
        m_Unsaved.insert_or_assign(std::string(key), value ? std::optional<Value>(Owned(*value)) : std::nullopt);
        StartKeepingInMemory("could not save a setting");
        return;
    }
    m_Unsaved.insert_or_assign(std::string(key), value ? std::optional<Value>(Owned(*value)) : std::nullopt);
    SaveUnsaved();
}

void SqliteKeyValueStore::StartKeepingInMemory(std::string_view what)
{
    m_Failing = true;
    Report(std::string(what) +
           "; changes are kept in memory and saving is tried again at every change. Reason");
}

void SqliteKeyValueStore::SaveUnsaved()
{
    // All or nothing, so the file never holds half of what was kept back.
    if (QueryOnce(m_Db, "BEGIN IMMEDIATE") != SQLITE_OK)
    {
        return;
    }
    bool saved = true;
    if (m_UnsavedEraseAll)
    {
        StatementUse use(m_Statements.eraseAll);
        saved = sqlite3_step(m_Statements.eraseAll) == SQLITE_DONE;
    }
    for (auto it = m_Unsaved.begin(); saved && it != m_Unsaved.end(); ++it)
    {
        if (it->second)
        {
            const ValueView view = Borrowed(*it->second);
            saved = Apply(it->first, &view);
        }
        else
        {
            saved = Apply(it->first, nullptr);
        }
    }
    if (!saved || QueryOnce(m_Db, "COMMIT") != SQLITE_OK)
    {
        QueryOnce(m_Db, "ROLLBACK");
        return;
    }
    m_Unsaved.clear();
    m_UnsavedEraseAll = false;
    m_Failing = false;
    m_Sink("Settings file " + Quoted(m_File) + ": saving works again; every change of this run is saved.");
}

const std::optional<KeyValueStore::Value>* SqliteKeyValueStore::FindUnsaved(std::string_view key) const
{
    static const std::optional<Value> k_Erased;
    if (auto it = m_Unsaved.find(key); it != m_Unsaved.end())
    {
        return &it->second;
    }
    return m_UnsavedEraseAll ? &k_Erased : nullptr;
}

std::optional<KeyValueStore::Value> SqliteKeyValueStore::Read(std::string_view key) const
{
    if (m_Failing)
    {
        if (const std::optional<Value>* unsaved = FindUnsaved(key))
        {
            return *unsaved;
        }
    }
    sqlite3_stmt* statement = m_Statements.select;
    StatementUse use(statement);
    if (BindBytes(statement, 1, key) != SQLITE_OK)
    {
        Report("could not read a setting");
        return std::nullopt;
    }
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE)
    {
        return std::nullopt;
    }
    if (rc != SQLITE_ROW)
    {
        Report("could not read a setting");
        return std::nullopt;
    }

    // A row whose type and storage class disagree was not written by this store; it reads as absent.
    const int storage = sqlite3_column_type(statement, 1);
    switch (sqlite3_column_int(statement, 0))
    {
    case k_TypeInt:
        if (storage == SQLITE_INTEGER)
        {
            // Another writer (or a hand-edited file) may have stored a number this store cannot hold: it
            // reads as the nearest int, said once per key, rather than as absent (which would reset
            // whatever the key counts).
            const sqlite3_int64 number = sqlite3_column_int64(statement, 1);
            constexpr sqlite3_int64 lowest = std::numeric_limits<int>::min();
            constexpr sqlite3_int64 highest = std::numeric_limits<int>::max();
            if (number < lowest || number > highest)
            {
                const int nearest = static_cast<int>(number < lowest ? lowest : highest);
                if (m_ReportedOutOfRange.insert(std::string(key)).second)
                {
                    m_Sink("Settings file " + Quoted(m_File) + ": the value " + std::to_string(number) + " of " +
                           Quoted(fs::path(std::string(key))) + " does not fit an integer; it reads as " +
                           std::to_string(nearest) + ".");
                }
                return Value{std::in_place_type<int>, nearest};
            }
            return Value{std::in_place_type<int>, static_cast<int>(number)};
        }
        break;
    case k_TypeFloat:
        if (storage == SQLITE_FLOAT)
        {
            return Value{std::in_place_type<float>, static_cast<float>(sqlite3_column_double(statement, 1))};
        }
        if (storage == SQLITE_NULL)
        {
            return Value{std::in_place_type<float>, std::numeric_limits<float>::quiet_NaN()};
        }
        break;
    case k_TypeString:
        if (storage == SQLITE_BLOB || storage == SQLITE_TEXT)
        {
            // The pointer must be fetched before the size (SQLite may convert on the first call), and is null
            // for a zero-length value.
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 1));
            const int size = sqlite3_column_bytes(statement, 1);
            return Value{std::in_place_type<std::string>,
                         bytes ? std::string(bytes, static_cast<std::size_t>(size)) : std::string()};
        }
        break;
    default:
        break;
    }
    return std::nullopt;
}

void SqliteKeyValueStore::Write(std::string_view key, ValueView value)
{
    Save(key, &value);
}

bool SqliteKeyValueStore::Contains(std::string_view key) const
{
    if (m_Failing)
    {
        if (const std::optional<Value>* unsaved = FindUnsaved(key))
        {
            return unsaved->has_value();
        }
    }
    sqlite3_stmt* statement = m_Statements.contains;
    StatementUse use(statement);
    if (BindBytes(statement, 1, key) != SQLITE_OK)
    {
        Report("could not look up a setting");
        return false;
    }
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
    {
        Report("could not look up a setting");
    }
    return rc == SQLITE_ROW;
}

void SqliteKeyValueStore::Erase(std::string_view key)
{
    Save(key, nullptr);
}

void SqliteKeyValueStore::EraseAll()
{
    if (!m_Failing)
    {
        StatementUse use(m_Statements.eraseAll);
        if (sqlite3_step(m_Statements.eraseAll) == SQLITE_DONE)
        {
            return;
        }
        m_Unsaved.clear();
        m_UnsavedEraseAll = true;
        StartKeepingInMemory("could not delete the settings");
        return;
    }
    m_Unsaved.clear();
    m_UnsavedEraseAll = true;
    SaveUnsaved();
}

void SqliteKeyValueStore::Flush()
{
    // A passive checkpoint syncs the WAL, copies it into the database file and syncs that, without waiting
    // for other processes' readers (frames they still need are left for a later checkpoint).
    if (sqlite3_wal_checkpoint_v2(m_Db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK)
    {
        Report("could not sync the settings to disk");
    }
}

} // namespace engine
