#pragma once
// A test scene with the null services and a driven clock: every timing of the game can be
// asserted to the physics step.

#include "engine/audio/NullAudioService.h"
#include "engine/runtime/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Services.h"

#include <cmath>
#include <memory>

namespace test
{

class TestEngine
{
  public:
    explicit TestEngine(std::uint64_t i_Seed = 12345, float i_FixedStep = 0.02f)
        : m_AudioScope(audio), m_HapticsScope(haptics), engine(engine::EngineSettings{i_FixedStep, 8, i_Seed})
    {
    }

    engine::Scene& Scene() { return engine.GetScene(); }
    engine::Clock& Clock() { return engine.GetClock(); }

    /// One frame of `i_Dt` seconds of real time.
    void Tick(double i_Dt = 1.0 / 60.0) { engine.Tick(i_Dt); }
    /// `i_Frames` frames of `i_Dt` each.
    void TickFrames(int i_Frames, double i_Dt = 1.0 / 60.0)
    {
        for (int i = 0; i < i_Frames; ++i) engine.Tick(i_Dt);
    }
    /// Frames of `i_Dt` until the real clock reaches `i_Seconds` (from start).
    void TickUntil(double i_Seconds, double i_Dt = 1.0 / 60.0)
    {
        while (engine.GetClock().UnscaledTime() + 1e-9 < i_Seconds) engine.Tick(i_Dt);
    }

    /// The scene's physics world, created on first call with `i_Settings` (later calls return it
    /// unchanged). It is destroyed before the engine.
    engine::PhysicsWorld& Physics(const engine::PhysicsSettings& i_Settings = {})
    {
        if (!physics) physics = std::make_unique<engine::PhysicsWorld>(engine, i_Settings);
        return *physics;
    }
    /// `i_Steps` frames of exactly one physics step each.
    void Steps(int i_Steps)
    {
        for (int i = 0; i < i_Steps; ++i) engine.Tick(engine.GetClock().FixedDeltaTime());
    }

    // The services are declared before the engine so they outlive the scene's teardown hooks.
    /// Fresh recording services, installed for the fixture's lifetime (then the previous ones return).
    engine::NullAudioService audio;
    engine::RecordingHapticsService haptics;

  private:
    engine::ScopedService<engine::NullAudioService> m_AudioScope;
    engine::ScopedService<engine::RecordingHapticsService> m_HapticsScope;

  public:
    engine::Engine engine;
    std::unique_ptr<engine::PhysicsWorld> physics; // after `engine`, so destroyed before it
};

} // namespace test
