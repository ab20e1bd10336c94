#pragma once
// Ease curves of the tweening library.
//
// An ease maps the time spent in one pass of a tween to the fraction of the way from the start
// value to the end value: 0 at the start, 1 at the end (elastic, back and flash curves leave
// [0, 1] on the way). The curves and their numbering are stored in configuration assets, so the
// numbers below are part of the data format and must never change.

namespace engine
{

/// Ease curve identifiers, numbered as configuration data stores them.
enum class Ease : int
{
    Unset = 0, ///< Not chosen: behaves as the default ease, OutQuad.
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
    Flash = 32,
    InFlash = 33,
    OutFlash = 34,
    InOutFlash = 35,
};

/// Number of ease identifiers (0 to 35).
inline constexpr int k_EaseCount = 36;

/// The ease a tween gets when none is chosen, and the one `Ease::Unset` stands for.
inline constexpr Ease k_DefaultEase = Ease::OutQuad;

/// Default overshoot of the Back curves (about 10 % past the end), also the default amplitude
/// handed to the Elastic curves.
inline constexpr float k_DefaultOvershoot = 1.70158f;

/// The eased fraction at `i_Time` seconds into a pass of `i_Duration` seconds.
/// `i_Time` is clamped to [0, duration]; a duration of 0 or less gives 1 (already at the end).
/// `i_OvershootOrAmplitude`: Back overshoot; Elastic amplitude (below 1 counts as 1); Flash
/// count of flashes (rounded, at least 1). `i_Period`: Elastic period in seconds (0 picks
/// 0.3 × duration, 0.45 × duration for InOut); Flash decay in [-1, 1]. Other curves ignore both.
float Evaluate(Ease i_Ease, float i_Time, float i_Duration, float i_OvershootOrAmplitude = k_DefaultOvershoot,
               float i_Period = 0.0f);

/// True for an identifier in 0..35; loaders use it to reject a bad stored number.
constexpr bool IsValidEase(int i_Value) { return i_Value >= 0 && i_Value < k_EaseCount; }

} // namespace engine
