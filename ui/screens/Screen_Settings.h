#pragma once
// The settings screen, reached from the welcome screen: three toggles and "CloseButton".
//
// In its first frame it sets its toggles up by position: 0 "MUSIC" (on while music is not muted;
// a change mutes or unmutes it through the sound manager), 1 "SFX" (the same for sound effects),
// 2 "VIBRATION" (the stored "IsVibrationOn"); further toggles are left alone. The close button
// closes it; closing reopens the welcome screen with its fade and fades the HUD back in.

#include "ui/menu/MenuScreenBase.h"

#include <vector>

namespace TavrinSDKSlim
{
class ExtendedButton;
namespace UI
{
class ToggleButton;
}
} // namespace TavrinSDKSlim

class Screen_Settings : public TavrinSDKSlim::MenuManagerV1::MenuScreenBase
{
  public:
    using MenuScreenBase::Close;

    /// The toggle buttons among its descendants, in hierarchy order.
    std::vector<engine::Ref<TavrinSDKSlim::UI::ToggleButton>> m_Toggles;
    engine::Ref<TavrinSDKSlim::ExtendedButton> m_CloseButton;

    /// The base parts, then the toggles and "CloseButton".
    void SetRefs() override;
    /// Sets the toggles up (see the header).
    void Start() override;
    /// Binds "CloseButton" to Close().
    void OnEnable() override;
    /// The base close, then "Screen_Welcome" opens with its fade and the HUD fades in.
    void Close() override;
};
