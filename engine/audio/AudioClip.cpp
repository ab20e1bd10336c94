/*
 * Maps a clip's path and duration to JSON, for reading and writing.
 */
#include "engine/audio/AudioClip.h"

#include "engine/assets/Reflector.h"

namespace engine
{

void AudioClip::Reflect(Reflector& r)
{
    r.Field("path", path);
    r.Field("duration", duration);
}

} // namespace engine
