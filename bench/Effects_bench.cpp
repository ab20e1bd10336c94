// Steady-state cost of the CPU-side effects and of UI hit testing: trails sampled and particle
// systems stepped once per frame, and a pointer raycast over a full screen of elements. Each also
// checks, with the counting allocator, that the steady state allocates nothing.

#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "support/AllocationCounter.h"
#include "support/UiScene.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace
{

constexpr float k_Frame = 1.0f / 60.0f;

/// Runs `i_Frame` outside the timed loop for `i_Frames` frames and reports allocations per frame.
template <class F> void CountAllocations(benchmark::State& state, int i_Frames, F&& i_Frame)
{
    const std::uint64_t probe = bench::AllocationCount();
    int* canary = new int(1);
    benchmark::DoNotOptimize(canary);
    delete canary;
    if (bench::AllocationCount() == probe) state.SkipWithError("the counting allocator is not linked");

    const std::uint64_t before = bench::AllocationCount();
    for (int i = 0; i < i_Frames; ++i)
        i_Frame(i);
    const std::uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / i_Frames;
    if (allocations != 0) state.SkipWithError("the steady state allocated");
}

void BM_TrailSample(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    test::TestEngine t;
    std::vector<engine::TrailRenderer*> trails;
    for (int i = 0; i < count; ++i)
    {
        auto& trail = t.Scene().CreateObject("Limb").AddComponent<engine::TrailRenderer>();
        trail.SetTime(0.5f);
        trail.SetMinVertexDistance(0.01f);
        trails.push_back(&trail);
    }
    double now = 0.0;
    auto frame = [&](int i)
    {
        now += k_Frame;
        const glm::vec3 p(std::sin(float(i) * 0.1f), std::cos(float(i) * 0.1f), float(i) * 0.05f);
        for (engine::TrailRenderer* trail : trails)
            trail->Sample(now, p);
    };
    for (int i = 0; i < 120; ++i)
        frame(i); // fill to the steady length
    int n = 120;
    for (auto _ : state)
    {
        frame(n++);
        benchmark::ClobberMemory();
    }
    CountAllocations(state, 600, [&](int) { frame(n++); });
    state.counters["points_each"] = static_cast<double>(trails.front()->PointCount());
}
BENCHMARK(BM_TrailSample)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_ParticleStep(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    test::TestEngine t;
    std::vector<engine::ParticleSystem*> systems;
    for (int i = 0; i < count; ++i)
    {
        auto& ps = t.Scene().CreateObject("Particles").AddComponent<engine::ParticleSystem>();
        ps.SetManualStepping(true);
        ps.SetRateOverTime(200.0f);
        ps.SetStartLifetime({0.5f, 1.0f});
        ps.SetGravityModifier(0.5f);
        ps.SetMaxParticles(256);
        ps.Simulate(0.0f);
        systems.push_back(&ps);
    }
    auto frame = [&](int)
    {
        for (engine::ParticleSystem* ps : systems)
            ps->Simulate(k_Frame, false, false);
    };
    for (int i = 0; i < 120; ++i)
        frame(i);
    for (auto _ : state)
    {
        frame(0);
        benchmark::ClobberMemory();
    }
    CountAllocations(state, 600, frame);
    state.counters["particles_each"] = static_cast<double>(systems.front()->ParticleCount());
}
BENCHMARK(BM_ParticleStep)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast(benchmark::State& state)
{
    // A grid of buttons over a full-screen input area, on two canvases: the shape of a menu over
    // the HUD.
    test::UiScene ui;
    engine::Canvas& hud = ui.MakeCanvas("HUD");
    ui.MakeGraphic(hud, "Input", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
    engine::Canvas& menu = ui.MakeCanvas("Menu", 1);
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 10; ++col)
            ui.MakeGraphic(menu, "Cell",
                           {{0, 0}, {0, 0}, {0, 0}, {col * 108.0f, row * 192.0f}, {50.0f, 50.0f}});
    const glm::vec2 miss(1070.0f, 1910.0f); // between cells: every cell is tried, then the HUD
    ui.events.Raycast(miss);
    for (auto _ : state)
        benchmark::DoNotOptimize(ui.events.Raycast(miss));
    CountAllocations(state, 600, [&](int) { benchmark::DoNotOptimize(ui.events.Raycast(miss)); });
}
BENCHMARK(BM_UiRaycast)->Unit(benchmark::kMicrosecond);

} // namespace
