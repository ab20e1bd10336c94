#include "engine/platform/Services.h"

#include "engine/audio/NullAudioService.h"
#include "engine/platform/Haptics.h"

namespace engine
{
namespace
{
AudioService* s_Audio = nullptr;
HapticsService* s_Haptics = nullptr;
} // namespace

AudioService& Services::NullAudio()
{
    static NullAudioService s_Null;
    return s_Null;
}

HapticsService& Services::NullHaptics()
{
    static NullHapticsService s_Null;
    return s_Null;
}

AudioService& Services::Audio() { return s_Audio ? *s_Audio : NullAudio(); }

AudioService* Services::Install(AudioService* i_Service)
{
    AudioService* previous = s_Audio;
    s_Audio = i_Service;
    return previous;
}

HapticsService& Services::Haptics() { return s_Haptics ? *s_Haptics : NullHaptics(); }

HapticsService* Services::Install(HapticsService* i_Service)
{
    HapticsService* previous = s_Haptics;
    s_Haptics = i_Service;
    return previous;
}

} // namespace engine
