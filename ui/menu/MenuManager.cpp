/*
 * Forwards open and close requests by name to the registered screens and tracks which of them are
 * open. Requests go through FindScreen to the screen, which reports back through the OnMenu_
 * notifications; only the two end notifications change OpenedScreens, so a request alone does not
 * make a screen count as opened. A game reset empties the list first and then resets the screens.
 */
#include "ui/menu/MenuManager.h"

#include "core/Debug.h"
#include "core/GameEvents.h"
#include "ui/menu/MenuScreenBase.h"

#include <algorithm>

namespace TavrinSDKSlim::MenuManagerV1
{

using GameManagerV1::GameEvents;

MenuScreenBase* MenuManagerBase::FindScreen(std::string_view i_Name) const
{
    // The member hides the type of the same name, hence the qualified type. Without a registry
    // each name counts as unregistered, so open and close requests do nothing.
    const MenuManagerV1::MenuScreensRefs* registry = MenuScreensRefs.Get();
    return registry ? registry->Find(i_Name) : nullptr;
}

void MenuManagerBase::OpenMenuScreen(std::string_view i_MenuScreen)
{
    if (MenuScreenBase* screen = FindScreen(i_MenuScreen)) screen->Open();
}

void MenuManagerBase::OpenMenuScreen(std::string_view i_MenuScreen, bool i_Animate)
{
    if (MenuScreenBase* screen = FindScreen(i_MenuScreen)) screen->Open(i_Animate);
}

void MenuManagerBase::CloseMenuScreen(std::string_view i_MenuScreen)
{
    if (MenuScreenBase* screen = FindScreen(i_MenuScreen)) screen->Close();
}

void MenuManagerBase::CloseMenuScreen(std::string_view i_MenuScreen, bool i_Animate)
{
    if (MenuScreenBase* screen = FindScreen(i_MenuScreen)) screen->Close(i_Animate);
}

void MenuManagerBase::CloseAll()
{
    const MenuManagerV1::MenuScreensRefs* registry = MenuScreensRefs.Get();
    if (!registry) return;
    // A screen's close may open another (the settings screen reopens the welcome screen), so the
    // screens are listed before any of them runs.
    std::vector<engine::Ref<MenuScreenBase>> screens;
    for (const auto& [name, screen] : registry->MenuScreenList)
        screens.push_back(screen);
    // The references are tested one by one because closing one screen may have destroyed another.
    for (const auto& screen : screens)
        if (screen) screen->Close();
}

bool MenuManagerBase::IsScreenOpened(std::string_view i_MenuScreen) const
{
    const MenuScreenBase* screen = FindScreen(i_MenuScreen);
    if (!screen)
    {
        Debug::LogError("IsScreenOpened: no screen is registered as ", i_MenuScreen);
        return false;
    }
    // The registry is searched by the requested name but the list by the screen's own
    // ScreenName(), the string the end notifications store.
    return std::find(OpenedScreens.begin(), OpenedScreens.end(), screen->ScreenName()) != OpenedScreens.end();
}

void MenuManagerBase::OnEnable()
{
    GameEvents::OnGameReset.Add(this, [this] { OnCoreLoop_Reset(); });
}

void MenuManagerBase::OnDisable()
{
    GameEvents::OnGameReset.Remove(this);
}

void MenuManagerBase::OnCoreLoop_Reset()
{
    std::vector<std::string> left;
    // Swapping empties the list before anyone is told, so a listener that calls IsScreenOpened
    // already gets false, and one that changes the list does not disturb this loop. A name listed
    // twice is reported twice.
    left.swap(OpenedScreens);
    for (const std::string& name : left)
        OnScreenOpenedChanged.Raise(name, false);
    const MenuManagerV1::MenuScreensRefs* registry = MenuScreensRefs.Get();
    if (!registry) return;
    for (const auto& [name, screen] : registry->MenuScreenList)
        if (screen) screen->Reset();
}

void MenuManagerBase::OnMenu_ScreenOpenStart(MenuScreenBase&) {}

void MenuManagerBase::OnMenu_ScreenOpenEnd(MenuScreenBase& i_Screen)
{
    OpenedScreens.push_back(i_Screen.ScreenName());
    OnScreenOpenedChanged.Raise(i_Screen.ScreenName(), true);
}

void MenuManagerBase::OnMenu_ScreenCloseStart(MenuScreenBase&) {}

void MenuManagerBase::OnMenu_ScreenCloseEnd(MenuScreenBase& i_Screen)
{
    const auto it = std::find(OpenedScreens.begin(), OpenedScreens.end(), i_Screen.ScreenName());
    if (it == OpenedScreens.end()) return; // closing a closed screen removes nothing
    // Removes the first match only: from A, B, A closing A leaves B, A, and A still counts as
    // opened.
    OpenedScreens.erase(it);
    OnScreenOpenedChanged.Raise(i_Screen.ScreenName(), false);
}

void MenuManager::Start()
{
    MenuManagerBase::Start();
    // Relies on the registry being set by now; without it the check logs an error and the open
    // request does nothing.
    if (!IsScreenOpened("Screen_Welcome")) OpenMenuScreen("Screen_Welcome");
}

} // namespace TavrinSDKSlim::MenuManagerV1
