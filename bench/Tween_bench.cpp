// Steady-state cost of the tween update: 10 000 running tweens, half float and half vec3, each
// an endless yoyo so that none ends during the run. Reports the time of one Normal-phase update
// (one frame) and checks, with the counting allocator, that such an update allocates nothing.

#include "engine/tween/Tween.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace
{

constexpr float k_Frame = 1.0f / 60.0f;

struct Scene
{
    explicit Scene(int i_Count) : tweens(static_cast<std::size_t>(i_Count)), floats(i_Count / 2), vectors(i_Count - i_Count / 2)
    {
        for (std::size_t i = 0; i < floats.size(); ++i)
        {
            float* value = &floats[i];
            tweens.To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 1.0f + 0.001f * float(i % 100))
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(engine::k_InfiniteLoops, engine::LoopType::Yoyo);
        }
        for (std::size_t i = 0; i < vectors.size(); ++i)
        {
            glm::vec3* value = &vectors[i];
            tweens.To([value] { return *value; }, [value](glm::vec3 v) { *value = v; }, glm::vec3(1, 2, 3),
                      1.0f + 0.001f * float(i % 100))
                .SetEase(engine::Ease::OutQuad)
                .SetLoops(engine::k_InfiniteLoops, engine::LoopType::Restart);
        }
        // First update: start values captured, lists settled.
        tweens.Update(engine::UpdateType::Normal, k_Frame, k_Frame);
    }

    engine::TweenManager tweens;
    std::vector<float> floats;
    std::vector<glm::vec3> vectors;
};

void BM_TweenUpdate(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Scene scene(count);
    for (auto _ : state)
    {
        scene.tweens.Update(engine::UpdateType::Normal, k_Frame, k_Frame);
        benchmark::ClobberMemory();
    }

    // The counter must see allocations at all, or a zero below proves nothing.
    const std::uint64_t probe = bench::AllocationCount();
    int* canary = new int(1);
    benchmark::DoNotOptimize(canary);
    delete canary;
    if (bench::AllocationCount() == probe) state.SkipWithError("the counting allocator is not linked");

    // Outside the timed loop, so that only the updates are counted.
    const std::uint64_t before = bench::AllocationCount();
    constexpr int k_CheckedFrames = 600;
    for (int i = 0; i < k_CheckedFrames; ++i)
        scene.tweens.Update(engine::UpdateType::Normal, k_Frame, k_Frame);
    const std::uint64_t allocations = bench::AllocationCount() - before;

    state.counters["tweens"] = count;
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / k_CheckedFrames;
    if (allocations != 0) state.SkipWithError("the steady-state tween update allocated");
    if (scene.tweens.TotalPlaying() != count) state.SkipWithError("a tween stopped running");
}
BENCHMARK(BM_TweenUpdate)->Arg(10000)->Unit(benchmark::kNanosecond);

/// 32 768 float tweens, each an endless InOutSine yoyo of its own duration: the common case of a
/// game full of fading, scaling and counting values. The goal is under 0.4 ms per update.
void BM_FloatTweenUpdate(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    engine::TweenManager tweens(static_cast<std::size_t>(count));
    std::vector<float> values(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        float* value = &values[i];
        tweens.To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 0.5f + 0.001f * float(i % 1000))
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(engine::k_InfiniteLoops, engine::LoopType::Yoyo);
    }
    tweens.Update(engine::UpdateType::Normal, k_Frame, k_Frame);

    for (auto _ : state)
    {
        tweens.Update(engine::UpdateType::Normal, k_Frame, k_Frame);
        benchmark::ClobberMemory();
    }

    const std::uint64_t before = bench::AllocationCount();
    constexpr int k_CheckedFrames = 120;
    for (int i = 0; i < k_CheckedFrames; ++i)
        tweens.Update(engine::UpdateType::Normal, k_Frame, k_Frame);
    const std::uint64_t allocations = bench::AllocationCount() - before;

    state.counters["tweens"] = count;
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / k_CheckedFrames;
    if (allocations != 0) state.SkipWithError("the steady-state tween update allocated");
    if (tweens.TotalPlaying() != count) state.SkipWithError("a tween stopped running");
}
BENCHMARK(BM_FloatTweenUpdate)->Arg(4096)->Arg(32768)->Unit(benchmark::kMicrosecond);

} // namespace
