/*
 * Starts the game on a tap and closes in answer to the level-start event, not to the tap itself,
 * so a level started by other means closes it too. The event subscription lasts from OnEnable to
 * OnDisable.
 */
#include "ui/screens/Screen_Welcome.h"

#include "core/ExtensionMethods.h"
#include "flow/GameManager.h"
#include "ui/widgets/ExtendedButton.h"
#include "ui/widgets/UiSettings.h"

using TavrinSDKSlim::ExtensionMethods;
using TavrinSDKSlim::GameManagerV1::GameEvents;

void Screen_Welcome::SetRefs()
{
    MenuScreenBase::SetRefs();
    m_TapToStart = ExtensionMethods::FindDeepChild<TavrinSDKSlim::ExtendedButton>(GetGameObject(),
                                                                                  "Tap To Start Button");
    m_SettingsButton = ExtensionMethods::FindDeepChild(GetGameObject(), "SettingsButton");
    m_VibrationButton = ExtensionMethods::FindDeepChild(GetGameObject(), "VibrationButton");
}

void Screen_Welcome::OnEnable()
{
    GameEvents::OnLevelStarted.Add(this, [this] { Close(); });
    if (TavrinSDKSlim::ExtendedButton* tap = m_TapToStart.Get())
        tap->Setup([] { GameManager::Instance().StartGame(); });
    ChooseButtons();
}

void Screen_Welcome::OnDisable()
{
    // The listener captured this screen's pointer, so it must not outlast the time the screen is
    // enabled.
    GameEvents::OnLevelStarted.Remove(this);
}

void Screen_Welcome::Reset()
{
    MenuScreenBase::Reset();
    ChooseButtons();
}

void Screen_Welcome::ChooseButtons()
{
    const bool settings = TavrinSDKSlim::MenuSettings().UseScreenSettings;
    // Both objects are set at each call, so one choice shows exactly one of them and undoes an
    // earlier, different choice.
    if (engine::GameObject* button = m_SettingsButton.Get()) button->SetActive(settings);
    if (engine::GameObject* button = m_VibrationButton.Get()) button->SetActive(!settings);
}
