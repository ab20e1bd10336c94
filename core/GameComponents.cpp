/*
 * Fills one registry in sequence: the engine's component types first, then those of each game
 * folder.
 */
#include "core/GameComponents.h"

#include "engine/assets/EngineComponents.h"

namespace TavrinSDKSlim
{

void RegisterGameComponents(engine::ComponentRegistry& io_Registry)
{
    engine::RegisterEngineComponents(io_Registry);
    RegisterCoreComponents(io_Registry);
    RegisterGameplayComponents(io_Registry);
    RegisterUiComponents(io_Registry);
}

} // namespace TavrinSDKSlim
