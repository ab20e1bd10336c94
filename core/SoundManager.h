#pragma once
// The sound manager: the scene's music and effect sources, and the player's two mute switches.
//
// The switches are stored values ("IsMusicMuted", "IsSFXMuted") read and written through the storage
// manager at every access, never cached here. The sources keep playing while muted; the mute flag only
// silences them, so what plays is decided by the sources' own scene settings. When the manager comes to
// life it applies the stored switches to its sources.
//
// Template fields: "MusicSource", "SFXGameAudioSource", "SFXUIAudioSource" (paths to objects carrying
// an AudioSource) and "UIClickSFX" (a clip).

#include "core/ExecutionOrder.h"
#include "core/Singleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

namespace TavrinSDKSlim::SoundManagerV1
{

class SoundManager;

class SoundManagerBase : public Singleton<SoundManager>
{
    ENGINE_EXECUTION_ORDER(eExecutionOrder::SoundManager)

  public:
    /// Plays the music.
    engine::Ref<engine::AudioSource> MusicSource;
    /// Plays game sound effects.
    engine::Ref<engine::AudioSource> SFXGameAudioSource;
    /// Plays interface sound effects.
    engine::Ref<engine::AudioSource> SFXUIAudioSource;
    /// The button click.
    engine::AudioClip UIClickSFX;

    /// The stored music switch.
    bool IsMusicMuted() const;
    /// The stored sound-effects switch.
    bool IsSFXMuted() const;

    /// Applies the stored switches to the sources.
    void OnAwakeEvent() override;
    /// Subscribes OnGameReset to the game flow's reset event.
    void OnEnable() override;
    void OnDisable() override;

    /// The reset handler; does nothing here.
    virtual void OnGameReset() {}
    /// Plays UIClickSFX once on the interface source, if there is one.
    virtual void PlayUIClickSound();
    /// Plays the clip once on the game-effects source at `i_VolumeScale` (0..1); nothing unless above 0.
    virtual void PlaySFX(const engine::AudioClip& i_Clip, float i_VolumeScale);
    /// Makes the clip the music source's clip, then PlayMusic().
    virtual void PlayMusic(const engine::AudioClip& i_Clip);
    /// Starts the music source.
    virtual void PlayMusic();
    virtual void ToggleMusicMute();
    /// Stores the switch, then updates the sources.
    virtual void SetMusicMute(bool i_IsMute);
    virtual void ToggleSFXMute();
    /// Stores the switch, then updates the sources.
    virtual void SetSFXMute(bool i_IsMute);

    /// Music source mute := IsMusicMuted. If the interface source exists, both effect sources' mute :=
    /// IsSFXMuted (the game source is left alone without an interface source).
    void UpdateAudioSourcesMuteState();

    void Reflect(engine::Reflector& r) override;
};

class SoundManager : public SoundManagerBase
{
    ENGINE_EXECUTION_ORDER(eExecutionOrder::SoundManager)
};

} // namespace TavrinSDKSlim::SoundManagerV1
