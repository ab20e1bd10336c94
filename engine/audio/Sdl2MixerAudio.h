#pragma once
// The audio service of a window build: SDL2_mixer plays the clips.
//
// Clips are sound files under the asset root (WAV or OGG, "audio/UIClick.wav"), decoded on first use
// and kept for the service's lifetime. Every sound plays on a mixer channel: a source's own clip
// (Play, looped until Stop when asked: the music) on one channel, each one-shot on another. A
// channel's level is
//   request volume (one-shots; 1 for the own clip) * source volume * (0 when the source is muted)
// and is recomputed at once when the source's volume or mute changes, so a muted source keeps
// playing silently. When every channel is busy, a new one-shot is dropped.
//
// Open fails (nullptr, with the reason) when there is no audio device; the caller then keeps the null
// service. With SDL_AUDIODRIVER=dummy SDL plays to nowhere at real speed, which tests use.

#include "engine/audio/AudioService.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace engine
{

struct MixerSettings
{
    int frequency = 44100; ///< output samples per second
    int channels = 32;     ///< mixer channels: sounds that can play at once
    int bufferSamples = 1024;
};

class Sdl2MixerAudio final : public AudioService
{
  public:
    /// Opens the audio device; nullptr with the reason in `o_Error` when it cannot be opened.
    static std::unique_ptr<Sdl2MixerAudio> Open(const MixerSettings& i_Settings = {}, std::string* o_Error = nullptr);
    ~Sdl2MixerAudio() override;
    Sdl2MixerAudio(const Sdl2MixerAudio&) = delete;
    Sdl2MixerAudio& operator=(const Sdl2MixerAudio&) = delete;

    void PlayOneShot(AudioSourceId i_Source, const AudioClip& i_Clip, float i_Volume) override;
    void Play(AudioSourceId i_Source, const AudioClip& i_Clip, bool i_Loop) override;
    void Stop(AudioSourceId i_Source) override;
    void SetMute(AudioSourceId i_Source, bool i_Mute) override;
    void SetVolume(AudioSourceId i_Source, float i_Volume) override;
    void Release(AudioSourceId i_Source) override;

    // -- what is playing (tests, the developer overlay) ---------------------------------------------
    /// True while the source's own clip sounds (a looped clip until Stop).
    bool IsPlaying(AudioSourceId i_Source) const;
    /// The source's channels sounding now: its own clip and its one-shots.
    int SoundingChannels(AudioSourceId i_Source) const;
    /// The mixer level of the source's own clip in [0, 1], or -1 when it does not sound.
    float ClipLevel(AudioSourceId i_Source) const;
    /// Seconds of the clip's sound, loading it if needed; 0 when it cannot be read.
    float ClipDuration(const AudioClip& i_Clip);
    /// Clip files decoded so far (including ones that failed, which are not retried).
    std::size_t LoadedClipCount() const { return m_Chunks.size(); }

  private:
    struct SourceState
    {
        float volume = 1.0f;
        bool muted = false;
        int clipChannel = -1; // channel of the source's own clip, or -1
    };
    struct ChannelUse
    {
        AudioSourceId source = 0;
        float requestVolume = 1.0f;
        bool own = false;
        Mix_Chunk* chunk = nullptr;
    };

    Sdl2MixerAudio() = default;
    Mix_Chunk* Load(const AudioClip& i_Clip);
    /// True when channel `i_Channel` still plays what the source started there.
    bool Belongs(int i_Channel, AudioSourceId i_Source) const;
    void ApplyLevel(int i_Channel);
    int Start(AudioSourceId i_Source, Mix_Chunk* i_Chunk, bool i_Loop, float i_RequestVolume, bool i_Own);

    std::unordered_map<std::string, Mix_Chunk*> m_Chunks;
    std::unordered_map<AudioSourceId, SourceState> m_Sources;
    std::vector<ChannelUse> m_Channels;
    int m_Frequency = 44100;
    int m_OutputChannels = 2;
    int m_BytesPerSample = 2;
};

} // namespace engine
