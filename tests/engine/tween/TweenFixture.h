#pragma once
// A tween manager driven by exact frame durations, plus small helpers the tween tests share.

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tweentest
{

/// A scene object stand-in: tween targets only need identity and liveness.
class Dummy : public engine::Object
{
  public:
    const std::string& Name() const override { return m_Name; }

  private:
    std::string m_Name = "Dummy";
};

class TweenTest : public ::testing::Test
{
  protected:
    engine::TweenManager tweens;
    double now = 0; ///< Seconds of game time driven so far.

    /// One frame: the Normal phase advances by dt × scale (game time) or dt (real time).
    void Frame(float i_Dt, float i_TimeScale = 1.0f)
    {
        now += i_Dt;
        tweens.Update(engine::UpdateType::Normal, i_Dt * i_TimeScale, i_Dt);
    }

    /// Frames of `i_Dt` until `i_Seconds` of further time have passed.
    void Run(double i_Seconds, float i_Dt = 1.0f / 60.0f)
    {
        const int frames = static_cast<int>(std::lround(i_Seconds / i_Dt));
        for (int i = 0; i < frames; ++i)
            Frame(i_Dt);
    }

    /// A linear float tween on `io_Value`.
    engine::Tween FloatTo(float& io_Value, float i_End, float i_Duration)
    {
        return tweens.To([&io_Value] { return io_Value; }, [&io_Value](float v) { io_Value = v; }, i_End, i_Duration)
            .SetEase(engine::Ease::Linear);
    }
};

} // namespace tweentest
