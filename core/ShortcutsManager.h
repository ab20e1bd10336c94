#pragma once
// Developer shortcuts: a named developer action becomes a call on the game manager (or the ads
// manager, the debug record, the menu manager). Acts only in development builds with debug mode on.

#include "core/Singleton.h"

#include <functional>
#include <string>
#include <string_view>

namespace TavrinSDKSlim
{

class ShortcutsActionsBase
{
  public:
    static constexpr std::string_view LevelComplete = "Level Complete";
    static constexpr std::string_view LevelFailedWithRevive = "Level Failed With Revive";
    static constexpr std::string_view LevelFailed = "Level Failed";
    static constexpr std::string_view PrevLevel = "Previous Level";
    static constexpr std::string_view NextLevel = "Next Level";
    static constexpr std::string_view ResetLevel = "Reset Level";
    static constexpr std::string_view ResetGame = "Reset Game";
    static constexpr std::string_view ToggleGameLoopButtons = "Toggle GameLoop Buttons";
    static constexpr std::string_view ToggleGDPRScreen = "Toggle GDPR Screen";
    static constexpr std::string_view ShowBanner = "Show Banner";
    static constexpr std::string_view HideBanner = "Hide Banner";
    static constexpr std::string_view EditorPauseToggle = "Editor Pause Toggle";
    static constexpr std::string_view OpenGameSettings = "Open Game Settings";
    static constexpr std::string_view OpenGameConfig = "Open Game Config";
    static constexpr std::string_view SetExtendedHierarchy = "Set Extended Hierarchy";
    static constexpr std::string_view OpenQAReport = "Open QA Report";
};

class ShortcutsActions : public ShortcutsActionsBase
{
  public:
    static constexpr std::string_view Example = "Example";
};

class ShortcutsManager;

class ShortcutsManagerBase : public Singleton<ShortcutsManager>
{
  public:
    using Action = std::function<void()>;

    /// Stores the game manager's seven simulate operations.
    void SetGameManagerShortcutsEvents(Action i_LevelCompleted, Action i_LevelFailedWithRevive, Action i_LevelFailed,
                                       Action i_PrevLevel, Action i_NextLevel, Action i_ResetLevel,
                                       Action i_ResetGame);
    /// Dispatches the named shortcut when debug mode is on, else nothing.
    void TriggerShortcut(std::string_view i_Type);
    /// Overrides the debug-mode test (tests); by default the configuration's debug record decides.
    static void SetDebugModeProvider(std::function<bool()> i_Provider) { s_DebugMode = std::move(i_Provider); }

    void OnDisable() override;

  protected:
    virtual void triggerShortcut(std::string_view i_Type);

    Action m_OnSimulateLevelCompleted;
    Action m_OnSimulateLevelFailedWithRevive;
    Action m_OnSimulateLevelFailed;
    Action m_OnSimulatePrevLevel;
    Action m_OnSimulateNextLevel;
    Action m_OnSimulateResetLevel;
    Action m_OnSimulateResetGame;

  private:
    static inline std::function<bool()> s_DebugMode;
};

class ShortcutsManager : public ShortcutsManagerBase
{
  protected:
    void triggerShortcut(std::string_view i_Type) override;
};

} // namespace TavrinSDKSlim
