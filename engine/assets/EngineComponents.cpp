#include "engine/assets/EngineComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"

namespace engine
{

void RegisterEngineComponents(ComponentRegistry& io_Registry)
{
    // Each engine module adds its components here.
    io_Registry.Register<AudioSource>("AudioSource");
}

} // namespace engine
