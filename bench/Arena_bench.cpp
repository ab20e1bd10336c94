// One physics-and-gameplay step of an arena of N shipped bot characters (eleven-part soft bodies with
// their kick areas, energy areas, labels and trails), against the physics world's step alone for the
// same bodies, measured in the same run.
//
// Reported per N: frame_us (a whole engine frame holding exactly one physics step: every
// FixedUpdate of the characters — lift, joint re-pinning, centre tracking —, the physics step, the
// per-frame hooks, routines and tweens), physics_us (PhysicsWorld::PhysicsStep alone), their ratio,
// and the heap allocations per steady-state frame.

#include "support/ShippedAssets.h"
#include "support/AllocationCounter.h"
#include "support/CharacterArena.h"

#include "app/GameComponents.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonAsset.h"
#include "gameplay/Bot.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{

void ShippedAssets()
{
    static const bool s_Once = [] {
        engine::SetAssetRoot(test::ShippedAssetDir());
        TavrinSDKSlim::RegisterGameComponents(engine::ComponentRegistry::Global());
        InstallGameConfigLoader();
        return true;
    }();
    (void)s_Once;
}

void BM_ArenaStep(benchmark::State& state)
{
    ShippedAssets();
    const int count = static_cast<int>(state.range(0));
    test::CharacterArena arena;
    for (int i = 0; i < count; ++i)
        arena.Spawn<Bot>("characters/Bot.json", {0.0f, 2.0f, (static_cast<float>(i) - 0.5f * count) * 2.5f}, i + 1);
    arena.Steps(100); // settle, fill every buffer

    using Clock = std::chrono::steady_clock;
    const float dt = arena.test.Clock().FixedDeltaTime();
    double frameSeconds = 0, physicsSeconds = 0;
    std::size_t frames = 0;
    const std::size_t allocsBefore = bench::AllocationCount();
    for (auto _ : state)
    {
        const auto a = Clock::now();
        arena.test.engine.Tick(dt);
        const auto b = Clock::now();
        arena.Physics().PhysicsStep(dt);
        const auto c = Clock::now();
        frameSeconds += std::chrono::duration<double>(b - a).count();
        physicsSeconds += std::chrono::duration<double>(c - b).count();
        ++frames;
        state.SetIterationTime(std::chrono::duration<double>(b - a).count());
    }
    const double n = static_cast<double>(frames);
    state.counters["characters"] = count;
    state.counters["frame_us"] = frameSeconds / n * 1e6;
    state.counters["physics_us"] = physicsSeconds / n * 1e6;
    state.counters["ratio"] = frameSeconds / physicsSeconds;
    // Both the frame and the extra physics step are counted; the physics world's own are near zero.
    state.counters["allocs_per_iteration"] = static_cast<double>(bench::AllocationCount() - allocsBefore) / n;
}
BENCHMARK(BM_ArenaStep)->Arg(10)->Arg(32)->Arg(128)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
