// Throughput of the SQLite settings store. Every Set is its own committed transaction (the durability
// promise), so Set measures a WAL commit; Get measures a lookup through a kept prepared statement, whose
// cost is mostly the read transaction's file locks.

#include "engine/storage/SqliteKeyValueStore.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace
{

namespace fs = std::filesystem;

constexpr int k_Keys = 1000;

// A store in a fresh temporary folder with `k_Keys` keys written, removed with its folder afterwards.
class BenchStore
{
  public:
    BenchStore()
    {
        std::string pattern = (fs::temp_directory_path() / "kvstore-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
        {
            m_Folder = pattern;
        }
        m_Store = engine::SqliteKeyValueStore::Open(m_Folder / "prefs.db");
        for (int i = 0; i < k_Keys; ++i)
        {
            m_Keys.push_back("settings/key-" + std::to_string(i));
            m_Store->SetInt(m_Keys.back(), i);
            m_Store->SetString(m_Keys.back() + "/text", std::string(64, 'a' + i % 26));
        }
    }
    ~BenchStore()
    {
        m_Store.reset();
        std::error_code ignored;
        fs::remove_all(m_Folder, ignored);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

    engine::KeyValueStore& Store() { return *m_Store; }
    const std::string& Key(std::size_t i) const { return m_Keys[i % m_Keys.size()]; }

  private:
    fs::path m_Folder;
    std::unique_ptr<engine::KeyValueStore> m_Store;
    std::vector<std::string> m_Keys;
};

void BM_SqliteSetInt(benchmark::State& state)
{
    BenchStore bench;
    std::size_t i = 0;
    for (auto _ : state)
    {
        bench.Store().SetInt(bench.Key(i), static_cast<int>(i));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteSetInt);

void BM_SqliteGetInt(benchmark::State& state)
{
    BenchStore bench;
    std::size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(bench.Store().GetInt(bench.Key(i++)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteGetInt);

void BM_SqliteSetString(benchmark::State& state)
{
    BenchStore bench;
    // The value changes every time: SQLite skips writing a page whose bytes would not change, so storing
    // the same text again would time an empty commit.
    std::string value(64, 'z');
    std::size_t i = 0;
    for (auto _ : state)
    {
        const std::string counter = std::to_string(i);
        value.replace(0, counter.size(), counter);
        bench.Store().SetString(bench.Key(i++), value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteSetString);

void BM_SqliteGetString(benchmark::State& state)
{
    BenchStore bench;
    std::vector<std::string> keys;
    for (int i = 0; i < k_Keys; ++i)
    {
        keys.push_back(bench.Key(static_cast<std::size_t>(i)) + "/text");
    }
    std::size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(bench.Store().GetString(keys[i++ % keys.size()]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteGetString);

void BM_SqliteGetMissing(benchmark::State& state)
{
    BenchStore bench;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(bench.Store().GetFloat("no such key", 1.f));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteGetMissing);

} // namespace
