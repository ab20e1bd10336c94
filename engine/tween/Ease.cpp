// Ease curves.
//
// The math. With x = t / d (time over pass duration, clamped to [0, 1]) the classic curves are:
//   Sine   In 1 - cos(x π/2)        Out sin(x π/2)          InOut (1 - cos(x π)) / 2
//   Quad/Cubic/Quart/Quint (power n)
//          In x^n                   Out 1 - (1 - x)^n       InOut In and Out halves joined at x = ½
//   Expo   In 2^(10(x - 1))         Out 1 - 2^(-10x)        (exactly 0 at x = 0 and 1 at x = 1)
//   Circ   In 1 - √(1 - x²)         Out √(1 - (x - 1)²)
//   Back   In x²((s + 1)x - s)      Out (x-1)²((s + 1)(x-1) + s) + 1; InOut uses s × 1.525,
//          where s is the overshoot.
//   Elastic with amplitude a (at least 1) and period p in seconds (0 picks 0.3 d):
//          phase shift s = p / 2π · asin(1 / a);
//          In  -a 2^(10(x - 1)) sin(((x - 1) d - s) 2π / p)
//          Out  a 2^(-10x) sin((x d - s) 2π / p) + 1
//          InOut joins the two at x = ½ with a default period of 0.45 d.
//   Bounce Out is four parabolas of heights 1, 0.75, 0.9375, 0.984375 over the breaks 1/2.75,
//          2/2.75, 2.5/2.75; In(x) = 1 - Out(1 - x).
// The time-based forms (t, d instead of x) are kept where the amplitude and period are in
// seconds, so that an elastic with a fixed period wobbles at the same rate for any duration.
//
// Flash: the value flashes between the start and the end n times, n = round(overshoot) ≥ 1.
//   u = x n, step i = min(⌊u⌋, n - 1), local s = u - i ∈ [0, 1];
//   the step's shape f(s) is s (Flash), s² (InFlash), 1 - (1 - s)² (OutFlash) or InOutQuad(s);
//   even steps go towards the end (r = f), odd steps back towards the start (r = 1 - f), so an
//   odd count ends on the end value and an even count on the start value.
//   The period P ∈ [-1, 1] is the decay: P > 0 pulls the flashes towards the end value as time
//   goes on, e = r + (1 - r) P x; P < 0 pulls them towards the start, e = r (1 + P x); 0 keeps
//   every flash at full strength.
// Unset is the default ease (OutQuad), so a record whose ease was never set still moves.

#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine
{

static_assert(static_cast<int>(Ease::Unset) == 0);
static_assert(static_cast<int>(Ease::Linear) == 1);
static_assert(static_cast<int>(Ease::InSine) == 2);
static_assert(static_cast<int>(Ease::InQuad) == 5);
static_assert(static_cast<int>(Ease::OutQuad) == 6);
static_assert(static_cast<int>(Ease::InCubic) == 8);
static_assert(static_cast<int>(Ease::InQuart) == 11);
static_assert(static_cast<int>(Ease::InQuint) == 14);
static_assert(static_cast<int>(Ease::InExpo) == 17);
static_assert(static_cast<int>(Ease::InCirc) == 20);
static_assert(static_cast<int>(Ease::InElastic) == 23);
static_assert(static_cast<int>(Ease::InBack) == 26);
static_assert(static_cast<int>(Ease::InBounce) == 29);
static_assert(static_cast<int>(Ease::Flash) == 32);
static_assert(static_cast<int>(Ease::InOutFlash) == 35);
static_assert(k_EaseCount == static_cast<int>(Ease::InOutFlash) + 1);

namespace
{
constexpr float k_Pi = 3.14159265358979f;
constexpr float k_TwoPi = 2.0f * k_Pi;
constexpr float k_HalfPi = 0.5f * k_Pi;

float OutBounce(float x)
{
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

float InBounce(float x) { return 1.0f - OutBounce(1.0f - x); }

// Elastic phase shift for amplitude `a` (raised to 1) and period `p` seconds.
float ElasticShift(float& io_Amplitude, float i_Period)
{
    if (io_Amplitude < 1.0f)
    {
        io_Amplitude = 1.0f;
        return i_Period / 4.0f;
    }
    return i_Period / k_TwoPi * std::asin(1.0f / io_Amplitude);
}

float FlashShape(Ease i_Ease, float s)
{
    switch (i_Ease)
    {
    case Ease::InFlash: return s * s;
    case Ease::OutFlash: return 1.0f - (1.0f - s) * (1.0f - s);
    case Ease::InOutFlash: return s < 0.5f ? 2.0f * s * s : 1.0f - 2.0f * (1.0f - s) * (1.0f - s);
    default: return s;
    }
}

float EvaluateFlash(Ease i_Ease, float x, float i_Count, float i_Decay)
{
    const int n = std::max(1, static_cast<int>(std::lround(i_Count)));
    const float u = x * static_cast<float>(n);
    const int step = std::min(static_cast<int>(std::floor(u)), n - 1);
    const float f = FlashShape(i_Ease, u - static_cast<float>(step));
    const float r = (step % 2 == 0) ? f : 1.0f - f;
    const float decay = std::clamp(i_Decay, -1.0f, 1.0f);
    if (decay > 0.0f) return r + (1.0f - r) * decay * x;
    if (decay < 0.0f) return r * (1.0f + decay * x);
    return r;
}
} // namespace

float Evaluate(Ease i_Ease, float i_Time, float i_Duration, float i_OvershootOrAmplitude, float i_Period)
{
    if (!(i_Duration > 0.0f)) return 1.0f;
    const float d = i_Duration;
    const float t = std::clamp(i_Time, 0.0f, d);
    const float x = t / d;
    const float s = i_OvershootOrAmplitude;

    switch (i_Ease)
    {
    case Ease::Linear: return x;
    case Ease::InSine: return 1.0f - std::cos(x * k_HalfPi);
    case Ease::OutSine: return std::sin(x * k_HalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(k_Pi * x) - 1.0f);
    case Ease::InQuad: return x * x;
    case Ease::Unset:
    case Ease::OutQuad: return -x * (x - 2.0f);
    case Ease::InOutQuad:
    {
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
        const float y = x * 2.0f - 1.0f;
        if (y < 0.0f) return -0.5f * (a * std::exp2(10.0f * y) * std::sin((y * d - shift) * k_TwoPi / p));
        return a * std::exp2(-10.0f * y) * std::sin((y * d - shift) * k_TwoPi / p) * 0.5f + 1.0f;
    }
    case Ease::InBack: return x * x * ((s + 1.0f) * x - s);
    case Ease::OutBack:
    {
        const float y = x - 1.0f;
        return y * y * ((s + 1.0f) * y + s) + 1.0f;
    }
    case Ease::InOutBack:
    {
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
    case Ease::InOutFlash: return EvaluateFlash(i_Ease, x, s, i_Period);
    }
    // An out-of-range number read from data: fall back to the default curve.
    return -x * (x - 2.0f);
}

} // namespace engine
