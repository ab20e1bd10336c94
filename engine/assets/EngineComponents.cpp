#include "engine/assets/EngineComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/PhysicsComponents.h"

namespace engine
{

void RegisterEngineComponents(ComponentRegistry& io_Registry)
{
    // Each engine module adds its components here.
    RegisterPhysicsComponents(io_Registry);
}

} // namespace engine
