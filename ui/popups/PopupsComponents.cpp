/*
 * Binds each popup type to the string templates name it by; changing a string breaks templates
 * that use it.
 */
#include "ui/popups/PopupsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "ui/popups/RateUsPopUp.h"

namespace TavrinSDKSlim
{

void RegisterPopupsComponents(engine::ComponentRegistry& io_Registry)
{
    io_Registry.Register<RateUsPopUp>("RateUsPopUp");
    io_Registry.Register<InteractionManager>("InteractionManager");
}

} // namespace TavrinSDKSlim
