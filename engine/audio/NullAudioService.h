#pragma once
// The audio service without sound: every request is recorded so tests can assert what would have
// played, and each source's settings are tracked the way a mixer would hold them.

#include "engine/audio/AudioService.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine
{

enum class AudioRequestKind
{
    PlayOneShot,
    Play,
    Stop,
    SetMute,
    SetVolume,
    Release,
};

/// One request as the service received it.
struct AudioRequest
{
    AudioRequestKind kind = AudioRequestKind::Play;
    AudioSourceId source = 0;
    /// The clip's asset path (PlayOneShot, Play); empty otherwise.
    std::string clip;
    /// Play: whether the clip loops.
    bool loop = false;
    /// PlayOneShot: the request's level; SetVolume: the new volume; otherwise the source's volume.
    float volume = 1.0f;
    /// The source's mute flag once the request took effect: a muted play is silent.
    bool muted = false;
};

/// What the service holds for one source.
struct AudioSourceState
{
    AudioClip clip;
    bool playing = false;
    bool loop = false;
    bool muted = false;
    float volume = 1.0f;
};

class NullAudioService final : public AudioService
{
  public:
    /// `i_Capacity`: the latest requests kept; older ones are dropped so a long headless run stays small.
    explicit NullAudioService(std::size_t i_Capacity = 4096) : m_Capacity(i_Capacity ? i_Capacity : 1) {}

    void PlayOneShot(AudioSourceId i_Source, const AudioClip& i_Clip, float i_Volume) override;
    void Play(AudioSourceId i_Source, const AudioClip& i_Clip, bool i_Loop) override;
    void Stop(AudioSourceId i_Source) override;
    void SetMute(AudioSourceId i_Source, bool i_Mute) override;
    void SetVolume(AudioSourceId i_Source, float i_Volume) override;
    void Release(AudioSourceId i_Source) override;

    /// The kept requests, oldest first.
    const std::deque<AudioRequest>& Requests() const { return m_Requests; }
    /// The kept requests of one kind (and one source, when given), oldest first.
    std::vector<AudioRequest> RequestsOf(AudioRequestKind i_Kind, AudioSourceId i_Source = 0) const;
    /// Requests received since construction or the last Clear, including dropped ones.
    std::uint64_t TotalCount() const { return m_Total; }
    /// The settings held for a source, or nullptr when it never sent a request or was released.
    const AudioSourceState* Source(AudioSourceId i_Source) const;
    /// Forgets the requests (not the sources' settings).
    void ClearRequests();

  private:
    AudioSourceState& StateOf(AudioSourceId i_Source) { return m_Sources[i_Source]; }
    void Record(AudioRequest i_Request);

    std::size_t m_Capacity;
    std::deque<AudioRequest> m_Requests;
    std::uint64_t m_Total = 0;
    std::unordered_map<AudioSourceId, AudioSourceState> m_Sources;
};

} // namespace engine
