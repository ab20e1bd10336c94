#include "core/GameComponents.h"

#include "engine/assets/ComponentRegistry.h"

namespace TavrinSDKSlim
{

void RegisterUiComponents(engine::ComponentRegistry& io_Registry)
{
    (void)io_Registry; // the menus' and HUD's components are added here
}

} // namespace TavrinSDKSlim
