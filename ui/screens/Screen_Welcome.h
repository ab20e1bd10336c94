#pragma once
// The screen before a level: a tap anywhere ("Tap To Start Button") starts it, and either the
// settings button (when the menus use a settings screen) or the vibration switch shows. It closes
// itself when the level starts.
//
// Its scene data clears m_HideOnReset, so that a game reset shows it again for the next level; the
// reset also makes the button choice again, even though the screen does not count as opened then.

#include "ui/menu/MenuScreenBase.h"

namespace engine
{
class GameObject;
}

namespace TavrinSDKSlim
{
class ExtendedButton;
}

class Screen_Welcome : public TavrinSDKSlim::MenuManagerV1::MenuScreenBase
{
  public:
    engine::Ref<TavrinSDKSlim::ExtendedButton> m_TapToStart;
    engine::Ref<engine::GameObject> m_SettingsButton;
    engine::Ref<engine::GameObject> m_VibrationButton;

    /// The base parts, then "Tap To Start Button", "SettingsButton", "VibrationButton".
    void SetRefs() override;
    /// Listens to the level start, binds the tap to GameManager::StartGame, chooses the buttons.
    void OnEnable() override;
    void OnDisable() override;
    /// The base reset, then the button choice.
    void Reset() override;

  private:
    /// Settings button when Menus.UseScreenSettings, else the vibration button.
    void ChooseButtons();
};
