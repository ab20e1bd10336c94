// Ease curves.
//
// The math. With x = t / d (time over pass duration, clamped to [0, 1]) the classic curves are:
//   Sine   In 1 - cos(x π/2)        Out sin(x π/2)          InOut (1 - cos(x π)) / 2
//          computed as 2 sin²(x π/4), sin(x π/2) and sin²(x π/2) through one polynomial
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

#include "engine/tween/detail/EaseCurves.h"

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

float Evaluate(Ease i_Ease, float i_Time, float i_Duration, float i_OvershootOrAmplitude, float i_Period)
{
    return detail::EvaluateCurve(i_Ease, i_Time, i_Duration, i_OvershootOrAmplitude, i_Period);
}

} // namespace engine
