#pragma once
// Registration of the audio components: "AudioSource".

namespace engine
{
class ComponentRegistry;
}

namespace engine
{

/// Registers this module's component types under the names templates use (repeating is harmless).
void RegisterAudioComponents(ComponentRegistry& io_Registry);

} // namespace engine
