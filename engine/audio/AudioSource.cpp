/*
 * Forwards a component's sound settings and requests to the current audio service under its
 * instance id. The setters store a value and forward it only while the source is enabled; OnEnable
 * sends both again, so changes made while disabled arrive then. Whether the clip still runs is
 * worked out here from its start time, without asking the service.
 */
#include "engine/audio/AudioSource.h"

#include "engine/assets/Reflector.h"
#include "engine/runtime/Engine.h"
#include "engine/audio/AudioService.h"

#include <algorithm>

namespace engine
{
namespace
{
// Without an engine the time stands still at 0, so a started clip counts as playing until Stop.
double RealNow() { return Engine::HasCurrent() ? Time().UnscaledTime() : 0.0; }
} // namespace

void AudioSource::SetVolume(float i_Volume)
{
    m_Volume = std::clamp(i_Volume, 0.0f, 1.0f);
    if (IsActiveAndEnabled()) AudioServices::Current().SetVolume(Id(), m_Volume);
}

void AudioSource::SetMute(bool i_Mute)
{
    m_Mute = i_Mute;
    if (IsActiveAndEnabled()) AudioServices::Current().SetMute(Id(), m_Mute);
}

void AudioSource::Play()
{
    if (!IsActiveAndEnabled() || !clip) return;
    AudioServices::Current().Play(Id(), clip, loop);
    m_Playing = true;
    // Copied at the start, so later edits to loop or clip do not change what IsPlaying says about
    // the running sound.
    m_PlayingLoop = loop;
    m_PlayingDuration = clip.duration;
    m_StartedAt = RealNow();
}

void AudioSource::PlayOneShot(const AudioClip& i_Clip, float i_VolumeScale)
{
    if (!IsActiveAndEnabled() || !i_Clip) return;
    AudioServices::Current().PlayOneShot(Id(), i_Clip, std::clamp(i_VolumeScale, 0.0f, 1.0f));
}

void AudioSource::Stop()
{
    m_Playing = false;
    AudioServices::Current().Stop(Id());
}

bool AudioSource::IsPlaying() const
{
    if (!m_Playing) return false;
    if (m_PlayingLoop || m_PlayingDuration <= 0.0f) return true;
    return RealNow() - m_StartedAt < static_cast<double>(m_PlayingDuration);
}

void AudioSource::OnEnable()
{
    AudioService& audio = AudioServices::Current();
    // Volume and mute go first so that a clip started by playOnAwake begins with them.
    audio.SetVolume(Id(), m_Volume);
    audio.SetMute(Id(), m_Mute);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { AudioServices::Current().Release(Id()); }

void AudioSource::Reflect(Reflector& r)
{
    r.Field("clip", clip);
    r.Field("volume", m_Volume);
    r.Field("mute", m_Mute);
    r.Field("loop", loop);
    r.Field("playOnAwake", playOnAwake);
    // A template may hold any number, so 1.5 is read as 1.
    if (r.IsReading()) m_Volume = std::clamp(m_Volume, 0.0f, 1.0f);
}

} // namespace engine
