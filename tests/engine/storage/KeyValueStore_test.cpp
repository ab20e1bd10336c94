// The settings store's contract, run against both backends, then what only the SQLite file can promise:
// persistence, surviving SIGKILL, moving a bad file aside, and falling back to memory.

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using namespace std::string_literals;
using engine::KeyValueStore;
using engine::MemoryKeyValueStore;
using engine::SqliteKeyValueStore;

//-----------------------------------------------------------------------------
// Fixtures
//-----------------------------------------------------------------------------

// A fresh folder per test, removed with everything in it afterwards.
class TempDirectory
{
  public:
    TempDirectory()
    {
        std::string pattern = (fs::temp_directory_path() / "kvstore-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
        {
            ADD_FAILURE() << "mkdtemp failed";
        }
        m_Path = pattern;
    }
    ~TempDirectory()
    {
        std::error_code ignored;
        fs::remove_all(m_Path, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const fs::path& Path() const { return m_Path; }

  private:
    fs::path m_Path;
};

std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Garbage(std::size_t size, std::uint32_t seed)
{
    std::string bytes(size, '\0');
    for (char& byte : bytes)
    {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<char>(seed >> 24);
    }
    return bytes;
}

// Byte-for-byte comparison that reports where files differ instead of printing kilobytes of binary.
::testing::AssertionResult SameBytes(std::string_view expected, std::string_view actual)
{
    if (expected == actual)
    {
        return ::testing::AssertionSuccess();
    }
    const auto [e, a] = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
    return ::testing::AssertionFailure() << "expected " << expected.size() << " bytes, got " << actual.size()
                                         << "; first difference at byte " << (e - expected.begin());
}

std::vector<fs::path> FilesIn(const fs::path& folder)
{
    std::vector<fs::path> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    {
        names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Floats must come back bit for bit (a -0 that returns as +0 is a fault); any NaN counts as the same NaN.
::testing::AssertionResult SameFloat(float expected, float actual)
{
    if (std::isnan(expected) ? std::isnan(actual)
                             : std::bit_cast<std::uint32_t>(expected) == std::bit_cast<std::uint32_t>(actual))
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "expected " << expected << " (bits " << std::hex << std::bit_cast<std::uint32_t>(expected)
           << "), got " << actual << " (bits " << std::bit_cast<std::uint32_t>(actual) << ")";
}

//-----------------------------------------------------------------------------
// A sample of awkward keys and values, written and checked as one set
//-----------------------------------------------------------------------------

const std::vector<std::string>& AwkwardTexts()
{
    static const std::vector<std::string> texts = {
        "",
        "plain",
        "a",
        "a\0b"s, // differs from "a" only after a NUL
        "A",     // differs from "a" only in case
        "\0"s,
        "trailing NUL\0"s,
        "it's \"quoted\" `thrice`",
        "line one\nline two\r\n\ttabbed",
        "'); DROP TABLE kv; --",
        "?1 :name @x $y %",
        "Ünïcødé ключ 鍵 🔑",
        "\xff\xfe not UTF-8 \xc3",
        std::string(70000, 'x') + "end",
    };
    return texts;
}

constexpr std::array k_Ints = {
    0, 1, -1, 42, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
constexpr std::array k_Floats = {0.f,
                                 -0.f,
                                 0.1f,
                                 -1234.5678f,
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::lowest(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN()};

// Every awkward text is used once as a key (holding its own index, so a collision between keys shows) and
// once as a value; every extreme int and float is stored under its own key.
void WriteSample(KeyValueStore& store)
{
    const std::vector<std::string>& texts = AwkwardTexts();
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        store.SetInt(texts[i], static_cast<int>(i) + 100);
        store.SetString("text " + std::to_string(i), texts[i]);
    }
    for (std::size_t i = 0; i < k_Ints.size(); ++i)
    {
        store.SetInt("int " + std::to_string(i), k_Ints[i]);
    }
    for (std::size_t i = 0; i < k_Floats.size(); ++i)
    {
        store.SetFloat("float " + std::to_string(i), k_Floats[i]);
    }
}

void ExpectSample(const KeyValueStore& store)
{
    const std::vector<std::string>& texts = AwkwardTexts();
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        SCOPED_TRACE("awkward text #" + std::to_string(i));
        EXPECT_TRUE(store.HasKey(texts[i]));
        EXPECT_EQ(store.GetInt(texts[i], -1), static_cast<int>(i) + 100);
        EXPECT_EQ(store.GetString("text " + std::to_string(i), "missing"), texts[i]);
    }
    for (std::size_t i = 0; i < k_Ints.size(); ++i)
    {
        EXPECT_EQ(store.GetInt("int " + std::to_string(i), 7), k_Ints[i]);
    }
    for (std::size_t i = 0; i < k_Floats.size(); ++i)
    {
        EXPECT_TRUE(SameFloat(k_Floats[i], store.GetFloat("float " + std::to_string(i), 7.f)))
            << "float #" << i;
    }
}

//-----------------------------------------------------------------------------
// The contract, once per backend
//-----------------------------------------------------------------------------

enum class eBackend
{
    Memory,
    Sqlite,
};

class KeyValueStoreContract : public ::testing::TestWithParam<eBackend>
{
  protected:
    void SetUp() override
    {
        if (GetParam() == eBackend::Memory)
        {
            m_Store = std::make_unique<MemoryKeyValueStore>();
        }
        else
        {
            m_Store = SqliteKeyValueStore::Open(m_Dir.Path() / "prefs.db", [this](std::string_view line)
                                                { m_Messages.emplace_back(line); });
            ASSERT_NE(dynamic_cast<SqliteKeyValueStore*>(m_Store.get()), nullptr);
        }
    }

    void TearDown() override { EXPECT_TRUE(m_Messages.empty()) << m_Messages.front(); }

    TempDirectory m_Dir;
    std::vector<std::string> m_Messages;
    std::unique_ptr<KeyValueStore> m_Store;
};

TEST_P(KeyValueStoreContract, RoundTripsEveryTypeWithAwkwardKeysAndValues)
{
    WriteSample(*m_Store);
    ExpectSample(*m_Store);
}

TEST_P(KeyValueStoreContract, MissingKeysReadAsTheDefault)
{
    EXPECT_FALSE(m_Store->HasKey("absent"));
    EXPECT_EQ(m_Store->GetInt("absent"), 0);
    EXPECT_EQ(m_Store->GetInt("absent", -5), -5);
    EXPECT_EQ(m_Store->GetFloat("absent"), 0.f);
    EXPECT_EQ(m_Store->GetFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(m_Store->GetString("absent"), "");
    EXPECT_EQ(m_Store->GetString("absent", "fallback\0!"s), "fallback\0!"s);
    EXPECT_FALSE(m_Store->HasKey("absent")); // reading must not create the key
}

// Each pair (first type written, then second type written over it): only the second reads back, the other
// types read as their defaults, and the key is still there.
TEST_P(KeyValueStoreContract, WritingAnotherTypeReplacesTheValue)
{
    struct TypeCase
    {
        const char* name;
        std::function<void(KeyValueStore&, const std::string&)> set;
        std::function<bool(const KeyValueStore&, const std::string&)> readsBack; // with a non-default default
    };
    const std::array<TypeCase, 3> types = {{
        {"int", [](KeyValueStore& s, const std::string& k) { s.SetInt(k, 17); },
         [](const KeyValueStore& s, const std::string& k) { return s.GetInt(k, -1) == 17; }},
        {"float", [](KeyValueStore& s, const std::string& k) { s.SetFloat(k, 17.f); },
         [](const KeyValueStore& s, const std::string& k) { return s.GetFloat(k, -1.f) == 17.f; }},
        {"string", [](KeyValueStore& s, const std::string& k) { s.SetString(k, "17"); },
         [](const KeyValueStore& s, const std::string& k) { return s.GetString(k, "-1") == "17"; }},
    }};
    for (const TypeCase& first : types)
    {
        for (const TypeCase& second : types)
        {
            const std::string key = std::string(first.name) + " then " + second.name;
            SCOPED_TRACE(key);
            first.set(*m_Store, key);
            second.set(*m_Store, key);
            EXPECT_TRUE(m_Store->HasKey(key));
            for (const TypeCase& read : types)
            {
                EXPECT_EQ(read.readsBack(*m_Store, key), &read == &second) << "read as " << read.name;
            }
        }
    }
    // A mismatched read returns exactly the caller's default, not some converted value.
    EXPECT_EQ(m_Store->GetInt("string then string", 99), 99);
    EXPECT_EQ(m_Store->GetString("int then int", "dflt"), "dflt");
}

TEST_P(KeyValueStoreContract, DeleteKeyRemovesOnlyThatKeyAndDeleteAllEmptiesTheStore)
{
    const std::array<std::string, 4> keys = {"a", "a\0b"s, "ab", ""};
    for (const std::string& key : keys)
    {
        m_Store->SetString(key, "value of " + key);
    }
    m_Store->DeleteKey("a");
    m_Store->DeleteKey("never stored");
    EXPECT_FALSE(m_Store->HasKey("a"));
    EXPECT_EQ(m_Store->GetString("a", "gone"), "gone");
    for (const std::string& key : {keys[1], keys[2], keys[3]})
    {
        EXPECT_EQ(m_Store->GetString(key), "value of " + key);
    }

    m_Store->DeleteAll();
    for (const std::string& key : keys)
    {
        EXPECT_FALSE(m_Store->HasKey(key));
    }
    m_Store->SetFloat("after", 1.5f);
    EXPECT_EQ(m_Store->GetFloat("after"), 1.5f);
    m_Store->Flush();
    EXPECT_EQ(m_Store->GetFloat("after"), 1.5f);
}

// The listener is where a platform copies the store to durable storage, so it must run after each write
// has reached the backend (for SQLite: a second connection already reads it) and never for a read.
TEST_P(KeyValueStoreContract, TheWriteListenerSeesEveryWriteAfterItLanded)
{
    const auto describe = [](const KeyValueStore& i_Store)
    { return i_Store.GetString("k", "absent") + "|" + std::to_string(i_Store.GetInt("n")); };
    std::vector<std::string> seen;
    m_Store->SetWriteListener(
        [&]
        {
            if (GetParam() == eBackend::Sqlite) seen.push_back(describe(*SqliteKeyValueStore::Open(m_Dir.Path() / "prefs.db")));
            else seen.push_back(describe(*m_Store));
        });
    m_Store->SetString("k", "v");
    m_Store->SetInt("n", 3);
    m_Store->SetFloat("f", 1.0f);
    EXPECT_EQ(m_Store->GetInt("n"), 3);
    EXPECT_TRUE(m_Store->HasKey("f"));
    m_Store->DeleteKey("k");
    m_Store->DeleteAll();
    EXPECT_EQ(seen, (std::vector<std::string>{"v|0", "v|3", "v|3", "absent|3", "absent|0"}));

    m_Store->SetWriteListener({});
    m_Store->SetInt("n", 4);
    EXPECT_EQ(seen.size(), 5u) << "an empty listener removes the old one";
}

INSTANTIATE_TEST_SUITE_P(Backends, KeyValueStoreContract,
                         ::testing::Values(eBackend::Memory, eBackend::Sqlite),
                         [](const ::testing::TestParamInfo<eBackend>& info)
                         { return info.param == eBackend::Memory ? "Memory" : "Sqlite"; });

//-----------------------------------------------------------------------------
// SQLite only: persistence, crashes, bad files
//-----------------------------------------------------------------------------

class SqliteKeyValueStoreTest : public ::testing::Test
{
  protected:
    std::unique_ptr<KeyValueStore> Open(const fs::path& file)
    {
        return SqliteKeyValueStore::Open(file,
                                         [this](std::string_view line) { m_Messages.emplace_back(line); });
    }

    TempDirectory m_Dir;
    std::vector<std::string> m_Messages;
};

TEST_F(SqliteKeyValueStoreTest, KeepsValuesAndDeletionsAcrossReopenInNewFolders)
{
    const fs::path file = m_Dir.Path() / "not" / "yet" / "there" / "prefs.db";
    {
        std::unique_ptr<KeyValueStore> store = Open(file);
        WriteSample(*store);
        store->SetInt("deleted", 1);
        store->DeleteKey("deleted");
        store->SetString("replaced", "text");
        store->SetInt("replaced", 3);
    }
    {
        std::unique_ptr<KeyValueStore> store = Open(file);
        ASSERT_NE(dynamic_cast<SqliteKeyValueStore*>(store.get()), nullptr);
        ExpectSample(*store);
        EXPECT_FALSE(store->HasKey("deleted"));
        EXPECT_EQ(store->GetInt("replaced"), 3);
        EXPECT_EQ(store->GetString("replaced", "none"), "none");
        store->DeleteAll();
        store->SetInt("only", 1);
        store->Flush();
    }
    std::unique_ptr<KeyValueStore> store = Open(file);
    EXPECT_EQ(store->GetInt("only"), 1);
    EXPECT_FALSE(store->HasKey("text 0"));
    EXPECT_TRUE(m_Messages.empty()) << m_Messages.front();
}

// The n-th write of the crash test; types rotate so that every kind of row is in flight at some point.
void WriteNth(KeyValueStore& store, int n)
{
    const std::string key = "key " + std::to_string(n);
    switch (n % 3)
    {
    case 0:
        store.SetInt(key, n * 7);
        break;
    case 1:
        store.SetFloat(key, static_cast<float>(n) + 0.25f);
        break;
    default:
        store.SetString(key, "value\0\"" + std::to_string(n) + "\"\n");
        break;
    }
}

::testing::AssertionResult HoldsNth(const KeyValueStore& store, int n)
{
    const std::string key = "key " + std::to_string(n);
    bool held = false;
    switch (n % 3)
    {
    case 0:
        held = store.GetInt(key, -1) == n * 7;
        break;
    case 1:
        held = store.GetFloat(key, -1.f) == static_cast<float>(n) + 0.25f;
        break;
    default:
        held = store.GetString(key) == "value\0\"" + std::to_string(n) + "\"\n";
        break;
    }
    return held ? ::testing::AssertionSuccess()
                : ::testing::AssertionFailure() << "acknowledged write " << n << " lost";
}

// A child writes values and acknowledges each on a pipe once Set returned; the parent kills it with SIGKILL
// mid-stream, reopens the file and must find every acknowledged write. Several rounds on the same file, each
// killed at another point, so that later rounds also start from a WAL left behind by a killed writer.
TEST_F(SqliteKeyValueStoreTest, AcknowledgedWritesSurviveSigkill)
{
    const fs::path file = m_Dir.Path() / "prefs.db";
    constexpr int k_Rounds = 4;
    constexpr int k_MaxWrites = 10'000'000; // never reached: the child is killed long before
    int next = 0;
    for (int round = 0; round < k_Rounds; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        const int killAfter = next + 300 + 450 * round;
        int ack[2];
        ASSERT_EQ(pipe(ack), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0)
        {
            close(ack[0]);
            std::unique_ptr<KeyValueStore> store = SqliteKeyValueStore::Open(file, [](std::string_view) {});
            for (int n = next; n < k_MaxWrites; ++n)
            {
                WriteNth(*store, n);
                if (write(ack[1], &n, sizeof n) != static_cast<ssize_t>(sizeof n))
                {
                    _exit(2);
                }
            }
            _exit(0);
        }
        close(ack[1]);

        // Acknowledgements already in the pipe when the signal lands still count: read until the pipe closes.
        int lastAcked = next - 1;
        int n = 0;
        bool killed = false;
        while (read(ack[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n))
        {
            EXPECT_EQ(n, lastAcked + 1);
            lastAcked = n;
            if (!killed && n >= killAfter)
            {
                kill(child, SIGKILL);
                killed = true;
            }
        }
        close(ack[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended on its own: " << status;
        ASSERT_GE(lastAcked, killAfter);

        std::unique_ptr<KeyValueStore> store = Open(file);
        ASSERT_NE(dynamic_cast<SqliteKeyValueStore*>(store.get()), nullptr);
        for (int i = 0; i <= lastAcked; ++i)
        {
            ASSERT_TRUE(HoldsNth(*store, i));
        }
        next = lastAcked + 1;
    }
    EXPECT_TRUE(m_Messages.empty()) << m_Messages.front();
}

// A minimal valid SQLite file (512-byte pages, UTF-8) holding one empty table made by `createSql`, built byte
// by byte so that the test needs no SQLite of its own. The file format is documented and stable.
std::string DatabaseWithTable(std::string_view table, std::string_view createSql)
{
    constexpr std::size_t k_PageSize = 512;
    std::string file(2 * k_PageSize, '\0');
    auto put16 = [&](std::size_t at, unsigned v)
    {
        file[at] = static_cast<char>(v >> 8);
        file[at + 1] = static_cast<char>(v);
    };
    auto put32 = [&](std::size_t at, std::uint32_t v)
    {
        put16(at, v >> 16);
        put16(at + 2, v & 0xffff);
    };
    file.replace(0, 16, "SQLite format 3\0"s);
    put16(16, k_PageSize);
    file[18] = file[19] = 1; // rollback journal file format
    file[21] = 64;           // payload fractions, fixed by the format
    file[22] = 32;
    file[23] = 32;
    put32(24, 1); // change counter
    put32(28, 2); // pages in the file
    put32(40, 1); // schema cookie
    put32(44, 4); // schema format
    put32(56, 1); // UTF-8
    put32(92, 1); // version-valid-for, equal to the change counter
    put32(96, 3040001);

    // sqlite_schema row 1: ('table', table, table, root page 2, createSql). Text serial type is 2n+13 and
    // must stay below 128 to be a one-byte varint.
    const std::string type = "table";
    for (std::string_view text : {std::string_view(type), table, createSql})
    {
        EXPECT_LT(2 * text.size() + 13, 128u);
    }
    std::string record;
    record += static_cast<char>(6); // header size: itself plus five serial types
    record += static_cast<char>(2 * type.size() + 13);
    record += static_cast<char>(2 * table.size() + 13);
    record += static_cast<char>(2 * table.size() + 13);
    record += static_cast<char>(1); // one-byte integer
    record += static_cast<char>(2 * createSql.size() + 13);
    record += type;
    record += table;
    record += table;
    record += static_cast<char>(2);
    record += createSql;
    EXPECT_LT(record.size(), 128u);
    const std::string cell = std::string(1, static_cast<char>(record.size())) + '\1' + record; // size, row id
    const std::size_t cellAt = k_PageSize - cell.size();
    file.replace(cellAt, cell.size(), cell);

    file[100] = 0x0d; // page 1: a table leaf with one cell
    put16(103, 1);
    put16(105, static_cast<unsigned>(cellAt));
    put16(108, static_cast<unsigned>(cellAt));
    file[k_PageSize] = 0x0d; // page 2: the table's empty leaf
    put16(k_PageSize + 5, k_PageSize);
    return file;
}

// The files that are fine to open as they are: an empty file is a new database, and another valid database
// just gains the store's table. (The second case also proves DatabaseWithTable builds a valid file, which
// the moved-aside case below relies on.)
TEST_F(SqliteKeyValueStoreTest, OpensEmptyFilesAndOtherValidDatabasesWithoutComplaint)
{
    const std::array<std::pair<const char*, std::string>, 2> cases = {{
        {"empty file", ""},
        {"database with another table", DatabaseWithTable("scores", "CREATE TABLE scores(name, points)")},
    }};
    for (const auto& [name, bytes] : cases)
    {
        SCOPED_TRACE(name);
        const fs::path file = m_Dir.Path() / (std::string(name) + ".db");
        WriteBytes(file, bytes);
        {
            std::unique_ptr<KeyValueStore> store = Open(file);
            ASSERT_NE(dynamic_cast<SqliteKeyValueStore*>(store.get()), nullptr);
            store->SetInt("kept", 5);
        }
        EXPECT_EQ(Open(file)->GetInt("kept"), 5);
        EXPECT_TRUE(m_Messages.empty()) << m_Messages.front();
        m_Messages.clear();
    }
}

std::string DamagedDatabase(const fs::path& scratch)
{
    {
        std::unique_ptr<KeyValueStore> store = SqliteKeyValueStore::Open(scratch, [](std::string_view) {});
        for (int i = 0; i < 40; ++i)
        {
            store->SetString("filler " + std::to_string(i),
                             std::string(1500, static_cast<char>('a' + i % 26)));
        }
    } // closing folds the WAL into the file, so all pages are in `scratch`
    std::string bytes = ReadBytes(scratch);
    EXPECT_GT(bytes.size(), 3 * 4096u);
    bytes.replace(4096, 4096, Garbage(4096, 7)); // page 2 of 4096-byte pages
    return bytes;
}

// Files whose content the store cannot use: each is moved aside byte for byte (companions too), the store
// starts empty and usable at the original path, and exactly one message names the new location.
TEST_F(SqliteKeyValueStoreTest, MovesUnusableFilesAsideAndStartsEmpty)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        std::string wal; // "-wal" companion; none when empty
        std::string shm; // "-shm" companion; none when empty
    };
    const std::vector<Case> cases = {
        {"garbage", "this is not a database" + Garbage(5000, 1), "", ""},
        {"garbage with companions", Garbage(4096, 2), Garbage(8272, 3), Garbage(32768, 4)},
        {"database header then garbage", "SQLite format 3\0"s + Garbage(4080, 5), Garbage(4152, 6), ""},
        {"damaged pages", DamagedDatabase(m_Dir.Path() / "scratch.db"), "", ""},
        {"foreign kv table", DatabaseWithTable("kv", "CREATE TABLE kv(name TEXT, data)"), "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const fs::path folder = m_Dir.Path() / c.name;
        fs::create_directories(folder);
        const fs::path file = folder / "prefs.db";
        WriteBytes(file, c.bytes);
        if (!c.wal.empty())
        {
            WriteBytes(folder / "prefs.db-wal", c.wal);
        }
        if (!c.shm.empty())
        {
            WriteBytes(folder / "prefs.db-shm", c.shm);
        }
        const std::time_t before = std::time(nullptr);
        std::unique_ptr<KeyValueStore> store = Open(file);
        const std::time_t after = std::time(nullptr);

        ASSERT_NE(dynamic_cast<SqliteKeyValueStore*>(store.get()), nullptr);
        ASSERT_EQ(m_Messages.size(), 1u);
        fs::path aside;
        for (std::time_t t = before; t <= after && aside.empty(); ++t)
        {
            const fs::path candidate = folder / ("prefs.db.corrupt-" + std::to_string(t));
            if (fs::exists(candidate))
            {
                aside = candidate;
            }
        }
        ASSERT_FALSE(aside.empty()) << "no prefs.db.corrupt-<time> next to the file";
        EXPECT_NE(m_Messages[0].find(aside.string()), std::string::npos) << m_Messages[0];
        EXPECT_TRUE(SameBytes(c.bytes, ReadBytes(aside)));
        if (!c.wal.empty())
        {
            EXPECT_TRUE(SameBytes(c.wal, ReadBytes(aside.string() + "-wal")));
        }
        if (!c.shm.empty())
        {
            EXPECT_TRUE(SameBytes(c.shm, ReadBytes(aside.string() + "-shm")));
        }

        EXPECT_FALSE(store->HasKey("anything"));
        store->SetString("fresh", "start");
        store.reset();
        EXPECT_EQ(Open(file)->GetString("fresh"), "start");
        EXPECT_EQ(m_Messages.size(), 1u) << "the new file must open without complaint";
        m_Messages.clear();
    }
}

// rename() replaces its target, so a second bad file within the same second must not overwrite the first one.
TEST_F(SqliteKeyValueStoreTest, MovingAsideNeverOverwritesAnEarlierMovedFile)
{
    const fs::path file = m_Dir.Path() / "prefs.db";
    const std::time_t now = std::time(nullptr);
    std::vector<std::pair<fs::path, std::string>> earlier;
    for (std::time_t t = now; t <= now + 3; ++t)
    {
        const fs::path path = m_Dir.Path() / ("prefs.db.corrupt-" + std::to_string(t));
        earlier.emplace_back(path, "earlier " + std::to_string(t));
        WriteBytes(path, earlier.back().second);
    }
    const std::string garbage = Garbage(3000, 9);
    WriteBytes(file, garbage);

    std::unique_ptr<KeyValueStore> store = Open(file);
    ASSERT_EQ(m_Messages.size(), 1u);
    for (const auto& [path, bytes] : earlier)
    {
        EXPECT_EQ(ReadBytes(path), bytes) << path;
    }
    const std::vector<fs::path> files = FilesIn(m_Dir.Path());
    const auto moved =
        std::count_if(files.begin(), files.end(),
                      [&](const fs::path& name) { return ReadBytes(m_Dir.Path() / name) == garbage; });
    EXPECT_EQ(moved, 1) << "the garbage must be kept exactly once";
}

// When the path cannot hold a database at all, the game still gets a working store (in memory), one
// message, and whatever is in the way is left untouched.
TEST_F(SqliteKeyValueStoreTest, FallsBackToMemoryWhenTheFileCannotBeOpened)
{
    const fs::path blockingFile = m_Dir.Path() / "a file";
    WriteBytes(blockingFile, "not a folder");
    const fs::path folder = m_Dir.Path() / "a folder";
    fs::create_directories(folder / "inside");
    // Reading a pipe would block the game before it starts.
    const fs::path pipe = m_Dir.Path() / "a pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::array<std::pair<const char*, fs::path>, 4> cases = {{
        {"parent is a file", blockingFile / "prefs.db"},
        {"path is a folder", folder},
        {"no path", fs::path()},
        {"path is a pipe", pipe},
    }};
    for (const auto& [name, path] : cases)
    {
        SCOPED_TRACE(name);
        std::unique_ptr<KeyValueStore> store = Open(path);
        ASSERT_NE(dynamic_cast<MemoryKeyValueStore*>(store.get()), nullptr);
        ASSERT_EQ(m_Messages.size(), 1u);
        EXPECT_NE(m_Messages[0].find("in memory"), std::string::npos) << m_Messages[0];
        store->SetInt("works", 1);
        EXPECT_EQ(store->GetInt("works"), 1);
        m_Messages.clear();
    }
    EXPECT_EQ(ReadBytes(blockingFile), "not a folder");
    EXPECT_TRUE(fs::is_directory(folder / "inside"));
    EXPECT_EQ(FilesIn(m_Dir.Path()), (std::vector<fs::path>{"a file", "a folder", "a pipe"}));
}

/// A second connection to the same file, as another program (or a hand edit) would make.
class RawConnection
{
  public:
    explicit RawConnection(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &m_Db), SQLITE_OK); }
    ~RawConnection() { sqlite3_close(m_Db); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    void Run(const char* i_Sql) { ASSERT_EQ(sqlite3_exec(m_Db, i_Sql, nullptr, nullptr, nullptr), SQLITE_OK) << i_Sql; }

  private:
    sqlite3* m_Db = nullptr;
};

TEST_F(SqliteKeyValueStoreTest, RefusedWritesAreSaidOnceKeptInMemoryAndSavedAtTheNextWriteThatGetsThrough)
{
    const fs::path file = m_Dir.Path() / "prefs.db";
    {
        std::unique_ptr<KeyValueStore> store = Open(file);
        store->SetInt("Level", 3);
        store->SetString("Gone", "soon");
        {
            // Another writer holding the file stands in for a full disk or a file made read-only.
            RawConnection other(file);
            other.Run("BEGIN EXCLUSIVE");
            store->SetInt("Level", 4);
            store->DeleteKey("Gone");
            store->SetString("Name", "Ada");
            ASSERT_EQ(m_Messages.size(), 1u) << "said once, not at every write";
            EXPECT_NE(m_Messages[0].find("kept in memory"), std::string::npos) << m_Messages[0];
            EXPECT_EQ(store->GetInt("Level"), 4);
            EXPECT_FALSE(store->HasKey("Gone"));
            EXPECT_EQ(store->GetString("Name"), "Ada");
            EXPECT_EQ(store->GetInt("Untouched", -1), -1);
            other.Run("ROLLBACK");
        }
        store->SetInt("Coins", 7);
        ASSERT_EQ(m_Messages.size(), 2u);
        EXPECT_NE(m_Messages[1].find("saving works again"), std::string::npos) << m_Messages[1];
    }
    std::unique_ptr<KeyValueStore> reopened = Open(file);
    EXPECT_EQ(reopened->GetInt("Level"), 4);
    EXPECT_FALSE(reopened->HasKey("Gone"));
    EXPECT_EQ(reopened->GetString("Name"), "Ada");
    EXPECT_EQ(reopened->GetInt("Coins"), 7);
    EXPECT_EQ(m_Messages.size(), 2u);
}

TEST_F(SqliteKeyValueStoreTest, AFileWithItsKeysOutOfOrderIsMovedAsideSoWritesAreNotLost)
{
    // A file the fuzzer made: a valid database whose index no longer matches its rows, so a write
    // would add a second row for a key that reads never find.
    for (const char* name : {"keys-out-of-primary-key-order.db", "keys-out-of-order-write-lost-on-reopen.db"})
    {
        SCOPED_TRACE(name);
        const fs::path file = m_Dir.Path() / name;
        fs::copy_file(fs::path(ARENA_SOURCE_DIR) / "tests/fuzz/regressions/settings_store_fuzz" / name, file);
        {
            std::unique_ptr<KeyValueStore> store = Open(file);
            ASSERT_EQ(m_Messages.size(), 1u);
            EXPECT_NE(m_Messages[0].find("moved"), std::string::npos) << m_Messages[0];
            store->SetInt("Level", 9);
        }
        EXPECT_EQ(Open(file)->GetInt("Level"), 9);
        EXPECT_EQ(m_Messages.size(), 1u) << m_Messages.back();
        m_Messages.clear();
    }
}

TEST_F(SqliteKeyValueStoreTest, AStoredNumberBeyondAnIntReadsAsTheNearestOneSaidOncePerKey)
{
    const fs::path file = m_Dir.Path() / "prefs.db";
    std::unique_ptr<KeyValueStore> store = Open(file);
    store->SetInt("Level", 1);
    store->SetInt("Debt", 1);
    {
        RawConnection other(file);
        other.Run("UPDATE kv SET value = 1099511627776 WHERE key = CAST('Level' AS BLOB);"
                  "UPDATE kv SET value = -1099511627776 WHERE key = CAST('Debt' AS BLOB)");
    }
    EXPECT_EQ(store->GetInt("Level"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetInt("Level"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetInt("Debt"), std::numeric_limits<int>::min());
    ASSERT_EQ(m_Messages.size(), 2u);
    EXPECT_NE(m_Messages[0].find("1099511627776"), std::string::npos) << m_Messages[0];
    m_Messages.clear();
}

} // namespace
