/*
 * Turns an action name into a call on a stored callback, but only while debug mode is on. Callers
 * enter through TriggerShortcut, which tests the mode and hands the name to the virtual
 * triggerShortcut, where a derived manager can add names of its own. Seven callbacks belong to the
 * instance and are dropped when it is disabled; the consent-screen and banner callbacks are static
 * and outlive it.
 */
#include "core/ShortcutsManager.h"

#include "core/GameConfig.h"
#include "core/ExtensionMethods.h"

namespace TavrinSDKSlim
{

void ShortcutsManagerBase::SetGameManagerShortcutsEvents(Action i_LevelCompleted, Action i_LevelFailedWithRevive,
                                                         Action i_LevelFailed, Action i_PrevLevel, Action i_NextLevel,
                                                         Action i_ResetLevel, Action i_ResetGame)
{
    m_OnSimulateLevelCompleted = std::move(i_LevelCompleted);
    m_OnSimulateLevelFailedWithRevive = std::move(i_LevelFailedWithRevive);
    m_OnSimulateLevelFailed = std::move(i_LevelFailed);
    m_OnSimulatePrevLevel = std::move(i_PrevLevel);
    m_OnSimulateNextLevel = std::move(i_NextLevel);
    m_OnSimulateResetLevel = std::move(i_ResetLevel);
    m_OnSimulateResetGame = std::move(i_ResetGame);
}

void ShortcutsManagerBase::TriggerShortcut(std::string_view i_Type)
{
    // Debug mode of the configuration's debug record (a development build with the switch on).
    const GameConfig* config = GameConfig::Instance();
    // An installed provider decides alone, even when it answers false. The configuration is asked
    // only without one, and a missing configuration counts as debug mode off.
    const bool debugMode = s_DebugMode ? s_DebugMode() : config && config->Debug.DebugMode();
    if (debugMode) triggerShortcut(i_Type);
}

void ShortcutsManagerBase::triggerShortcut(std::string_view i_Type)
{
    using A = ShortcutsActionsBase;
    const struct
    {
        std::string_view name;
        const Action* action;
    } loop[] = {
        {A::LevelComplete, &m_OnSimulateLevelCompleted}, {A::LevelFailedWithRevive, &m_OnSimulateLevelFailedWithRevive},
        {A::LevelFailed, &m_OnSimulateLevelFailed},      {A::PrevLevel, &m_OnSimulatePrevLevel},
        {A::NextLevel, &m_OnSimulateNextLevel},          {A::ResetLevel, &m_OnSimulateResetLevel},
        {A::ResetGame, &m_OnSimulateResetGame},
    };
    for (const auto& entry : loop)
        if (entry.name == i_Type)
        {
            ExtensionMethods::InvokeSafe(*entry.action);
            return;
        }
    // Reached only when none of the seven names above matched. A name without a branch, such as
    // "Open QA Report", falls through without effect.
    if (i_Type == A::ToggleGameLoopButtons)
    {
        if (GameConfig* config = GameConfig::Instance())
            config->Debug.m_ShowGameLoopButtons = !config->Debug.ShowGameLoopButtons();
    }
    else if (i_Type == A::ToggleGDPRScreen)
        ToggleGDPRScreen();
    else if (i_Type == A::ShowBanner)
        ExtensionMethods::InvokeSafe(s_Outer.ShowBanner);
    else if (i_Type == A::HideBanner)
        ExtensionMethods::InvokeSafe(s_Outer.HideBanner);
}

void ShortcutsManagerBase::ToggleGDPRScreen() { ExtensionMethods::InvokeSafe(s_Outer.ToggleGDPRScreen); }

void ShortcutsManagerBase::OnDisable()
{
    // Empty callbacks release whatever the old ones captured. Enabling the manager again does not
    // restore them; SetGameManagerShortcutsEvents must be called anew.
    SetGameManagerShortcutsEvents({}, {}, {}, {}, {}, {}, {});
}

void ShortcutsManager::triggerShortcut(std::string_view i_Type)
{
    ShortcutsManagerBase::triggerShortcut(i_Type);
    (void)(i_Type == ShortcutsActions::Example); // the game's own shortcut has no effect
}

} // namespace TavrinSDKSlim
