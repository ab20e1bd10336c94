/*
 * Registers four developer components under fixed names and hands the shortcut dispatcher a plain
 * function that opens or closes the consent screen. That function looks up the menu manager on
 * each call, so registration can run before one exists.
 */
#include "devtools/DevtoolsComponents.h"

#include "core/ShortcutsManager.h"
#include "devtools/Fps.h"
#include "devtools/GameLoopDebugButton.h"
#include "engine/assets/ComponentRegistry.h"
#include "ui/menu/MenuManager.h"

namespace TavrinSDKSlim
{

namespace
{
constexpr std::string_view k_GDPRScreen = "Screen_GDPR";

void ToggleGDPRScreen()
{
    using MenuManagerV1::MenuManagerBase;
    // Checked before Instance() is reached, so a toggle without a menu manager does nothing.
    if (MenuManagerBase::IsInstanceNull()) return;
    MenuManagerBase& menu = MenuManagerBase::Instance();
    // A menu manager that does not know this screen is left untouched.
    if (!menu.FindScreen(k_GDPRScreen)) return;
    if (menu.IsScreenOpened(k_GDPRScreen)) menu.CloseMenuScreen(k_GDPRScreen);
    else menu.OpenMenuScreen(k_GDPRScreen);
}
} // namespace

void RegisterDevtoolsComponents(engine::ComponentRegistry& io_Registry)
{
    io_Registry.Register<Debugging::GameLoopDebugButton>("GameLoopDebugButton");
    io_Registry.Register<Debugging::GameLoopDebugButtonManager>("GameLoopDebugButtonManager");
    io_Registry.Register<::FPSManager>("FPSManager");
    io_Registry.Register<Fps>("Fps");
    ShortcutsManagerBase::SetGDPRScreenToggle(&ToggleGDPRScreen);
}

} // namespace TavrinSDKSlim
