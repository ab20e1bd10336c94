#pragma once
// Developer shortcuts: a named developer action becomes a call on the game manager (or the ads
// manager, the debug record, the menu manager). Acts only in development builds with debug mode on;
// a release build's dispatcher stays silent whatever the caller.
//
// Names are compared exactly (case-sensitive) with ShortcutsActionsBase. The consent screen and the
// banner live in rooms above the foundation: their rooms install the outer actions
// (SetGDPRScreenToggle, SetBannerActions) when they register their components; until then those
// shortcuts do nothing.

#include "core/Singleton.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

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

/// The shortcuts' targets above the foundation. Each may be empty (the shortcut then does nothing).
struct ShortcutsOuterActions
{
    /// Opens the consent screen, or closes it when open; nothing when no consent screen is registered.
    std::function<void()> ToggleGDPRScreen;
    /// The ads manager's ShowBanner with placement "None" and no callbacks.
    std::function<void()> ShowBanner;
    /// The ads manager's HideBanner.
    std::function<void()> HideBanner;
};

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
    /// Installs the consent-screen toggle (process-wide; installing again replaces it); returns the one
    /// installed before.
    static std::function<void()> SetGDPRScreenToggle(std::function<void()> i_Toggle)
    {
        return std::exchange(s_Outer.ToggleGDPRScreen, std::move(i_Toggle));
    }
    /// Installs the banner's show and hide (process-wide; installing again replaces them).
    static void SetBannerActions(std::function<void()> i_Show, std::function<void()> i_Hide)
    {
        s_Outer.ShowBanner = std::move(i_Show);
        s_Outer.HideBanner = std::move(i_Hide);
    }
    /// Opens or closes the consent screen through the installed outer action.
    void ToggleGDPRScreen();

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
    static inline ShortcutsOuterActions s_Outer;
};

class ShortcutsManager : public ShortcutsManagerBase
{
  protected:
    void triggerShortcut(std::string_view i_Type) override;
};

} // namespace TavrinSDKSlim
