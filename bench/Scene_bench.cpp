// One frame of a scene with 2 000 components spread over 500 objects, with per-frame, late and
// physics hooks, and the heap allocations the steady-state frame makes (expected: none).

#include "support/AllocationCounter.h"
#include "support/TestEngine.h"

#include <benchmark/benchmark.h>

namespace
{

class Spinner : public engine::Component
{
  public:
    float angle = 0;
    void Update() override { angle += engine::Time().DeltaTime(); }
};

class Follower : public engine::Component
{
  public:
    void LateUpdate() override
    {
        glm::vec3 p = GetTransform().LocalPosition();
        p.y += 0.001f;
        GetTransform().SetLocalPosition(p);
    }
};

class Stepper : public engine::Component
{
    ENGINE_EXECUTION_ORDER(-50)
  public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

class Idle : public engine::Component
{
};

void BM_SceneFrame2000Components(benchmark::State& state)
{
    test::TestEngine t;
    for (int i = 0; i < 500; ++i)
    {
        auto& o = t.Scene().CreateObject("object");
        o.AddComponent<Spinner>();
        o.AddComponent<Follower>();
        o.AddComponent<Stepper>();
        o.AddComponent<Idle>();
    }
    for (int i = 0; i < 10; ++i) t.Tick(); // past Start and first growth of every list
    const std::size_t before = bench::AllocationCount();
    std::size_t frames = 0;
    for (auto _ : state)
    {
        t.Tick(1.0 / 60.0);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
    state.counters["components"] = static_cast<double>(t.Scene().LiveComponentCount());
}
BENCHMARK(BM_SceneFrame2000Components)->Unit(benchmark::kMicrosecond);

} // namespace
