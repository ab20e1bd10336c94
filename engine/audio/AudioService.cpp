/*
 * Keeps a borrowed pointer to the installed service and falls back to a null service built on
 * first use. Install returns the previous pointer so a caller can put it back.
 */
#include "engine/audio/AudioService.h"

#include "engine/audio/NullAudioService.h"

namespace engine
{
namespace
{
AudioService* s_Audio = nullptr;
} // namespace

AudioService& AudioServices::Null()
{
    static NullAudioService s_Null;
    return s_Null;
}

AudioService& AudioServices::Current() { return s_Audio ? *s_Audio : Null(); }

AudioService* AudioServices::Install(AudioService* i_Service)
{
    AudioService* previous = s_Audio;
    s_Audio = i_Service;
    return previous;
}

} // namespace engine
