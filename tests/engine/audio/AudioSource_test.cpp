/*
 * These tests drive an AudioSource component against a recording audio service that keeps a state
 * per source id and a list of requests. MakeSource builds the speaker, each test then plays,
 * stops, disables or destroys it, and the checks read either the component or the state the
 * service recorded. Sound never has to be heard: the clock is ticked by hand, so the ends of clips
 * are exact.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioService.h"
#include "engine/platform/Services.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace
{
using engine::AudioRequestKind;
using engine::AudioSource;

const engine::AudioClip k_Hit{"audio/hit.wav", 0.5f};

// The object stays under construction while its fields are set, so the enable hook run by
// FinishConstruction already sees the clip, volume and mute. With an object that was active from
// the start, the source would wake before playOnAwake was assigned.
AudioSource& MakeSource(test::TestEngine& t, bool i_PlayOnAwake, bool i_Loop = false)
{
    engine::GameObject& object = t.Scene().CreateUnderConstruction("Speaker");
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = k_Hit;
    source.playOnAwake = i_PlayOnAwake;
    source.loop = i_Loop;
    source.SetVolume(0.25f);
    source.SetMute(true);
    t.Scene().FinishConstruction(object);
    return source;
}

TEST(AudioSource, EnablingPushesTheSettingsAndPlaysOnAwake)
{
    test::TestEngine t;
    AudioSource& source = MakeSource(t, true);
    const engine::AudioSourceState* state = t.audio.Source(source.Id());
    ASSERT_NE(state, nullptr);
    EXPECT_FLOAT_EQ(state->volume, 0.25f);
    EXPECT_TRUE(state->muted);
    EXPECT_TRUE(state->playing);
    EXPECT_EQ(state->clip, k_Hit);

    // A service installed later hears the same settings at the next enable.
    engine::NullAudioService later;
    // Declared after the service it installs, so it is destroyed first and the service outlives
    // its installation.
    engine::ScopedService scoped(later);
    source.GetGameObject().SetActive(false);
    source.GetGameObject().SetActive(true);
    ASSERT_NE(later.Source(source.Id()), nullptr);
    EXPECT_TRUE(later.Source(source.Id())->muted);
    EXPECT_FLOAT_EQ(later.Source(source.Id())->volume, 0.25f);
}

TEST(AudioSource, DisabledSourcesPlayNothingAndDisablingStops)
{
    test::TestEngine t;
    AudioSource& source = MakeSource(t, false, /*i_Loop=*/true);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(t.audio.Source(source.Id())->playing);

    // Clearing the log first drops the request made by the earlier Play, so an empty list proves
    // that the disabled source sent nothing.
    t.audio.ClearRequests();
    source.Play();
    source.PlayOneShot(k_Hit);
    EXPECT_TRUE(t.audio.RequestsOf(AudioRequestKind::Play).empty());
    EXPECT_TRUE(t.audio.RequestsOf(AudioRequestKind::PlayOneShot).empty());

    // The id is copied because the source no longer exists after DestroyImmediate.
    const engine::AudioSourceId id = source.Id();
    t.Scene().DestroyImmediate(source.GetGameObject());
    EXPECT_EQ(t.audio.Source(id), nullptr);
}

TEST(AudioSource, AClipThatDoesNotLoopEndsAfterItsDurationInRealTime)
{
    test::TestEngine t;
    AudioSource& source = MakeSource(t, false);
    // With the time scale at zero the clip can only end by real time: 0.49 s is short of its 0.5
    // s, and 0.02 s more makes 0.51 s.
    t.Clock().SetTimeScale(0.0f);
    source.Play();
    t.engine.TickFor(0.49, 0.01);
    EXPECT_TRUE(source.IsPlaying());
    t.engine.TickFor(0.02, 0.01);
    EXPECT_FALSE(source.IsPlaying());

    source.clip.duration = 0.0f; // unknown length: runs until stopped
    source.Play();
    t.engine.TickFor(5.0, 0.1);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

} // namespace
