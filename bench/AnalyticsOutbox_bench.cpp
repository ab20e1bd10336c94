// What the durable analytics outbox costs, and whether it keeps its promise under SIGKILL.
//
// BM_OutboxCall/<delivering>: one call to a service stand-in over the on-disk settings store: the
// commit of its outbox entry and, when delivering, its delivery (hub record and removal) — the cost
// the game pays per analytics event. Without delivery the entry only accumulates (a device offline).
// BM_OutboxKillTrials: 1,000 rounds of a child making calls and being killed with SIGKILL at a random
// point, each followed by the next run's delivery; reported: rounds, calls acknowledged before the
// kill, calls delivered afterwards, and the faults (missing, duplicated or out-of-order calls), which
// must be 0.

#include "support/OutboxKillTrial.h"

#include "analytics/services/GameAnalyticsService.h"
#include "analytics/services/StandIns.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/SqliteKeyValueStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
namespace StandIns = TavrinSDKSlim::StandIns;

std::filesystem::path BenchDir(const char* i_Name)
{
    return std::filesystem::temp_directory_path() / ("arena-bench-" + std::to_string(::getpid()) + "-" + i_Name);
}

void BM_OutboxCall(benchmark::State& state)
{
    const bool delivering = state.range(0) != 0;
    const std::filesystem::path dir = BenchDir("outbox");
    std::filesystem::remove_all(dir);
    {
        StandIns::ResetAll();
        engine::Engine engine(engine::EngineSettings{0.02f, 8, 1});
        engine.SetStore(engine::SqliteKeyValueStore::Open(dir / "settings.db"));
        StandIns::ServiceHub& hub = StandIns::ServiceHub::Current();
        hub.SetCapacity(1 << 30); // measure appends, not the drop of the oldest
        hub.SetDelivering(delivering);
        StandIns::GameAnalyticsService& ga = StandIns::GameAnalyticsService::Instance();
        for (auto _ : state)
        {
            ga.NewDesignEvent("LevelCompleted:LevelId:01", 0.0f);
            if (hub.Received().size() > 4096) hub.ClearReceived();
        }
        state.SetItemsProcessed(state.iterations());
        StandIns::ResetAll();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OutboxCall)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_OutboxKillTrials(benchmark::State& state)
{
    const std::filesystem::path dir = BenchDir("kill");
    long rounds = 0, acknowledged = 0, delivered = 0, faults = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < 1000; ++i)
        {
            const test::OutboxTrialResult r = test::RunOutboxKillTrial(dir, static_cast<std::uint64_t>(rounds + 1));
            ++rounds;
            acknowledged += r.acknowledged;
            delivered += r.delivered;
            faults += r.missing + r.duplicates + r.outOfOrder + (r.acknowledged < 0 ? 1 : 0);
        }
    }
    std::filesystem::remove_all(dir);
    StandIns::ResetAll();
    state.counters["rounds"] = static_cast<double>(rounds);
    state.counters["acknowledged"] = static_cast<double>(acknowledged);
    state.counters["delivered"] = static_cast<double>(delivered);
    state.counters["faults"] = static_cast<double>(faults);
}
BENCHMARK(BM_OutboxKillTrials)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
