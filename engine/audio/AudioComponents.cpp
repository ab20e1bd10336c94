// The audio components, by the type names templates use.

#include "engine/audio/AudioComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"

namespace engine
{

void RegisterAudioComponents(ComponentRegistry& io_Registry)
{
    io_Registry.Register<AudioSource>("AudioSource");
}

} // namespace engine
