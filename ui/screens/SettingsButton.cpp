/*
 * Swaps the welcome screen for the settings screen on a click and hides the HUD, which the
 * settings screen fades back in when it closes. The two screens are addressed by name, so the
 * strings must match the menu manager's names.
 */
#include "ui/screens/SettingsButton.h"

#include "engine/core/GameObject.h"
#include "ui/widgets/ExtendedButton.h"
#include "ui/hud/HUDManager.h"
#include "ui/menu/MenuManager.h"

using TavrinSDKSlim::MenuManagerV1::MenuManagerBase;

void SettingsButton::SetRefs()
{
    m_SettingsButton = GetGameObject().GetComponentInChildren<TavrinSDKSlim::ExtendedButton>(true);
}

void SettingsButton::OnEnable()
{
    if (TavrinSDKSlim::ExtendedButton* button = m_SettingsButton.Get())
        button->Setup([this] { OnSettingsButtonDown(); });
}

void SettingsButton::OnSettingsButtonDown()
{
    MenuManagerBase& menus = MenuManagerBase::Instance();
    menus.CloseMenuScreen("Screen_Welcome");
    menus.OpenMenuScreen("Screen_Settings");
    TavrinSDKSlim::HUDManager::Instance().Close(true);
}
