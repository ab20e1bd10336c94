// Every ease against its closed formula, written here in the normalised-time forms
// (x = t / d) rather than the time-based forms the library uses, so the two are independent.

#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace
{
using engine::Ease;

constexpr double k_Pi = 3.14159265358979323846;

// Four parabolas that meet at 1. Since n is d squared, the first piece gives 1 at x = 1/d; the
// second gives 0.25 + 0.75 = 1 at x = 2/d, and the last gives 0.015625 + 0.984375 = 1 at x = 1.
// Changing n, d or one offset alone breaks these joins.
double OutBounce(double x)
{
    const double n = 7.5625, d = 2.75;
    if (x < 1 / d) return n * x * x;
    if (x < 2 / d) return n * (x - 1.5 / d) * (x - 1.5 / d) + 0.75;
    if (x < 2.5 / d) return n * (x - 2.25 / d) * (x - 2.25 / d) + 0.9375;
    return n * (x - 2.625 / d) * (x - 2.625 / d) + 0.984375;
}

// Flash family with n flashes: a wave that alternates between 0 and 1 once per 1/n of the
// duration, each leg shaped by `leg` (0 → 1 over s in [0, 1]); `decay` as documented.
double FlashRef(double x, int n, double decay, const std::function<double(double)>& leg)
{
    const double u = x * n;
    int k = static_cast<int>(u);
    // x = 1 gives u = n, one past the last leg; the clamp makes it the end of leg n - 1, with s =
    // 1.
    if (k >= n) k = n - 1;
    const double s = u - k;
    // Even legs rise and odd legs fall, so an odd n finishes on 1 and an even n on 0.
    const bool towardsEnd = k % 2 == 0;
    const double r = towardsEnd ? leg(s) : 1 - leg(s);
    // Positive decay lifts the wave towards 1 as x grows, negative decay shrinks it towards 0.
    // With n = 3, decay 0.5 and leg v * v, x = 0.5 gives k = 1, s = 0.5, r = 0.75 and a result of
    // 0.75 + 0.25 * 0.25 = 0.8125.
    if (decay > 0) return r + (1 - r) * decay * x;
    if (decay < 0) return r * (1 + decay * x);
    return r;
}

// One table row: the arguments for Evaluate and the reference curve over x. The Flash rows pass
// the flash count as overshoot and the decay as period, and repeat both inside their lambda, so
// the two copies must change together.
struct EaseCase
{
    Ease ease;
    float overshoot;
    float period;
    std::function<double(double)> expected;
};

// c3 = c1 + 1 makes the InBack cubic end on c3 - c1 = 1. c1 has to equal the overshoot passed in
// the Back rows.
const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1;
// c4 multiplies 10x, which gives a sine period of 0.3 in x; c5 multiplies 20x, which gives 0.225.
const double c4 = 2 * k_Pi / 3, c5 = 2 * k_Pi / 4.5;

std::vector<EaseCase> Cases()
{
    const float s = 1.70158f;
    // The lambdas that call this capture it by copy, so they stay valid after Cases returns.
    auto pow = [](double a, double b) { return std::pow(a, b); };
    return {
        {Ease::Unset, s, 0, [](double x) { return 1 - (1 - x) * (1 - x); }},
        {Ease::Linear, s, 0, [](double x) { return x; }},
        {Ease::InSine, s, 0, [](double x) { return 1 - std::cos(x * k_Pi / 2); }},
        {Ease::OutSine, s, 0, [](double x) { return std::sin(x * k_Pi / 2); }},
        {Ease::InOutSine, s, 0, [](double x) { return -(std::cos(k_Pi * x) - 1) / 2; }},
        {Ease::InQuad, s, 0, [](double x) { return x * x; }},
        {Ease::OutQuad, s, 0, [](double x) { return 1 - (1 - x) * (1 - x); }},
        {Ease::InOutQuad, s, 0, [=](double x) { return x < 0.5 ? 2 * x * x : 1 - pow(-2 * x + 2, 2) / 2; }},
        {Ease::InCubic, s, 0, [=](double x) { return pow(x, 3); }},
        {Ease::OutCubic, s, 0, [=](double x) { return 1 - pow(1 - x, 3); }},
        {Ease::InOutCubic, s, 0, [=](double x) { return x < 0.5 ? 4 * pow(x, 3) : 1 - pow(-2 * x + 2, 3) / 2; }},
        {Ease::InQuart, s, 0, [=](double x) { return pow(x, 4); }},
        {Ease::OutQuart, s, 0, [=](double x) { return 1 - pow(1 - x, 4); }},
        {Ease::InOutQuart, s, 0, [=](double x) { return x < 0.5 ? 8 * pow(x, 4) : 1 - pow(-2 * x + 2, 4) / 2; }},
        {Ease::InQuint, s, 0, [=](double x) { return pow(x, 5); }},
        {Ease::OutQuint, s, 0, [=](double x) { return 1 - pow(1 - x, 5); }},
        {Ease::InOutQuint, s, 0, [=](double x) { return x < 0.5 ? 16 * pow(x, 5) : 1 - pow(-2 * x + 2, 5) / 2; }},
        {Ease::InExpo, s, 0, [=](double x) { return x == 0 ? 0 : pow(2, 10 * x - 10); }},
        {Ease::OutExpo, s, 0, [=](double x) { return x == 1 ? 1 : 1 - pow(2, -10 * x); }},
        {Ease::InOutExpo, s, 0,
         [=](double x) {
             // The exponential never reaches its ends by itself: at x = 0 it would give 2^-10 / 2,
             // about 0.00049, well outside the test's tolerance.
             if (x == 0 || x == 1) return x;
             return x < 0.5 ? pow(2, 20 * x - 10) / 2 : (2 - pow(2, -20 * x + 10)) / 2;
         }},
        {Ease::InCirc, s, 0, [=](double x) { return 1 - std::sqrt(1 - x * x); }},
        {Ease::OutCirc, s, 0, [=](double x) { return std::sqrt(1 - pow(x - 1, 2)); }},
        {Ease::InOutCirc, s, 0,
         [=](double x) {
             return x < 0.5 ? (1 - std::sqrt(1 - pow(2 * x, 2))) / 2 : (std::sqrt(1 - pow(-2 * x + 2, 2)) + 1) / 2;
         }},
        // Amplitude 1 with the default period: the common closed forms.
        {Ease::InElastic, 1, 0,
         [=](double x) {
             // Without this the formula gives about -0.00049 at x = 0 instead of 0.
             if (x == 0 || x == 1) return x;
             return -pow(2, 10 * x - 10) * std::sin((x * 10 - 10.75) * c4);
         }},
        {Ease::OutElastic, 1, 0,
         [=](double x) {
             if (x == 0 || x == 1) return x;
             return pow(2, -10 * x) * std::sin((x * 10 - 0.75) * c4) + 1;
         }},
        {Ease::InOutElastic, 1, 0,
         [=](double x) {
             if (x == 0 || x == 1) return x;
             // x = 0.5 takes the second branch, where the sine is -1 and the result is -1 / 2 + 1
             // = 0.5.
             return x < 0.5 ? -(pow(2, 20 * x - 10) * std::sin((20 * x - 11.125) * c5)) / 2
                            : (pow(2, -20 * x + 10) * std::sin((20 * x - 11.125) * c5)) / 2 + 1;
         }},
        {Ease::InBack, s, 0, [=](double x) { return c3 * x * x * x - c1 * x * x; }},
        {Ease::OutBack, s, 0, [=](double x) { return 1 + c3 * pow(x - 1, 3) + c1 * pow(x - 1, 2); }},
        {Ease::InOutBack, s, 0,
         [=](double x) {
             return x < 0.5 ? (pow(2 * x, 2) * ((c2 + 1) * 2 * x - c2)) / 2
                            : (pow(2 * x - 2, 2) * ((c2 + 1) * (x * 2 - 2) + c2) + 2) / 2;
         }},
        {Ease::InBounce, s, 0, [](double x) { return 1 - OutBounce(1 - x); }},
        {Ease::OutBounce, s, 0, [](double x) { return OutBounce(x); }},
        {Ease::InOutBounce, s, 0,
         [](double x) { return x < 0.5 ? (1 - OutBounce(1 - 2 * x)) / 2 : (1 + OutBounce(2 * x - 1)) / 2; }},
        // Three flashes; two with a decay towards each end.
        {Ease::Flash, 3, 0, [](double x) { return FlashRef(x, 3, 0, [](double v) { return v; }); }},
        {Ease::InFlash, 3, 0.5f, [](double x) { return FlashRef(x, 3, 0.5, [](double v) { return v * v; }); }},
        {Ease::OutFlash, 2, -0.5f,
         [](double x) { return FlashRef(x, 2, -0.5, [](double v) { return 1 - (1 - v) * (1 - v); }); }},
        {Ease::InOutFlash, 3, 0,
         [](double x) {
             // The leg is itself an in-out quadratic, so each flash eases at both of its ends.
             return FlashRef(x, 3, 0, [](double v) { return v < 0.5 ? 2 * v * v : 1 - 2 * (1 - v) * (1 - v); });
         }},
    };
}

TEST(Ease, EveryCurveMatchesItsClosedFormula)
{
    const auto cases = Cases();
    // Indexed by the enum's numeric value, so each ease in the table must lie below k_EaseCount.
    std::array<int, engine::k_EaseCount> seen{};
    // Duration 2 s so that the time-based forms are exercised with t != x.
    const float duration = 2.0f;
    // The samples include both ends and the 0.5 switch of the in-out formulas, and they land in
    // all four bounce pieces and all three legs of a three-flash wave.
    const double samples[] = {0.0, 0.1, 0.3, 0.45, 0.5, 0.6, 0.85, 0.95, 1.0};
    for (const EaseCase& c : cases)
    {
        ++seen[static_cast<int>(c.ease)];
        for (double x : samples)
        {
            const float got =
                engine::Evaluate(c.ease, static_cast<float>(x) * duration, duration, c.overshoot, c.period);
            // The library result is a float while the reference is computed in double, hence a
            // tolerance rather than equality.
            EXPECT_NEAR(got, c.expected(x), 2e-5) << "ease " << static_cast<int>(c.ease) << " at x = " << x;
        }
    }
    // Catches an ease with no row, which the loop above would pass over silently, as well as a
    // duplicated one.
    for (int id = 0; id < engine::k_EaseCount; ++id)
        EXPECT_EQ(seen[id], 1) << "ease " << id << " must appear once in the table";
}

TEST(Ease, DefaultsAndLimits)
{
    // Overshoot and amplitude default to 1.70158: a larger elastic amplitude swings further.
    const float x = 0.3f;
    EXPECT_NEAR(engine::Evaluate(Ease::InBack, x, 1.0f), c3 * x * x * x - c1 * x * x, 1e-6);
    // The shift makes the sine term equal -1 at x = 0, cancelling the + 1 so the curve starts at
    // 0. It needs a >= 1 for asin; with a = 1 it is p / 4, hence the 0.1 for the 0.4 s period
    // further down.
    const double a = 1.70158, p = 0.3, shift = p / (2 * k_Pi) * std::asin(1 / a);
    EXPECT_NEAR(engine::Evaluate(Ease::OutElastic, x, 1.0f), a * std::pow(2, -10 * x) * std::sin((x - shift) * 2 * k_Pi / p) + 1,
                1e-5);
    // An explicit period in seconds does not scale with the duration.
    EXPECT_NEAR(engine::Evaluate(Ease::OutElastic, 0.5f, 2.0f, 1.0f, 0.4f),
                std::pow(2, -10 * 0.25) * std::sin((0.5 - 0.1) * 2 * k_Pi / 0.4) + 1, 1e-5);

    // Zero duration is already at the end; time is clamped to the pass.
    EXPECT_EQ(engine::Evaluate(Ease::InQuad, 0.0f, 0.0f), 1.0f);
    // Exact comparison works because a clamped time lands on an end of the curve.
    EXPECT_EQ(engine::Evaluate(Ease::Linear, -1.0f, 2.0f), 0.0f);
    EXPECT_EQ(engine::Evaluate(Ease::Linear, 3.0f, 2.0f), 1.0f);
    // An even flash count ends on the start value.
    EXPECT_NEAR(engine::Evaluate(Ease::Flash, 1.0f, 1.0f, 4.0f), 0.0f, 1e-6);

    EXPECT_TRUE(engine::IsValidEase(0));
    EXPECT_TRUE(engine::IsValidEase(35));
    EXPECT_FALSE(engine::IsValidEase(36));
    EXPECT_FALSE(engine::IsValidEase(-1));
}

// Pins two numeric values at compile time, so inserting or reordering enumerators ahead of them
// fails the build.
static_assert(static_cast<int>(Ease::OutQuad) == 6 && static_cast<int>(Ease::InOutFlash) == 35);

} // namespace
