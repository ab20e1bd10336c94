#pragma once
// The screen registry: the parent of every menu screen, which registers each of them with the menu
// manager under its class name ("Screen_Welcome") when the UI comes to life.
//
// Start-up (creation hook, execution order -55, after the menu manager's -60): the registry becomes
// MenuManagerBase::Instance().MenuScreensRefs (creating the manager if the scene has none); every
// component of its subtree that finds its parts by name does so (SceneRefs.h); then each screen
// component among its descendants, active or not, is added under its class name. The first screen
// found with a name wins.

#include "core/ExecutionOrder.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace TavrinSDKSlim::MenuManagerV1
{

class MenuScreenBase;

class MenuScreensRefs : public engine::Component
{
    ENGINE_EXECUTION_ORDER(eExecutionOrder::MenuScreenRef)

  public:
    /// Authoring aid: the screens on the registry's direct children.
    std::vector<engine::Ref<MenuScreenBase>> ScreensList;
    /// The screens by class name.
    std::map<std::string, engine::Ref<MenuScreenBase>, std::less<>> MenuScreenList;

    /// Adds the screen unless the name is already present.
    void AddScreen(std::string_view i_Name, MenuScreenBase& i_Screen);
    /// The screen registered under `i_Name`, or nullptr.
    MenuScreenBase* Find(std::string_view i_Name) const;
    /// Authoring aid: deactivates every screen of ScreensList.
    void HideAllScreens();
    /// Authoring aid: rebuilds ScreensList from the direct children.
    void reloadScreensList();

    /// The class name a screen is registered under: its type's name without namespaces.
    static std::string ClassNameOf(const MenuScreenBase& i_Screen);

    void Awake() override;
    /// Field: "ScreensList" (paths to the screens).
    void Reflect(engine::Reflector& r) override;
};

} // namespace TavrinSDKSlim::MenuManagerV1
