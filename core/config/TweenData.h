#pragma once
// Timing of one tween as data, shared by the coin and collectable flights, the screens and the buttons.

#include "core/config/ConfigTypes.h"
#include "engine/assets/Reflector.h"

namespace TavrinSDKSlim::Animation
{

struct TweenData
{
    /// Seconds before the tween starts.
    float Delay = 0.0f;
    /// Seconds of one pass.
    float Duration = 0.0f;
    EaseId Ease = 0;
    /// Passes; -1 loops for ever, 0 and 1 both play once.
    int LoopCount = 0;

    TweenData() = default;
    TweenData(float i_Delay, float i_Duration, EaseId i_Ease, int i_LoopCount)
        : Delay(i_Delay), Duration(i_Duration), Ease(i_Ease), LoopCount(i_LoopCount)
    {
    }

    void Reflect(engine::Reflector& r)
    {
        r.Field("Delay", Delay);
        r.Field("Duration", Duration);
        r.Field("Ease", Ease, 0, k_EaseIdCount - 1);
        r.Field("LoopCount", LoopCount);
    }
};

} // namespace TavrinSDKSlim::Animation
