/*
 * Maps a time within one pass to an eased fraction, with no stored state. EvaluateCurve clamps the
 * time, divides it by the duration and switches on the ease; the helpers in curves rely on that
 * clamping and do no range check of their own input. The elastic cases alone go back to seconds,
 * because their period is a time. Two tuning numbers serve several families: overshoot for Back,
 * amplitude and period for Elastic, count and decay for Flash. Back and Elastic results can leave
 * 0 to 1, so callers must not assume that range.
 */
#pragma once
// The ease curves themselves, inline so that the tween update can evaluate them without a call.
// engine::Evaluate (Ease.h) is the interface; Ease.cpp explains the math. Only engine/tween/*.cpp
// include this file.

#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine::detail
{

namespace curves
{
constexpr float k_Pi = 3.14159265358979f;
constexpr float k_TwoPi = 2.0f * k_Pi;

/// sin(u π/2) for u in [-1, 1]: the odd Taylor series of sin up to the 11th power, whose error
/// there (below 6e-8) is under half a float ulp of 1. The sine eases run for every tween on every
/// frame, and the library sine costs several times this; every sine ease needs only this quarter
/// wave, since 1 - cos(a) = 2 sin²(a/2).
inline float SinQuarterTurn(float u)
{
    // Powers are formed in double and rounded to float once per coefficient, so rounding errors do
    // not build up.
    constexpr double a = 1.5707963267948966; // π/2
    constexpr float c1 = static_cast<float>(a);
    constexpr float c3 = static_cast<float>(-a * a * a / 6.0);
    constexpr float c5 = static_cast<float>(a * a * a * a * a / 120.0);
    constexpr float c7 = static_cast<float>(-a * a * a * a * a * a * a / 5040.0);
    constexpr float c9 = static_cast<float>(a * a * a * a * a * a * a * a * a / 362880.0);
    constexpr float c11 = static_cast<float>(-a * a * a * a * a * a * a * a * a * a * a / 39916800.0);
    // Estrin's grouping: three short independent chains instead of one long one.
    const float u2 = u * u;
    const float u4 = u2 * u2;
    return u * ((c1 + c3 * u2) + u4 * ((c5 + c7 * u2) + u4 * (c9 + c11 * u2)));
}

inline float OutBounce(float x)
{
    // k is 2.75 squared, so each parabola reaches 1 where it meets the next: at x = 1/2.75 the
    // first gives 1, and the second, 0.5/2.75 left of its centre, gives 0.25 + 0.75 = 1. Changing
    // one constant alone opens a jump.
    constexpr float k = 7.5625f;
    if (x < 1.0f / 2.75f) return k * x * x;
    if (x < 2.0f / 2.75f)
    {
        x -= 1.5f / 2.75f;
        return k * x * x + 0.75f;
    }
    if (x < 2.5f / 2.75f)
    {
        x -= 2.25f / 2.75f;
        return k * x * x + 0.9375f;
    }
    x -= 2.625f / 2.75f;
    return k * x * x + 0.984375f;
}

inline float InBounce(float x) { return 1.0f - OutBounce(1.0f - x); }

// Elastic phase shift for amplitude `a` (raised to 1) and period `p` seconds.
inline float ElasticShift(float& io_Amplitude, float i_Period)
{
    // Below 1, asin would get an argument above 1 and return NaN. The raised amplitude goes back
    // through the reference because the caller must scale by the same value the shift was made
    // for; the shift is then a quarter period, as asin(1) is π/2.
    if (io_Amplitude < 1.0f)
    {
        io_Amplitude = 1.0f;
        return i_Period / 4.0f;
    }
    return i_Period / k_TwoPi * std::asin(1.0f / io_Amplitude);
}

inline float FlashShape(Ease i_Ease, float s)
{
    // Each shape maps 0 to 0 and 1 to 1, which lets neighbouring steps join. Plain Flash takes the
    // linear default.
    switch (i_Ease)
    {
    case Ease::InFlash: return s * s;
    case Ease::OutFlash: return 1.0f - (1.0f - s) * (1.0f - s);
    case Ease::InOutFlash: return s < 0.5f ? 2.0f * s * s : 1.0f - 2.0f * (1.0f - s) * (1.0f - s);
    default: return s;
    }
}

inline float EvaluateFlash(Ease i_Ease, float x, float i_Count, float i_Decay)
{
    // The count is rounded and is at least 1. Even steps rise and odd ones fall, so an odd count
    // ends at 1 and an even count at 0, before decay.
    const int n = std::max(1, static_cast<int>(std::lround(i_Count)));
    const float u = x * static_cast<float>(n);
    // At x = 1 the floor equals n. Holding it to the last step makes the fraction there 1: with n
    // = 4, step 3 falls to 0.
    const int step = std::min(static_cast<int>(std::floor(u)), n - 1);
    const float f = FlashShape(i_Ease, u - static_cast<float>(step));
    const float r = (step % 2 == 0) ? f : 1.0f - f;
    const float decay = std::clamp(i_Decay, -1.0f, 1.0f);
    // Positive decay pulls the result towards 1 as x grows, negative towards 0. At x = 1, decay
    // 0.5 lifts 0 to 0.5, and -0.5 lowers 1 to 0.5.
    if (decay > 0.0f) return r + (1.0f - r) * decay * x;
    if (decay < 0.0f) return r * (1.0f + decay * x);
    return r;
}
} // namespace curves

/// The body of engine::Evaluate, inline for the tween update's hot path.
inline float EvaluateCurve(Ease i_Ease, float i_Time, float i_Duration, float i_OvershootOrAmplitude, float i_Period)
{
    using namespace curves;
    // The negated test also catches a NaN duration; an empty pass counts as finished.
    if (!(i_Duration > 0.0f)) return 1.0f;
    const float d = i_Duration;
    const float t = std::clamp(i_Time, 0.0f, d);
    const float x = t / d;
    const float s = i_OvershootOrAmplitude;

    switch (i_Ease)
    {
    case Ease::Linear: return x;
    case Ease::InSine:
    {
        // Uses 2 sin²(πx/4) = 1 - cos(πx/2).
        const float h = SinQuarterTurn(0.5f * x);
        return 2.0f * h * h;
    }
    case Ease::OutSine: return SinQuarterTurn(x);
    case Ease::InOutSine:
    {
        const float h = SinQuarterTurn(x);
        return h * h;
    }
    case Ease::InQuad: return x * x;
    case Ease::Unset:
    case Ease::OutQuad: return -x * (x - 2.0f);
    case Ease::InOutQuad:
    {
        // Doubling x gives each half its own curve at half height. For x = 0.75, h goes from 1.5
        // to 0.5 and the result is 0.875.
        float h = x * 2.0f;
        if (h < 1.0f) return 0.5f * h * h;
        h -= 1.0f;
        return -0.5f * (h * (h - 2.0f) - 1.0f);
    }
    case Ease::InCubic: return x * x * x;
    case Ease::OutCubic:
    {
        const float y = x - 1.0f;
        return y * y * y + 1.0f;
    }
    case Ease::InOutCubic:
    {
        float h = x * 2.0f;
        if (h < 1.0f) return 0.5f * h * h * h;
        h -= 2.0f;
        return 0.5f * (h * h * h + 2.0f);
    }
    case Ease::InQuart: return x * x * x * x;
    case Ease::OutQuart:
    {
        const float y = x - 1.0f;
        return -(y * y * y * y - 1.0f);
    }
    case Ease::InOutQuart:
    {
        float h = x * 2.0f;
        if (h < 1.0f) return 0.5f * h * h * h * h;
        h -= 2.0f;
        // An even power loses the sign of h, so the signs differ from the cubic and quintic forms.
        return -0.5f * (h * h * h * h - 2.0f);
    }
    case Ease::InQuint: return x * x * x * x * x;
    case Ease::OutQuint:
    {
        const float y = x - 1.0f;
        return y * y * y * y * y + 1.0f;
    }
    case Ease::InOutQuint:
    {
        float h = x * 2.0f;
        if (h < 1.0f) return 0.5f * h * h * h * h * h;
        h -= 2.0f;
        return 0.5f * (h * h * h * h * h + 2.0f);
    }
    // At 0 the exponential would still give 2^-10, about 0.001, so the start is pinned to exactly
    // 0.
    case Ease::InExpo: return t == 0.0f ? 0.0f : std::exp2(10.0f * (x - 1.0f));
    case Ease::OutExpo: return t == d ? 1.0f : 1.0f - std::exp2(-10.0f * x);
    case Ease::InOutExpo:
    {
        if (t == 0.0f) return 0.0f;
        if (t == d) return 1.0f;
        const float h = x * 2.0f;
        if (h < 1.0f) return 0.5f * std::exp2(10.0f * (h - 1.0f));
        return 0.5f * (2.0f - std::exp2(-10.0f * (h - 1.0f)));
    }
    case Ease::InCirc: return -(std::sqrt(std::max(0.0f, 1.0f - x * x)) - 1.0f);
    case Ease::OutCirc:
    {
        const float y = x - 1.0f;
        return std::sqrt(std::max(0.0f, 1.0f - y * y));
    }
    case Ease::InOutCirc:
    {
        float h = x * 2.0f;
        if (h < 1.0f) return -0.5f * (std::sqrt(std::max(0.0f, 1.0f - h * h)) - 1.0f);
        h -= 2.0f;
        return 0.5f * (std::sqrt(std::max(0.0f, 1.0f - h * h)) + 1.0f);
    }
    case Ease::InElastic:
    {
        if (t == 0.0f) return 0.0f;
        if (t == d) return 1.0f;
        float a = s;
        // A zero period selects 0.3 of the duration: 0.6 s for a 2 s pass.
        const float p = i_Period == 0.0f ? d * 0.3f : i_Period;
        const float shift = ElasticShift(a, p);
        const float y = x - 1.0f;
        return -(a * std::exp2(10.0f * y) * std::sin((y * d - shift) * k_TwoPi / p));
    }
    case Ease::OutElastic:
    {
        if (t == 0.0f) return 0.0f;
        if (t == d) return 1.0f;
        float a = s;
        const float p = i_Period == 0.0f ? d * 0.3f : i_Period;
        const float shift = ElasticShift(a, p);
        return a * std::exp2(-10.0f * x) * std::sin((x * d - shift) * k_TwoPi / p) + 1.0f;
    }
    case Ease::InOutElastic:
    {
        if (t == 0.0f) return 0.0f;
        if (t == d) return 1.0f;
        float a = s;
        const float p = i_Period == 0.0f ? d * (0.3f * 1.5f) : i_Period;
        const float shift = ElasticShift(a, p);
        // y runs from -1 to 1, and the shift makes both branches give 0.5 at y = 0.
        const float y = x * 2.0f - 1.0f;
        if (y < 0.0f) return -0.5f * (a * std::exp2(10.0f * y) * std::sin((y * d - shift) * k_TwoPi / p));
        return a * std::exp2(-10.0f * y) * std::sin((y * d - shift) * k_TwoPi / p) * 0.5f + 1.0f;
    }
    // Negative while x is below s / (s + 1): with s = 1, x = 0.25 gives -0.03125.
    case Ease::InBack: return x * x * ((s + 1.0f) * x - s);
    case Ease::OutBack:
    {
        const float y = x - 1.0f;
        return y * y * ((s + 1.0f) * y + s) + 1.0f;
    }
    case Ease::InOutBack:
    {
        // The halves meet at 0.5 for any s2, since its terms cancel at h = -1.
        const float s2 = s * 1.525f;
        float h = x * 2.0f;
        if (h < 1.0f) return 0.5f * (h * h * ((s2 + 1.0f) * h - s2));
        h -= 2.0f;
        return 0.5f * (h * h * ((s2 + 1.0f) * h + s2) + 2.0f);
    }
    case Ease::InBounce: return InBounce(x);
    case Ease::OutBounce: return OutBounce(x);
    case Ease::InOutBounce:
        if (x < 0.5f) return InBounce(x * 2.0f) * 0.5f;
        return OutBounce(x * 2.0f - 1.0f) * 0.5f + 0.5f;
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    // The period argument is passed as the decay here.
    case Ease::InOutFlash: return EvaluateFlash(i_Ease, x, s, i_Period);
    }
    // An out-of-range number read from data: fall back to the default curve.
    return -x * (x - 2.0f);
}

} // namespace engine::detail
