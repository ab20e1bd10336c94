#pragma once
// The menu manager: opens and closes screens by their class name and keeps the list of screens that
// have finished opening. Screens register through the screen registry (MenuScreensRefs).

#include "core/ExecutionOrder.h"
#include "core/Singleton.h"
#include "engine/core/Event.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace TavrinSDKSlim::MenuManagerV1
{

/// What the manager needs of a screen; the screen framework implements it.
class IMenuScreen
{
  public:
    virtual ~IMenuScreen() = default;
    virtual void Open() = 0;
    virtual void Open(bool i_Animate) = 0;
    virtual void Close() = 0;
    virtual void Close(bool i_Animate) = 0;
    /// The screen's object name, as kept in OpenedScreens.
    virtual const std::string& ScreenObjectName() const = 0;
};

class MenuManagerBase : public Singleton<MenuManagerBase>
{
    ENGINE_EXECUTION_ORDER(eExecutionOrder::MenuManager)

  public:
    /// Names of the screens that finished opening and have not finished closing.
    std::vector<std::string> OpenedScreens;

    void OpenMenuScreen(std::string_view i_MenuScreen);
    void OpenMenuScreen(std::string_view i_MenuScreen, bool i_Animate);
    void CloseMenuScreen(std::string_view i_MenuScreen);
    void CloseMenuScreen(std::string_view i_MenuScreen, bool i_Animate);
    void CloseAll();
    /// Whether the registered screen counts as opened; a name that is not registered reads as not
    /// opened (and is reported once), so a missing screen never stops the game flow.
    bool IsScreenOpened(std::string_view i_MenuScreen) const;

    /// Registers a screen under its class name; the first screen with a name wins.
    void AddScreen(std::string_view i_Name, IMenuScreen& i_Screen);
    IMenuScreen* FindScreen(std::string_view i_Name) const;

    virtual void OnMenu_ScreenOpenStart(IMenuScreen&) {}
    virtual void OnMenu_ScreenOpenEnd(IMenuScreen& i_Screen);
    virtual void OnMenu_ScreenCloseStart(IMenuScreen&) {}
    virtual void OnMenu_ScreenCloseEnd(IMenuScreen& i_Screen);

    /// Observer of screen openings and closings (developer output).
    static inline engine::Event<std::string_view, bool> OnScreenOpenedChanged;

  private:
    std::map<std::string, IMenuScreen*, std::less<>> m_Screens;
};

class MenuManager : public MenuManagerBase
{
    ENGINE_EXECUTION_ORDER(eExecutionOrder::MenuManager)
};

} // namespace TavrinSDKSlim::MenuManagerV1
