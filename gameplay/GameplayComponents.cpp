#include "core/GameComponents.h"

#include "engine/assets/ComponentRegistry.h"

namespace TavrinSDKSlim
{

void RegisterGameplayComponents(engine::ComponentRegistry& io_Registry)
{
    (void)io_Registry; // the arena's components are added here
}

} // namespace TavrinSDKSlim
