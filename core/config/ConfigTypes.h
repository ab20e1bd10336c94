#pragma once
// Small value types shared by every configuration record.
//
// Ease fields hold the number of an ease curve, as the data stores it, rather than the tweening
// library's own enumeration: the records stay plain data that every module can read without the
// tweening library, and the numbering is the data format. Haptic fields use the haptic player's
// HapticTypes (core/HapticManager.h), stored by the same numbers.

namespace TavrinSDKSlim
{

/// An ease curve of the tweening library, by number: 0 Unset, 1 Linear, 2 InSine, 3 OutSine,
/// 4 InOutSine, 5 InQuad, 6 OutQuad, 7 InOutQuad, 8 InCubic, 9 OutCubic, 10 InOutCubic, 11 InQuart,
/// 12 OutQuart, 13 InOutQuart, 14 InQuint, 15 OutQuint, 16 InOutQuint, 17 InExpo, 18 OutExpo,
/// 19 InOutExpo, 20 InCirc, 21 OutCirc, 22 InOutCirc, 23 InElastic, 24 OutElastic, 25 InOutElastic,
/// 26 InBack, 27 OutBack, 28 InOutBack, 29 InBounce, 30 OutBounce, 31 InOutBounce, 32 Flash,
/// 33 InFlash, 34 OutFlash, 35 InOutFlash. Cast to `engine::Ease` to play it.
using EaseId = int;
inline constexpr int k_EaseIdCount = 36;

} // namespace TavrinSDKSlim
