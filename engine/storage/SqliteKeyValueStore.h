#pragma once

// The on-disk settings store: one SQLite database file holding one table. Same rules as every KeyValueStore
// (see KeyValueStore.h), plus these durability and recovery promises:
// - Each Set/Delete is committed before it returns. A write that returned survives the process being killed
//   at any moment (SIGKILL included); Flush() makes everything so far survive a power cut as well.
// - A file that is not a usable settings database is never deleted and never crashes the game: it is moved
//   aside, the store starts empty and one message says where the old file went.
// - A file that cannot be opened at all yields an in-memory store instead, with one message.
// - A write the disk refuses (a read-only file, a full disk) is said once; from then on changes are kept
//   in memory, reads see them, and every later change tries to save all of them in one transaction.
//   One more line says when saving works again. A read-only file is said at open.
// - A stored integer beyond the range of int (written by another program) reads as the nearest int,
//   said once per key.
// Other SQLite processes may read or write the same file at the same time (WAL mode, short busy timeout).

#include "engine/storage/KeyValueStore.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine
{

/// Receives one human-readable line per problem a store meets (file moved aside, a write that failed).
/// Called on the thread that uses the store; the text is valid only during the call.
using StoreMessageSink = std::function<void(std::string_view)>;

class SqliteKeyValueStore final : public KeyValueStore
{
  public:
    /// Opens the store kept in `file`, creating the file and any missing directories above it.
    /// - If `file` is not a SQLite database, is damaged, or holds a table this store cannot use, the file and
    ///   its "-wal"/"-shm" companions are renamed to "<file>.corrupt-<unix seconds>" (plus "-wal"/"-shm"),
    ///   an empty store is created in its place and one message goes to `sink`. An existing name is never
    ///   overwritten (a counter is appended instead).
    /// - If `file` cannot be opened for writing at all (no permission, a directory or a file in the way,
    ///   locked by another process) or cannot be moved aside, the file is left untouched and a
    ///   MemoryKeyValueStore is returned instead: the game runs, settings last for this run only, and one
    ///   message goes to `sink`.
    /// Never returns null and never throws for file problems. An empty `sink` writes lines to stderr. The
    /// returned store keeps `sink` for problems met later (a write the disk refused).
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file, StoreMessageSink sink = {});

    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    /// Syncs committed writes into the database file so that they survive a power cut, when no other
    /// process holds an older read open. Costs disk syncs (milliseconds): call at pause, not per frame.
    void Flush() override;

    /// The database file this store writes to.
    const std::filesystem::path& File() const { return m_File; }

  protected:
    std::optional<Value> Read(std::string_view key) const override;
    void Write(std::string_view key, ValueView value) override;
    bool Contains(std::string_view key) const override;
    void Erase(std::string_view key) override;
    void EraseAll() override;

  private:
    // Compiled once at open and kept for the store's lifetime, so a Get or Set costs no SQL parsing.
    struct Statements
    {
        sqlite3_stmt* select = nullptr;
        sqlite3_stmt* contains = nullptr;
        sqlite3_stmt* upsert = nullptr;
        sqlite3_stmt* erase = nullptr;
        sqlite3_stmt* eraseAll = nullptr;
    };

    // One try at opening and checking the file; defined next to the opening code.
    struct Attempt;
    static Attempt TryOpen(const std::filesystem::path& file);
    // Compiles the kept statements against an existing table; a SQLite result code.
    static int Prepare(sqlite3* db, Statements& out);

    SqliteKeyValueStore(sqlite3* db, const Statements& statements, std::filesystem::path file,
                        StoreMessageSink sink);

    void Report(std::string_view what) const;
    // One write (`value`) or delete (null) as its own statement; false when SQLite refused it.
    bool Apply(std::string_view key, const ValueView* value);
    // Apply, or keep the change in memory when the disk refuses it (see the header comment).
    void Save(std::string_view key, const ValueView* value);
    void StartKeepingInMemory(std::string_view what);
    // Tries to write everything kept in memory in one transaction.
    void SaveUnsaved();
    // The kept change for `key`: null when there is none, a null value when it was erased.
    const std::optional<Value>* FindUnsaved(std::string_view key) const;

    sqlite3* m_Db = nullptr;
    Statements m_Statements;
    std::filesystem::path m_File;
    StoreMessageSink m_Sink;

    // Changes the disk refused, by key (an empty value: erased), and whether everything was erased first.
    std::map<std::string, std::optional<Value>, std::less<>> m_Unsaved;
    bool m_UnsavedEraseAll = false;
    bool m_Failing = false;
    mutable std::set<std::string, std::less<>> m_ReportedOutOfRange;
};

} // namespace engine
