#pragma once
// The menu manager: opens and closes the menu screens by their class name ("Screen_Welcome") and
// keeps the list of screens that are fully open.
//
// The screens register through the screen registry (MenuScreensRefs), which sets itself as
// MenuScreensRefs when it comes to life. A screen counts as opened from the end of its fade-in
// (OnMenu_ScreenOpenEnd) until the end of its fade-out (OnMenu_ScreenCloseEnd); see MenuScreenBase.h
// for the states. A game reset (OnGameReset) empties the list and resets every screen without fades.
//
// The game's MenuManager opens "Screen_Welcome" in its first frame unless it already counts as opened.
//
//   MenuManagerBase::Instance().OpenMenuScreen("Screen_Game");
//   if (MenuManagerBase::Instance().IsScreenOpened("Screen_LevelFailedwithRevive")) ...

#include "core/ExecutionOrder.h"
#include "core/Singleton.h"
#include "engine/core/Event.h"
#include "ui/menu/MenuScreensRefs.h"

#include <string>
#include <string_view>
#include <vector>

namespace TavrinSDKSlim::MenuManagerV1
{

class MenuScreenBase;

class MenuManagerBase : public Singleton<MenuManagerBase>
{
    ENGINE_EXECUTION_ORDER(eExecutionOrder::MenuManager)

  public:
    /// The registry; set by the registry when it comes to life, none before.
    engine::Ref<MenuManagerV1::MenuScreensRefs> MenuScreensRefs;
    /// Object names of the screens that finished opening and have not yet finished closing, in the
    /// order they opened. A screen opened twice without closing in between appears twice.
    std::vector<std::string> OpenedScreens;

    /// Observer of the opened list: (screen object name, true when it joined / false when it left).
    /// The executable's event printer listens to it.
    static inline engine::Event<std::string_view, bool> OnScreenOpenedChanged;

    /// Open() / Open(i_Animate) of the registered screen; a name that is not registered does nothing.
    void OpenMenuScreen(std::string_view i_MenuScreen);
    void OpenMenuScreen(std::string_view i_MenuScreen, bool i_Animate);
    /// Close() / Close(i_Animate) of the registered screen; a name that is not registered does nothing.
    void CloseMenuScreen(std::string_view i_MenuScreen);
    void CloseMenuScreen(std::string_view i_MenuScreen, bool i_Animate);
    /// Close() on every registered screen.
    void CloseAll();
    /// Whether the screen's object name is in OpenedScreens. A name that is not registered is a set-up
    /// error: it is reported through the Debug facade and reads as not opened, so the game flow goes on.
    bool IsScreenOpened(std::string_view i_MenuScreen) const;
    /// The registered screen named after T's class, as a T, or nullptr.
    template <class T> T* GetMenuScreen() const
    {
        return dynamic_cast<T*>(FindScreen(engine::ShortTypeName<T>()));
    }
    /// The registered screen of that name, or nullptr.
    MenuScreenBase* FindScreen(std::string_view i_Name) const;

    /// Subscribes OnCoreLoop_Reset to the game reset; OnDisable unsubscribes.
    void OnEnable() override;
    void OnDisable() override;
    /// The game reset: empties OpenedScreens, then Reset() on every registered screen.
    virtual void OnCoreLoop_Reset();
    /// Screen notifications, called by the screens. Start notifications do nothing; the end of an
    /// opening adds the screen's object name, the end of a closing removes it (once).
    virtual void OnMenu_ScreenOpenStart(MenuScreenBase& i_Screen);
    virtual void OnMenu_ScreenOpenEnd(MenuScreenBase& i_Screen);
    virtual void OnMenu_ScreenCloseStart(MenuScreenBase& i_Screen);
    virtual void OnMenu_ScreenCloseEnd(MenuScreenBase& i_Screen);
};

class MenuManager : public MenuManagerBase
{
    ENGINE_EXECUTION_ORDER(eExecutionOrder::MenuManager)

  public:
    /// Opens "Screen_Welcome" unless it already counts as opened.
    void Start() override;
};

} // namespace TavrinSDKSlim::MenuManagerV1
