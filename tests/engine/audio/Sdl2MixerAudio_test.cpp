// The SDL2_mixer audio service on SDL's dummy audio driver, which plays to nowhere at real speed, and
// the shipped sounds it plays.

#include "engine/audio/Sdl2MixerAudio.h"

#include "engine/assets/JsonAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Services.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace
{

using engine::AudioClip;

const AudioClip k_Music{"audio/MusicLoop.wav", 7.68f};
const AudioClip k_Click{"audio/UIClick.wav", 0.05f};

// Each test gets its own mixer, so loaded clips, volumes and channels do not carry over from one
// test to the next.
struct Mixer : ::testing::Test
{
    // SDL picks its driver when audio is initialised, so the environment variable has to be set
    // before Open. A failed ASSERT here keeps the test body from running, so no test dereferences
    // a null service.
    void SetUp() override
    {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        audio = engine::Sdl2MixerAudio::Open({}, &error);
        ASSERT_TRUE(audio) << error;
    }
    std::unique_ptr<engine::Sdl2MixerAudio> audio;
};

TEST_F(Mixer, ShippedSoundsLoadWithTheirDurationsAndStaySmall)
{
    struct Sound
    {
        const char* path;
        float seconds;
    };
    const Sound sounds[] = {{"audio/UIClick.wav", 0.05f},        {"audio/Kick.wav", 0.22f},
                            {"audio/Push.wav", 0.3f},            {"audio/Collect.wav", 0.18f},
                            {"audio/BodyBreak.wav", 0.45f},      {"audio/LevelCompleted.wav", 0.9f},
                            {"audio/LevelFailed.wav", 0.9f},     {"audio/MusicLoop.wav", 7.68f}};
    std::uintmax_t bytes = 0;
    for (const Sound& s : sounds)
    {
        // The clip is passed with a duration of zero, so the length compared here has to come from
        // the file and not from the caller.
        EXPECT_NEAR(audio->ClipDuration({s.path, 0.0f}), s.seconds, 0.005f) << s.path;
        bytes += std::filesystem::file_size(engine::ResolveAssetPath(s.path));
    }
    EXPECT_LT(bytes, 1u << 20) << "the shipped sounds stay under a megabyte";
    // Asking for a duration is enough to load a clip, and each distinct path counts once.
    EXPECT_EQ(audio->LoadedClipCount(), std::size(sounds));
}

TEST_F(Mixer, SourceVolumeAndMuteSetTheLevelOfEverythingTheSourcePlays)
{
    const engine::AudioSourceId music = 7;
    audio->Play(music, k_Music, true);
    ASSERT_TRUE(audio->IsPlaying(music));
    EXPECT_FLOAT_EQ(audio->ClipLevel(music), 1.0f);

    audio->SetVolume(music, 0.5f);
    // Volume is compared with a tolerance of 0.01 because the level read back need not be exactly
    // the fraction that was set; full level and silence are compared as exact floats.
    EXPECT_NEAR(audio->ClipLevel(music), 0.5f, 0.01f);
    audio->SetMute(music, true);
    EXPECT_TRUE(audio->IsPlaying(music)) << "a muted source goes on playing";
    EXPECT_FLOAT_EQ(audio->ClipLevel(music), 0.0f);
    audio->SetMute(music, false);
    // Unmuting brings back 0.5 without another SetVolume, so mute must not overwrite the stored
    // volume.
    EXPECT_NEAR(audio->ClipLevel(music), 0.5f, 0.01f);

    audio->PlayOneShot(music, k_Click, 0.5f);
    EXPECT_EQ(audio->SoundingChannels(music), 2) << "one-shots mix over the source's own clip";
    audio->Play(music, k_Music, true);
    // The count tells the cases apart: 3 would mean the old music went on under the new, and 1
    // that the click was cut off.
    EXPECT_EQ(audio->SoundingChannels(music), 2) << "Play replaces the clip, not the one-shots";

    audio->Stop(music);
    EXPECT_FALSE(audio->IsPlaying(music));
    EXPECT_EQ(audio->SoundingChannels(music), 0);
    // A level of -1 means that the source has no clip playing, which keeps it distinct from the 0
    // of a muted clip.
    EXPECT_FLOAT_EQ(audio->ClipLevel(music), -1.0f);

    // Another source's settings are its own.
    audio->SetVolume(1, 0.2f);
    audio->Play(2, k_Music, true);
    EXPECT_FLOAT_EQ(audio->ClipLevel(2), 1.0f);
}

TEST_F(Mixer, OneShotsEndOnTheirOwnAndMissingClipsPlayNothing)
{
    audio->PlayOneShot(3, k_Click, 1.0f);
    EXPECT_EQ(audio->SoundingChannels(3), 1);
    // 50 ms of sound; the dummy device consumes it in real time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // The deadline bounds the wait, so a channel that never ends fails the check below instead of
    // hanging the run.
    while (audio->SoundingChannels(3) > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(audio->SoundingChannels(3), 0);

    const std::size_t loaded = audio->LoadedClipCount();
    audio->Play(4, {"audio/NoSuchSound.wav", 1.0f}, false);
    audio->PlayOneShot(4, {"audio/NoSuchSound.wav", 1.0f}, 1.0f);
    EXPECT_FALSE(audio->IsPlaying(4));
    EXPECT_EQ(audio->SoundingChannels(4), 0);
    // Both calls name the same missing file, yet the count grows by one: the failed load is
    // remembered and counted like a clip.
    EXPECT_EQ(audio->LoadedClipCount(), loaded + 1) << "a missing file is tried once";
}

TEST_F(Mixer, AudioSourceComponentsDriveIt)
{
    test::TestEngine t;
    // Installed after the TestEngine is built, so the component's calls reach this mixer instead
    // of the engine's own audio service.
    engine::ScopedService<engine::AudioService> installed(*audio);
    engine::GameObject& o = t.Scene().CreateObject("Music");
    // Deactivated before the component is added, because adding to an active object wakes it at
    // once, before the clip and volume are set.
    o.SetActive(false);
    auto& source = o.AddComponent<engine::AudioSource>();
    source.clip = k_Music;
    source.loop = true;
    source.SetVolume(0.6f);
    o.SetActive(true); // enabled: pushes its settings, then plays on awake
    EXPECT_TRUE(audio->IsPlaying(source.Id()));
    EXPECT_NEAR(audio->ClipLevel(source.Id()), 0.6f, 0.01f);
    source.SetMute(true);
    EXPECT_FLOAT_EQ(audio->ClipLevel(source.Id()), 0.0f);
    o.SetActive(false);
    EXPECT_FALSE(audio->IsPlaying(source.Id())) << "disabling a source stops it";
}

} // namespace
