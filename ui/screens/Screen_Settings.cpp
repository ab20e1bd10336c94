/*
 * Connects the toggles to the sound and vibration settings, and brings the welcome screen and the
 * HUD back on closing. Toggles are matched by position, so their order in the hierarchy decides
 * which setting each one drives. They are set up in Start, the close button at each enable.
 */
#include "ui/screens/Screen_Settings.h"

#include "core/ExtensionMethods.h"
#include "core/SoundManager.h"
#include "core/StorageManager.h"
#include "ui/widgets/ExtendedButton.h"
#include "ui/hud/HUDManager.h"
#include "ui/menu/MenuManager.h"
#include "ui/widgets/ToggleButton.h"

using TavrinSDKSlim::ExtensionMethods;
using TavrinSDKSlim::StorageManager;
using TavrinSDKSlim::SoundManagerV1::SoundManager;

void Screen_Settings::SetRefs()
{
    MenuScreenBase::SetRefs();
    // Emptied first, so that a repeated call does not list the toggles twice and shift their
    // positions.
    m_Toggles.clear();
    for (auto* toggle : GetGameObject().GetComponentsInChildren<TavrinSDKSlim::UI::ToggleButton>(true))
        m_Toggles.emplace_back(toggle);
    m_CloseButton =
        ExtensionMethods::FindDeepChild<TavrinSDKSlim::ExtendedButton>(GetGameObject(), "CloseButton");
}

void Screen_Settings::Start()
{
    // Gives null for a position that does not exist, so a screen with fewer than three toggles
    // sets up those it has.
    const auto toggle = [this](std::size_t i) { return i < m_Toggles.size() ? m_Toggles[i].Get() : nullptr; };
    // The sound manager keeps mute flags while the toggle shows "on", so the value is inverted
    // both ways: switching it on calls SetMusicMute(false).
    if (auto* music = toggle(0))
        music->Set("MUSIC", !SoundManager::Instance().IsMusicMuted(),
                   [](bool i_On) { SoundManager::Instance().SetMusicMute(!i_On); });
    if (auto* sfx = toggle(1))
        sfx->Set("SFX", !SoundManager::Instance().IsSFXMuted(),
                 [](bool i_On) { SoundManager::Instance().SetSFXMute(!i_On); });
    if (auto* vibration = toggle(2))
        vibration->Set("VIBRATION", StorageManager::Instance().IsVibrationOn(),
                       [](bool i_On) { StorageManager::Instance().SetIsVibrationOn(i_On); });
}

void Screen_Settings::OnEnable()
{
    if (TavrinSDKSlim::ExtendedButton* close = m_CloseButton.Get()) close->Setup([this] { Close(); });
}

void Screen_Settings::Close()
{
    MenuScreenBase::Close();
    TavrinSDKSlim::MenuManagerV1::MenuManagerBase::Instance().OpenMenuScreen("Screen_Welcome", true);
    TavrinSDKSlim::HUDManager::Instance().Open(true);
}
