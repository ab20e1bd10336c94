#pragma once
// The engine: one scene, its clocks, routines, tweens and the services at its edge, stepped one
// frame at a time.
//
// Frame order of Tick(dt), with s the time scale:
//   1. platform events (subsystems' PlatformEvents), then the pointer events they, the autopilot
//      or a test posted (engine::PointerInput::Drain)
//   2. clocks: real += dt, game += dt*s
//   3. physics steps while the accumulator holds one: FixedUpdate hooks, tweens (fixed phase),
//      subsystems' PhysicsStep, then routines waiting for a physics step
//   4. Start hooks of newly enabled components
//   5. Update hooks
//   6. routines waiting for a frame or time
//   7. tweens (normal phase)
//   8. tweens (late phase), LateUpdate hooks
//   9. render (subsystems' Render)
//  10. end of frame: destroy marked objects
// Without a window, tests and --headless drive Tick with exact durations: both clocks are virtual.

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

#include <memory>
#include <vector>

namespace engine
{

class TweenManager;
class KeyValueStore;

/// A service stepped by the engine (physics world, renderer, platform window, audio).
class Subsystem
{
  public:
    virtual ~Subsystem() = default;
    /// Frame step 1: read and route platform events.
    virtual void PlatformEvents() {}
    /// Frame step 3, after the FixedUpdate hooks: advance by one fixed step of `i_Dt` seconds and
    /// deliver the step's notifications.
    virtual void PhysicsStep(float /*i_Dt*/) {}
    /// Frame step 9.
    virtual void Render() {}
};

struct EngineSettings
{
    float fixedDeltaTime = 0.02f; ///< seconds of game time per physics step
    int maxPhysicsStepsPerFrame = 8;
    std::uint64_t seed = 1; ///< seed of the game-wide random source
};

class Engine
{
  public:
    explicit Engine(const EngineSettings& i_Settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine. One engine is current at a time: the most recently created one.
    static Engine& Current();
    static bool HasCurrent();

    Scene& GetScene() { return m_Scene; }
    Clock& GetClock() { return m_Clock; }
    RoutineScheduler& Routines() { return m_Routines; }
    TweenManager& Tweens() { return *m_Tweens; }
    Random& Rng() { return Random::Global(); }
    /// The key-value settings store (in memory until the game installs a persistent one).
    KeyValueStore& Store() { return *m_Store; }
    /// Installs the settings store; the engine owns it.
    void SetStore(std::unique_ptr<KeyValueStore> i_Store);

    /// Registers a service; the engine does not own it. Services are stepped in registration order.
    void AddSubsystem(Subsystem& i_Subsystem);
    void RemoveSubsystem(Subsystem& i_Subsystem);

    /// Runs one frame lasting `i_Dt` seconds of real time.
    void Tick(double i_Dt);
    /// Runs frames of `i_Dt` until `i_Seconds` of real time have passed (at least one frame).
    void TickFor(double i_Seconds, double i_Dt = 1.0 / 60.0);

    void RequestQuit() { m_QuitRequested = true; }
    bool QuitRequested() const { return m_QuitRequested; }

  private:
    Scene m_Scene;
    Clock m_Clock;
    RoutineScheduler m_Routines;
    std::unique_ptr<TweenManager> m_Tweens;
    std::unique_ptr<KeyValueStore> m_Store;
    std::vector<Subsystem*> m_Subsystems;
    Engine* m_Previous = nullptr;
    TweenManager* m_PreviousTweens = nullptr;
    bool m_QuitRequested = false;
};

// Shorthands for game code, all on the current engine.
inline Clock& Time() { return Engine::Current().GetClock(); }
inline Scene& CurrentScene() { return Engine::Current().GetScene(); }

} // namespace engine
