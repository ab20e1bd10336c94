#include "engine/assets/EngineComponents.h"

#include "engine/assets/ComponentRegistry.h"

namespace engine
{

void RegisterEngineComponents(ComponentRegistry& io_Registry)
{
    (void)io_Registry; // each engine module adds its components here
}

} // namespace engine
