/*
 * Playback requests change no sound, only two records: the settings kept per source in m_Sources
 * and a bounded log of requests. A call updates the source's entry first and then passes a
 * snapshot to Record, so the logged mute flag is the one in force after the request. Clearing the
 * log leaves the sources untouched, and releasing a source leaves its earlier requests in the log.
 */
#include "engine/audio/NullAudioService.h"

namespace engine
{

void NullAudioService::PlayOneShot(AudioSourceId i_Source, const AudioClip& i_Clip, float i_Volume)
{
    // StateOf inserts a default entry for an unseen source, so after a one-shot Source() is no
    // longer null, though clip and playing stay unchanged.
    const AudioSourceState& state = StateOf(i_Source);
    Record({AudioRequestKind::PlayOneShot, i_Source, i_Clip.path, false, i_Volume, state.muted});
}

void NullAudioService::Play(AudioSourceId i_Source, const AudioClip& i_Clip, bool i_Loop)
{
    AudioSourceState& state = StateOf(i_Source);
    state.clip = i_Clip;
    state.loop = i_Loop;
    state.playing = true;
    Record({AudioRequestKind::Play, i_Source, i_Clip.path, i_Loop, state.volume, state.muted});
}

void NullAudioService::Stop(AudioSourceId i_Source)
{
    AudioSourceState& state = StateOf(i_Source);
    state.playing = false;
    Record({AudioRequestKind::Stop, i_Source, {}, false, state.volume, state.muted});
}

void NullAudioService::SetMute(AudioSourceId i_Source, bool i_Mute)
{
    AudioSourceState& state = StateOf(i_Source);
    state.muted = i_Mute;
    Record({AudioRequestKind::SetMute, i_Source, {}, false, state.volume, state.muted});
}

void NullAudioService::SetVolume(AudioSourceId i_Source, float i_Volume)
{
    AudioSourceState& state = StateOf(i_Source);
    state.volume = i_Volume;
    Record({AudioRequestKind::SetVolume, i_Source, {}, false, i_Volume, state.muted});
}

void NullAudioService::Release(AudioSourceId i_Source)
{
    // Erased without StateOf, which would create the entry again.
    m_Sources.erase(i_Source);
    Record({AudioRequestKind::Release, i_Source, {}, false, 0.0f, false});
}

std::vector<AudioRequest> NullAudioService::RequestsOf(AudioRequestKind i_Kind, AudioSourceId i_Source) const
{
    std::vector<AudioRequest> out;
    // Source 0 matches every source, so its own requests cannot be singled out.
    for (const AudioRequest& r : m_Requests)
        if (r.kind == i_Kind && (i_Source == 0 || r.source == i_Source)) out.push_back(r);
    return out;
}

const AudioSourceState* NullAudioService::Source(AudioSourceId i_Source) const
{
    auto it = m_Sources.find(i_Source);
    return it == m_Sources.end() ? nullptr : &it->second;
}

void NullAudioService::ClearRequests()
{
    m_Requests.clear();
    m_Total = 0;
}

void NullAudioService::Record(AudioRequest i_Request)
{
    // With a capacity of 3, a fourth request drops the first while m_Total reaches 4.
    if (m_Requests.size() == m_Capacity) m_Requests.pop_front();
    m_Requests.push_back(std::move(i_Request));
    ++m_Total;
}

} // namespace engine
