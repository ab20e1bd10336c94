// One physics step of N ten-part soft bodies (tests/support/SoftBody.h) standing on a ground box,
// through the engine's physics layer and, in the same run, through Bullet directly with the same
// bodies and settings. The layer's step includes what the game pays around Bullet: re-pinning every
// joint's anchors in FixedUpdate, gravity, drag and force integration, teleport checks, writing every
// part's Transform, and diffing the contact pairs for notifications.
//
// Reported per N: raw_us and layer_us (mean microseconds per step), ratio = layer / raw (goal at most
// 1.25), and the heap allocations of the layer per step.

#include "BulletRawSoftBodies.h"
#include "support/AllocationCounter.h"
#include "support/SoftBody.h"
#include "support/TestEngine.h"

#include "engine/physics/BoxCollider.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace
{

constexpr float k_Dt = 0.02f;
constexpr float k_Spacing = 2.5f; // metres between soft bodies along z

std::vector<glm::vec3> Origins(int i_Count)
{
    std::vector<glm::vec3> out;
    const float y = test::SoftBodyFootDepth() + 0.05f;
    for (int i = 0; i < i_Count; ++i)
        out.emplace_back(0.0f, y, (static_cast<float>(i) - 0.5f * static_cast<float>(i_Count)) * k_Spacing);
    return out;
}

glm::vec3 GroundSize(int i_Count)
{
    return {4.0f, 1.0f, static_cast<float>(i_Count) * k_Spacing + 10.0f};
}
const glm::vec3 k_GroundCentre(0.0f, -0.5f, 0.0f);

void BM_PhysicsStepSoftBodies(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::vector<glm::vec3> origins = Origins(count);

    bench::RawSoftBodyWorld raw(test::TenPartSoftBody(), origins, k_GroundCentre, GroundSize(count));

    test::TestEngine layer;
    layer.Physics();
    engine::GameObject& ground = layer.Scene().CreateObject("Ground");
    ground.GetTransform().SetPosition(k_GroundCentre);
    ground.AddComponent<engine::BoxCollider>().SetSize(GroundSize(count));
    for (const glm::vec3& origin : origins)
    {
        test::SoftBody body = test::SpawnSoftBody(layer.Scene(), origin);
        body.root->AddComponent<test::RepinJoints>(body);
    }

    // Settle both worlds on the ground before measuring.
    for (int i = 0; i < 100; ++i)
    {
        raw.Step(k_Dt);
        layer.Steps(1);
    }

    using Clock = std::chrono::steady_clock;
    double rawSeconds = 0.0, layerSeconds = 0.0;
    std::uint64_t allocations = 0;
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        raw.Step(k_Dt);
        const auto t1 = Clock::now();
        const std::uint64_t before = bench::AllocationCount();
        layer.Steps(1);
        allocations += bench::AllocationCount() - before;
        const auto t2 = Clock::now();
        const double r = std::chrono::duration<double>(t1 - t0).count();
        const double l = std::chrono::duration<double>(t2 - t1).count();
        rawSeconds += r;
        layerSeconds += l;
        state.SetIterationTime(l);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["raw_us"] = 1e6 * rawSeconds / n;
    state.counters["layer_us"] = 1e6 * layerSeconds / n;
    state.counters["ratio"] = layerSeconds / rawSeconds;
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / n;
    state.counters["bodies"] = static_cast<double>(layer.physics->BodyCount());
}
BENCHMARK(BM_PhysicsStepSoftBodies)
    ->Arg(8)
    ->Arg(32)
    ->Arg(128)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
