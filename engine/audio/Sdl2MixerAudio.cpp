// The SDL2_mixer audio service (see Sdl2MixerAudio.h).
//
// Limits: no 3D positioning or pitch; long music is decoded whole like any clip (the shipped loop is
// a few seconds), rather than streamed.

#include "engine/audio/Sdl2MixerAudio.h"

#include "engine/assets/JsonAsset.h"
#include "engine/core/LeakCheck.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace engine
{

// A returned service owns the open device and the SDL audio subsystem, which its destructor shuts
// down. On failure the steps already taken are undone here, since no object exists yet to do it.
std::unique_ptr<Sdl2MixerAudio> Sdl2MixerAudio::Open(const MixerSettings& i_Settings, std::string* o_Error)
{
    const auto fail = [&](std::string i_Reason) {
        if (o_Error) *o_Error = std::move(i_Reason);
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("cannot start SDL audio: ") + SDL_GetError());
    Mix_Init(MIX_INIT_OGG); // WAV needs no decoder library; OGG clips work when this succeeds
    if (Mix_OpenAudio(i_Settings.frequency, MIX_DEFAULT_FORMAT, 2, i_Settings.bufferSamples) != 0)
    {
        // The text is copied before the shutdown calls, which may replace SDL's current error.
        std::string reason = std::string("cannot open the audio device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(std::move(reason));
    }
    std::unique_ptr<Sdl2MixerAudio> audio(new Sdl2MixerAudio());
    // The mixer reports how many channels it really allocated. Sizing m_Channels by that number
    // keeps its index equal to the mixer's channel number, which the loops below rely on.
    const int channels = Mix_AllocateChannels(std::max(i_Settings.channels, 1));
    audio->m_Channels.resize(static_cast<std::size_t>(channels));
    Uint16 format = 0;
    // The device may run at another rate or channel count than requested. Chunks are converted to
    // the device's format on loading, so ClipDuration needs these actual values.
    Mix_QuerySpec(&audio->m_Frequency, &format, &audio->m_OutputChannels);
    audio->m_BytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    return audio;
}

Sdl2MixerAudio::~Sdl2MixerAudio()
{
    // Channels stop before their chunks are freed, and chunks are freed while the mixer is still
    // open; -1 addresses all channels.
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : m_Chunks)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* Sdl2MixerAudio::Load(const AudioClip& i_Clip)
{
    if (i_Clip.path.empty()) return nullptr;
    // The hit may be a stored nullptr from an earlier failure, so callers must test the result
    // either way.
    if (auto it = m_Chunks.find(i_Clip.path); it != m_Chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(ResolveAssetPath(i_Clip.path).string().c_str());
    if (!chunk) Log::Warning("audio clip " + i_Clip.path + " cannot be played: " + Mix_GetError());
    m_Chunks.emplace(i_Clip.path, chunk); // a failed clip is remembered, so it warns once
    return chunk;
}

// Entries in m_Channels are not cleared when a sound ends, so the recorded source alone proves
// nothing: the channel must also be playing, and playing the recorded chunk. The range check lets
// callers pass -1 for no channel.
bool Sdl2MixerAudio::Belongs(int i_Channel, AudioSourceId i_Source) const
{
    if (i_Channel < 0 || static_cast<std::size_t>(i_Channel) >= m_Channels.size()) return false;
    const ChannelUse& use = m_Channels[static_cast<std::size_t>(i_Channel)];
    return use.source == i_Source && Mix_Playing(i_Channel) && Mix_GetChunk(i_Channel) == use.chunk;
}

// Needs a valid channel index with its m_Channels entry filled in. A request at 0.5 on a source at
// 0.8 gives 0.4, and 0.4 * 128 + 0.5 = 51.7 is cut to 51. A source without stored settings counts
// as unmuted at volume 1.
void Sdl2MixerAudio::ApplyLevel(int i_Channel)
{
    const ChannelUse& use = m_Channels[static_cast<std::size_t>(i_Channel)];
    const auto it = m_Sources.find(use.source);
    const float source = it == m_Sources.end() ? 1.0f : (it->second.muted ? 0.0f : it->second.volume);
    const float level = std::clamp(use.requestVolume * source, 0.0f, 1.0f);
    Mix_Volume(i_Channel, static_cast<int>(level * MIX_MAX_VOLUME + 0.5f));
}

int Sdl2MixerAudio::Start(AudioSourceId i_Source, Mix_Chunk* i_Chunk, bool i_Loop, float i_RequestVolume, bool i_Own)
{
    // The channel is silenced before it starts, so the first samples never play at the old level.
    int channel = -1;
    for (std::size_t i = 0; i < m_Channels.size(); ++i)
        if (!Mix_Playing(static_cast<int>(i)))
        {
            channel = static_cast<int>(i);
            break;
        }
    if (channel < 0) return -1;
    // Written before ApplyLevel, which reads the source and request volume from this entry.
    m_Channels[static_cast<std::size_t>(channel)] = {i_Source, i_RequestVolume, i_Own, i_Chunk};
    ApplyLevel(channel);
    // The mixer's loop count is the number of repeats: -1 repeats endlessly, 0 plays once.
    return Mix_PlayChannel(channel, i_Chunk, i_Loop ? -1 : 0);
}

void Sdl2MixerAudio::PlayOneShot(AudioSourceId i_Source, const AudioClip& i_Clip, float i_Volume)
{
    // A one-shot creates no entry in m_Sources and its channel is not remembered there; Stop and
    // the level setters find it by scanning m_Channels.
    if (Mix_Chunk* chunk = Load(i_Clip)) Start(i_Source, chunk, false, std::clamp(i_Volume, 0.0f, 1.0f), false);
}

void Sdl2MixerAudio::Play(AudioSourceId i_Source, const AudioClip& i_Clip, bool i_Loop)
{
    SourceState& state = m_Sources[i_Source];
    // The own clip may have ended and its channel gone to a one-shot of the same source. Testing
    // `own` keeps that one-shot from being cut off.
    if (Belongs(state.clipChannel, i_Source) && m_Channels[static_cast<std::size_t>(state.clipChannel)].own)
        Mix_HaltChannel(state.clipChannel);
    // Reset before loading, so a clip that fails to load leaves no old channel behind.
    state.clipChannel = -1;
    if (Mix_Chunk* chunk = Load(i_Clip)) state.clipChannel = Start(i_Source, chunk, i_Loop, 1.0f, true);
}

void Sdl2MixerAudio::Stop(AudioSourceId i_Source)
{
    // This ends the source's one-shots as well as its own clip.
    for (std::size_t i = 0; i < m_Channels.size(); ++i)
        if (Belongs(static_cast<int>(i), i_Source)) Mix_HaltChannel(static_cast<int>(i));
    if (auto it = m_Sources.find(i_Source); it != m_Sources.end()) it->second.clipChannel = -1;
}

void Sdl2MixerAudio::SetMute(AudioSourceId i_Source, bool i_Mute)
{
    // Stored even when nothing sounds, so a mute set beforehand applies to later sounds. The
    // volume is kept apart and returns on unmuting.
    m_Sources[i_Source].muted = i_Mute;
    for (std::size_t i = 0; i < m_Channels.size(); ++i)
        if (Belongs(static_cast<int>(i), i_Source)) ApplyLevel(static_cast<int>(i));
}

void Sdl2MixerAudio::SetVolume(AudioSourceId i_Source, float i_Volume)
{
    m_Sources[i_Source].volume = std::clamp(i_Volume, 0.0f, 1.0f);
    for (std::size_t i = 0; i < m_Channels.size(); ++i)
        if (Belongs(static_cast<int>(i), i_Source)) ApplyLevel(static_cast<int>(i));
}

void Sdl2MixerAudio::Release(AudioSourceId i_Source)
{
    // Stop comes first because it clears the channel in the entry erased next. If the id is used
    // again, it starts at volume 1 and unmuted.
    Stop(i_Source);
    m_Sources.erase(i_Source);
}

bool Sdl2MixerAudio::IsPlaying(AudioSourceId i_Source) const
{
    const auto it = m_Sources.find(i_Source);
    return it != m_Sources.end() && Belongs(it->second.clipChannel, i_Source);
}

int Sdl2MixerAudio::SoundingChannels(AudioSourceId i_Source) const
{
    int n = 0;
    for (std::size_t i = 0; i < m_Channels.size(); ++i) n += Belongs(static_cast<int>(i), i_Source) ? 1 : 0;
    return n;
}

float Sdl2MixerAudio::ClipLevel(AudioSourceId i_Source) const
{
    if (!IsPlaying(i_Source)) return -1.0f;
    // Passing -1 reads the channel's volume without changing it; 64 of 128 returns 0.5.
    return static_cast<float>(Mix_Volume(m_Sources.at(i_Source).clipChannel, -1)) / MIX_MAX_VOLUME;
}

float Sdl2MixerAudio::ClipDuration(const AudioClip& i_Clip)
{
    const Mix_Chunk* chunk = Load(i_Clip);
    const int bytesPerSecond = m_Frequency * m_OutputChannels * m_BytesPerSample;
    // alen counts decoded bytes. At 44100 Hz, 2 channels and 2 bytes per sample, a second takes
    // 176400 bytes, so 88200 bytes last 0.5 s.
    return chunk && bytesPerSecond > 0 ? static_cast<float>(chunk->alen) / static_cast<float>(bytesPerSecond) : 0.0f;
}

} // namespace engine
