/*
 * Builds a lookup from class name to screen out of the objects below it and answers searches in
 * it. Awake publishes the registry, lets the parts find their references and then enters the
 * screens, so Find has results only after that. ScreensList is separate: HideAllScreens works on
 * it, and Awake does not read it.
 */
#include "ui/menu/MenuScreensRefs.h"

#include "engine/assets/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "ui/menu/MenuManager.h"
#include "ui/menu/MenuScreenBase.h"

#include <typeinfo>

namespace TavrinSDKSlim::MenuManagerV1
{

std::string MenuScreensRefs::ClassNameOf(const MenuScreenBase& i_Screen)
{
    // typeid on a polymorphic reference gives the object's real type, not MenuScreenBase. A dotted
    // name such as "A.B.Screen" is cut to "Screen"; a type outside any namespace has no dot and is
    // returned whole.
    const std::string full = engine::DottedTypeName(typeid(i_Screen));
    const auto dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

void MenuScreensRefs::AddScreen(std::string_view i_Name, MenuScreenBase& i_Screen)
{
    MenuScreenList.try_emplace(std::string(i_Name), &i_Screen);
}

MenuScreenBase* MenuScreensRefs::Find(std::string_view i_Name) const
{
    const auto it = MenuScreenList.find(i_Name);
    return it == MenuScreenList.end() ? nullptr : it->second.Get();
}

void MenuScreensRefs::Awake()
{
    MenuManagerBase::Instance().MenuScreensRefs = engine::Ref<MenuScreensRefs>(this);
    SetSceneRefs(GetGameObject()); // every screen and every part that looks its parts up by name
    for (MenuScreenBase* screen : GetGameObject().GetComponentsInChildren<MenuScreenBase>(true))
        AddScreen(ClassNameOf(*screen), *screen);
}

void MenuScreensRefs::HideAllScreens()
{
    for (const auto& screen : ScreensList)
        if (screen) screen->GetGameObject().SetActive(false);
}

void MenuScreensRefs::reloadScreensList()
{
    ScreensList.clear();
    for (std::size_t i = 0; i < GetGameObject().ChildCount(); ++i)
        if (MenuScreenBase* screen = GetGameObject().Child(i).GetComponent<MenuScreenBase>())
            ScreensList.emplace_back(screen);
}

void MenuScreensRefs::Reflect(engine::Reflector& r)
{
    r.Field("ScreensList", ScreensList);
}

} // namespace TavrinSDKSlim::MenuManagerV1
