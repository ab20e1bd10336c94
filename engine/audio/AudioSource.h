#pragma once
// A sound emitter in the scene: one clip of its own, one-shots over it, a volume and a mute flag.
//
// The component keeps its authored settings and pushes them to the audio service (AudioServices::Current())
// each time it is enabled, so a service installed later, or re-created, hears the same settings. The
// service names the source by this component's instance id. A disabled source plays nothing; disabling
// stops it, destroying it releases it.
//
// Fields by name in templates: "clip" ({"path", "duration"}), "volume", "mute", "loop", "playOnAwake".

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Component.h"

namespace engine
{

class AudioSource : public Component
{
  public:
    /// The source's own clip, started by Play. Read at each Play.
    AudioClip clip;
    /// Whether Play loops the clip until Stop. Read at each Play.
    bool loop = false;
    /// Start the clip each time the source is enabled.
    bool playOnAwake = true;

    /// Volume in [0, 1]; applies to the clip and to one-shots.
    float Volume() const { return m_Volume; }
    /// Clamped to [0, 1]; takes effect at once.
    void SetVolume(float i_Volume);
    /// A muted source goes on playing silently.
    bool Mute() const { return m_Mute; }
    void SetMute(bool i_Mute);

    /// Starts `clip` from its beginning (nothing without a clip, or while disabled).
    void Play();
    /// Plays `i_Clip` once over whatever the source plays, at `i_VolumeScale` (clamped to [0, 1]) of
    /// the source's volume. Nothing while disabled or without a clip.
    void PlayOneShot(const AudioClip& i_Clip, float i_VolumeScale = 1.0f);
    /// Stops the clip and the one-shots.
    void Stop();
    /// True while the clip started by Play runs: until Stop, or for a clip that does not loop, until its
    /// duration in real seconds has passed. A clip of unknown duration (0) runs until Stop.
    bool IsPlaying() const;

    AudioSourceId Id() const { return InstanceId(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Reflect(Reflector& r) override;

  private:
    float m_Volume = 1.0f;
    bool m_Mute = false;
    bool m_Playing = false;
    bool m_PlayingLoop = false;
    float m_PlayingDuration = 0.0f;
    double m_StartedAt = 0.0; // real seconds
};

} // namespace engine
