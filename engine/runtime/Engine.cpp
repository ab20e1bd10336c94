#include "engine/runtime/Engine.h"

#include "engine/input/Keyboard.h"
#include "engine/input/PointerInput.h"
#include "engine/tween/Tween.h"

#include "engine/storage/MemoryKeyValueStore.h"

#include <algorithm>
#include <stdexcept>

namespace engine
{
namespace
{
Engine* s_Current = nullptr;
}

Engine::Engine(const EngineSettings& i_Settings)
    : m_Tweens(std::make_unique<TweenManager>()), m_Store(std::make_unique<MemoryKeyValueStore>())
{
    m_Previous = s_Current;
    s_Current = this;
    m_PreviousTweens = TweenManager::SetCurrent(m_Tweens.get());
    RoutineScheduler::SetCurrent(&m_Routines);
    m_Scene.SetRoutineScheduler(&m_Routines);
    m_Clock.SetFixedDeltaTime(i_Settings.fixedDeltaTime);
    m_Clock.SetMaxStepsPerFrame(i_Settings.maxPhysicsStepsPerFrame);
    Random::Global().Seed(i_Settings.seed);
}

Engine::~Engine()
{
    // Objects go first: their OnDestroy hooks may still reach the clocks and routines.
    m_Scene.Clear();
    TweenManager::SetCurrent(m_PreviousTweens);
    s_Current = m_Previous;
    RoutineScheduler::SetCurrent(m_Previous ? &m_Previous->m_Routines : nullptr);
}

Engine& Engine::Current()
{
    if (!s_Current) throw std::logic_error("no engine is running");
    return *s_Current;
}

bool Engine::HasCurrent() { return s_Current != nullptr; }

void Engine::SetStore(std::unique_ptr<KeyValueStore> i_Store)
{
    if (i_Store) m_Store = std::move(i_Store);
}

void Engine::AddSubsystem(Subsystem& i_Subsystem)
{
    if (std::find(m_Subsystems.begin(), m_Subsystems.end(), &i_Subsystem) == m_Subsystems.end())
        m_Subsystems.push_back(&i_Subsystem);
}

void Engine::RemoveSubsystem(Subsystem& i_Subsystem) { std::erase(m_Subsystems, &i_Subsystem); }

void Engine::Tick(double i_Dt)
{
    Clock& c = m_Clock;
    ++c.m_FrameCount;

    // 1. platform events, then the pointer events they (or the autopilot, or a test) posted
    for (Subsystem* s : m_Subsystems) s->PlatformEvents();
    PointerInput::Drain();
    Keyboard::Drain();

    // 2. clocks
    const double scaled = i_Dt * c.m_TimeScale;
    c.m_UnscaledDeltaTime = static_cast<float>(i_Dt);
    c.m_DeltaTime = static_cast<float>(scaled);
    c.m_UnscaledTime += i_Dt;
    c.m_Accumulator += scaled;
    m_Routines.SetClocks(c.m_FrameCount, c.m_Time, c.m_UnscaledTime);

    // 3. physics steps. The accumulator is compared with a small tolerance so that frames of
    // exactly one step (0.02 s) never lose a step to rounding.
    const double step = c.m_FixedDeltaTime;
    int steps = 0;
    while (c.m_Accumulator + 1e-9 >= step && steps < c.m_MaxStepsPerFrame)
    {
        c.m_InFixedStep = true;
        m_Scene.RunFixedUpdate();
        m_Tweens->Update(UpdateType::Fixed, static_cast<float>(step), static_cast<float>(step));
        for (Subsystem* s : m_Subsystems) s->PhysicsStep(static_cast<float>(step));
        m_Routines.ResumePhysics();
        c.m_InFixedStep = false;
        c.m_Accumulator -= step;
        c.m_FixedTime += step;
        ++c.m_PhysicsSteps;
        ++steps;
    }
    if (steps == c.m_MaxStepsPerFrame && c.m_Accumulator >= step) c.m_Accumulator = 0.0; // drop the backlog
    c.m_Time += scaled;

    // 4-5. first-frame and per-frame hooks
    m_Scene.RunStarts();
    m_Scene.RunUpdate();

    // 6. routines waiting for a frame or for time
    m_Routines.ResumeFrame(c.m_FrameCount, c.m_Time, c.m_UnscaledTime);

    // 7. tweens and delayed calls
    m_Tweens->Update(UpdateType::Normal, c.m_DeltaTime, c.m_UnscaledDeltaTime);

    // 8. late tweens, then late hooks
    m_Tweens->Update(UpdateType::Late, c.m_DeltaTime, c.m_UnscaledDeltaTime);
    m_Scene.RunLateUpdate();

    // 9. render
    for (Subsystem* s : m_Subsystems) s->Render();

    // 10. end of frame
    m_Scene.FlushDestroyed();
}

void Engine::TickFor(double i_Seconds, double i_Dt)
{
    double elapsed = 0.0;
    do
    {
        Tick(i_Dt);
        elapsed += i_Dt;
    } while (elapsed + 1e-9 < i_Seconds);
}

} // namespace engine
