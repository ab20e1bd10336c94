#pragma once
// The audio service: what game code may ask of the sound hardware.
//
// Sound is organised by source, as the scene's audio source components are: each source has one clip
// of its own (started with Play, optionally looped) and any number of one-shots mixed over it, and a
// mute flag and a volume that apply to everything it plays. A source is named by the instance id of
// its component, so the service never holds a pointer into the scene.
//
// Implementations: the SDL2_mixer backend (a window build) and NullAudioService, which plays nothing
// and records every request (tests, --headless). Reached through engine::AudioServices::Current().

#include "engine/audio/AudioClip.h"

#include "engine/core/ScopedService.h"

#include <cstdint>

namespace engine
{

/// The instance id of the AudioSource component a request belongs to.
using AudioSourceId = std::uint64_t;

class AudioService
{
  public:
    virtual ~AudioService() = default;

    /// Plays `i_Clip` once on the source, mixed over what it already plays. `i_Volume` in [0, 1] is
    /// the request's own level; the source's volume and mute apply on top.
    virtual void PlayOneShot(AudioSourceId i_Source, const AudioClip& i_Clip, float i_Volume) = 0;
    /// Starts the source's own clip from its beginning, replacing the one it played; a looped clip
    /// plays until Stop.
    virtual void Play(AudioSourceId i_Source, const AudioClip& i_Clip, bool i_Loop) = 0;
    /// Stops the source's clip and its one-shots.
    virtual void Stop(AudioSourceId i_Source) = 0;
    /// A muted source keeps playing silently, so unmuting resumes where the sound is by then.
    virtual void SetMute(AudioSourceId i_Source, bool i_Mute) = 0;
    /// The source's volume in [0, 1].
    virtual void SetVolume(AudioSourceId i_Source, float i_Volume) = 0;
    /// The source is gone: stop it and forget its settings.
    virtual void Release(AudioSourceId i_Source) = 0;
};

/// The slot of the installed audio service. A window build installs its SDL2_mixer backend; when
/// nothing is installed the process-wide NullAudioService answers, so the getter never fails. The slot
/// does not own what is installed. Game thread only.
class AudioServices
{
  public:
    /// The installed audio service, or the null one (which records requests).
    static AudioService& Current();
    /// Installs `i_Service` (nullptr: back to the null one); returns what was installed before, or nullptr.
    static AudioService* Install(AudioService* i_Service);
    /// The null twin the getter falls back to.
    static AudioService& Null();
};

/// The hook engine::ScopedService uses.
inline AudioService* InstallService(AudioService* i_Service) { return AudioServices::Install(i_Service); }

} // namespace engine
