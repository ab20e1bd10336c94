/*
 * Plays music and effects through three scene audio sources and keeps their mute flags in step
 * with the stored switches. A mute change goes to storage first, and UpdateAudioSourcesMuteState
 * then reads it back and pushes it to the sources. Each source reference may be empty, in which
 * case its part of a call is skipped.
 */
#include "core/SoundManager.h"

#include "core/GameEvents.h"
#include "core/StorageManager.h"
#include "engine/assets/Reflector.h"

namespace TavrinSDKSlim::SoundManagerV1
{

bool SoundManagerBase::IsMusicMuted() const { return StorageManager::Instance().IsMusicMuted(); }

bool SoundManagerBase::IsSFXMuted() const { return StorageManager::Instance().IsSFXMuted(); }

void SoundManagerBase::OnAwakeEvent()
{
    Singleton::OnAwakeEvent();
    UpdateAudioSourcesMuteState();
}

void SoundManagerBase::OnEnable()
{
    // The manager itself is the subscription's key, which OnDisable needs to remove it; the lambda
    // captures this, so it must not outlive the manager. The call is virtual, so an override of
    // OnGameReset receives the event.
    GameManagerV1::GameEvents::OnGameReset.Add(this, [this] { OnGameReset(); });
}

void SoundManagerBase::OnDisable()
{
    Singleton::OnDisable();
    GameManagerV1::GameEvents::OnGameReset.Remove(this);
}

void SoundManagerBase::PlayUIClickSound()
{
    if (engine::AudioSource* ui = SFXUIAudioSource.Get()) ui->PlayOneShot(UIClickSFX);
}

void SoundManagerBase::PlaySFX(const engine::AudioClip& i_Clip, float i_VolumeScale)
{
    if (i_VolumeScale <= 0.0f) return;
    if (engine::AudioSource* game = SFXGameAudioSource.Get()) game->PlayOneShot(i_Clip, i_VolumeScale);
}

void SoundManagerBase::PlayMusic(const engine::AudioClip& i_Clip)
{
    if (engine::AudioSource* music = MusicSource.Get()) music->clip = i_Clip;
    // Goes through the virtual overload, so an override of PlayMusic() also governs music started
    // with a new clip.
    PlayMusic();
}

void SoundManagerBase::PlayMusic()
{
    if (engine::AudioSource* music = MusicSource.Get()) music->Play();
}

void SoundManagerBase::ToggleMusicMute() { SetMusicMute(!IsMusicMuted()); }

void SoundManagerBase::SetMusicMute(bool i_IsMute)
{
    // Must precede the update, which takes the switch from storage and would otherwise apply the
    // old value.
    StorageManager::Instance().SetIsMusicMuted(i_IsMute);
    UpdateAudioSourcesMuteState();
}

void SoundManagerBase::ToggleSFXMute() { SetSFXMute(!IsSFXMuted()); }

void SoundManagerBase::SetSFXMute(bool i_IsMute)
{
    StorageManager::Instance().SetIsSFXMuted(i_IsMute);
    UpdateAudioSourcesMuteState();
}

void SoundManagerBase::UpdateAudioSourcesMuteState()
{
    if (engine::AudioSource* music = MusicSource.Get()) music->SetMute(IsMusicMuted());
    if (engine::AudioSource* ui = SFXUIAudioSource.Get())
    {
        const bool muted = IsSFXMuted();
        ui->SetMute(muted);
        if (engine::AudioSource* game = SFXGameAudioSource.Get()) game->SetMute(muted);
    }
}

void SoundManagerBase::Reflect(engine::Reflector& r)
{
    r.Field("MusicSource", MusicSource);
    r.Field("SFXGameAudioSource", SFXGameAudioSource);
    r.Field("SFXUIAudioSource", SFXUIAudioSource);
    r.Field("UIClickSFX", UIClickSFX);
}

} // namespace TavrinSDKSlim::SoundManagerV1
