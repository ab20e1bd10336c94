#pragma once
// The engine's clocks: scaled game time, unscaled real time and the fixed physics step.

#include <cstdint>

namespace engine
{

class Clock
{
  public:
    /// Multiplier of game time; 0 pauses game time and physics, real time goes on.
    float TimeScale() const { return m_TimeScale; }
    void SetTimeScale(float i_Scale) { m_TimeScale = i_Scale < 0.0f ? 0.0f : i_Scale; }

    /// Seconds of scaled game time since start; inside a physics step, the time of that step.
    double Time() const { return m_InFixedStep ? m_FixedTime : m_Time; }
    /// Seconds of real time since start.
    double UnscaledTime() const { return m_UnscaledTime; }
    /// Scaled seconds of this frame; inside a physics step, the fixed step.
    float DeltaTime() const { return m_InFixedStep ? m_FixedDeltaTime : m_DeltaTime; }
    /// Real seconds of this frame.
    float UnscaledDeltaTime() const { return m_UnscaledDeltaTime; }
    /// Seconds of game time per physics step (default 0.02).
    float FixedDeltaTime() const { return m_FixedDeltaTime; }
    void SetFixedDeltaTime(float i_Seconds) { m_FixedDeltaTime = i_Seconds > 0.0f ? i_Seconds : 0.02f; }
    /// Game time at the start of the current (or last) physics step.
    double FixedTime() const { return m_FixedTime; }
    /// Frames started since start; the first frame is 1.
    std::uint64_t FrameCount() const { return m_FrameCount; }
    /// Physics steps run since start.
    std::uint64_t PhysicsStepCount() const { return m_PhysicsSteps; }
    /// Frames per second the platform loop aims for; -1 leaves it to the platform.
    int TargetFrameRate() const { return m_TargetFrameRate; }
    void SetTargetFrameRate(int i_Fps) { m_TargetFrameRate = i_Fps; }
    /// Upper bound of physics steps in one frame, so a long frame cannot spiral.
    int MaxStepsPerFrame() const { return m_MaxStepsPerFrame; }
    void SetMaxStepsPerFrame(int i_Steps) { m_MaxStepsPerFrame = i_Steps > 0 ? i_Steps : 1; }
    bool InFixedStep() const { return m_InFixedStep; }

  private:
    friend class Engine;
    float m_TimeScale = 1.0f;
    double m_Time = 0.0;
    double m_UnscaledTime = 0.0;
    float m_DeltaTime = 0.0f;
    float m_UnscaledDeltaTime = 0.0f;
    float m_FixedDeltaTime = 0.02f;
    double m_FixedTime = 0.0;
    double m_Accumulator = 0.0;
    std::uint64_t m_FrameCount = 0;
    std::uint64_t m_PhysicsSteps = 0;
    int m_TargetFrameRate = -1;
    int m_MaxStepsPerFrame = 8;
    bool m_InFixedStep = false;
};

} // namespace engine
