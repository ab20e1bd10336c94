/*
 * Binds the restart tap and shows the lost level's number; unlike the win screen, it asks for the
 * game reset before its own close rather than after it.
 */
#include "ui/screens/Screen_LevelFailed.h"

#include "core/ExtensionMethods.h"
#include "flow/GameManager.h"
#include "ui/widgets/ExtendedButton.h"
#include "ui/screens/ScreenLevelText.h"

using TavrinSDKSlim::ExtensionMethods;

void Screen_LevelFailed::SetRefs()
{
    MenuScreenBase::SetRefs();
    m_LevelNumber = ExtensionMethods::FindDeepChild<engine::TextBase>(GetGameObject(), "Level ID");
    m_TapToRestart =
        ExtensionMethods::FindDeepChild<TavrinSDKSlim::ExtendedButton>(GetGameObject(), "Tap To Restart");
}

void Screen_LevelFailed::OnEnable()
{
    // The button ignores Setup while an earlier one still holds, so a new binding needs a reset in
    // between.
    if (TavrinSDKSlim::ExtendedButton* tap = m_TapToRestart.Get()) tap->Setup([this] { OnTapToRestart(); });
    TavrinSDKSlim::ShowLevelLabel(m_LevelNumber.Get());
}

void Screen_LevelFailed::OnTapToRestart()
{
    GameManager::Instance().ResetGame();
    Close();
}
