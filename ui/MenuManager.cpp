/*
 * Looks screens up by their registered name and passes open and close requests on to them; an
 * unknown name is ignored. A request does not itself change OpenedScreens. The list follows the
 * OpenEnd and CloseEnd callbacks, so a screen still animating open does not count as opened yet.
 */
#include "ui/MenuManager.h"

#include <algorithm>

namespace TavrinSDKSlim::MenuManagerV1
{

IMenuScreen* MenuManagerBase::FindScreen(std::string_view i_Name) const
{
    const auto it = m_Screens.find(i_Name);
    return it == m_Screens.end() ? nullptr : it->second;
}

void MenuManagerBase::AddScreen(std::string_view i_Name, IMenuScreen& i_Screen)
{
    // emplace keeps an existing entry. The map stores a plain pointer and does not own the screen,
    // which must outlive its use here.
    m_Screens.emplace(std::string(i_Name), &i_Screen);
}

void MenuManagerBase::OpenMenuScreen(std::string_view i_MenuScreen)
{
    if (IMenuScreen* s = FindScreen(i_MenuScreen)) s->Open();
}

void MenuManagerBase::OpenMenuScreen(std::string_view i_MenuScreen, bool i_Animate)
{
    if (IMenuScreen* s = FindScreen(i_MenuScreen)) s->Open(i_Animate);
}

void MenuManagerBase::CloseMenuScreen(std::string_view i_MenuScreen)
{
    if (IMenuScreen* s = FindScreen(i_MenuScreen)) s->Close();
}

void MenuManagerBase::CloseMenuScreen(std::string_view i_MenuScreen, bool i_Animate)
{
    if (IMenuScreen* s = FindScreen(i_MenuScreen)) s->Close(i_Animate);
}

void MenuManagerBase::CloseAll()
{
    for (auto& [name, screen] : m_Screens) screen->Close();
}

bool MenuManagerBase::IsScreenOpened(std::string_view i_MenuScreen) const
{
    const IMenuScreen* s = FindScreen(i_MenuScreen);
    if (!s) return false;
    // The list holds object names, which may differ from the registered name used for the lookup.
    return std::find(OpenedScreens.begin(), OpenedScreens.end(), s->ScreenObjectName()) != OpenedScreens.end();
}

void MenuManagerBase::OnMenu_ScreenOpenEnd(IMenuScreen& i_Screen)
{
    // The list is updated before the event is raised, so observers already see the new state.
    OpenedScreens.push_back(i_Screen.ScreenObjectName());
    OnScreenOpenedChanged.Raise(i_Screen.ScreenObjectName(), true);
}

void MenuManagerBase::OnMenu_ScreenCloseEnd(IMenuScreen& i_Screen)
{
    std::erase(OpenedScreens, i_Screen.ScreenObjectName());
    OnScreenOpenedChanged.Raise(i_Screen.ScreenObjectName(), false);
}

} // namespace TavrinSDKSlim::MenuManagerV1
