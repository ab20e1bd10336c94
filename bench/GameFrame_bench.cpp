// A whole headless frame of the game at 60 frames per second: the shipped game scene (managers, HUD
// and screens, pointers, leaderboard, camera) playing the shipped level 5 with its 8 characters, bots
// driving and kicking. Reports the mean time per frame and the heap allocations per frame after a
// second of warm-up. The 32- and 128-character figures of the arena itself are in Arena_bench.cpp.

#include "support/AllocationCounter.h"
#include "support/TestEngine.h"

#include "core/GameBootstrap.h"
#include "core/GameComponents.h"
#include "core/GameConfig.h"
#include "core/GameManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonAsset.h"
#include "engine/storage/KeyValueStore.h"

#include <benchmark/benchmark.h>

namespace
{

void BM_GameFrameShippedLevel(benchmark::State& state)
{
    static const bool s_Once = [] {
        engine::SetAssetRoot(ARENA_ASSET_DIR);
        TavrinSDKSlim::RegisterGameComponents(engine::ComponentRegistry::Global());
        InstallGameConfigLoader();
        return true;
    }();
    (void)s_Once;

    test::TestEngine t;
    t.Physics();
    t.engine.Store().SetInt("HighScoreLevel", static_cast<int>(state.range(0))); // launch resumes here
    TavrinSDKSlim::BuildGameScene(t.engine);
    t.Tick();
    GameManager::Instance().StartGame();
    for (int i = 0; i < 60; ++i) t.Tick();

    const std::size_t before = bench::AllocationCount();
    std::size_t frames = 0;
    for (auto _ : state)
    {
        t.Tick(1.0 / 60.0);
        ++frames;
    }
    state.counters["level"] = static_cast<double>(state.range(0));
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}
// 30 seconds of play: long enough to average, short enough that the level is still being fought.
BENCHMARK(BM_GameFrameShippedLevel)->Arg(5)->Iterations(1800)->Unit(benchmark::kMicrosecond);

} // namespace
