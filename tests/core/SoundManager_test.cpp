/*
 * Runs the sound manager against a test audio service and checks both sides of each call: what is
 * stored and what the service was asked to do. The fixture builds the manager with its sources,
 * and the tests then switch mutes, play clips and read back the recorded requests. Switches travel
 * from the manager to the key-value store and to the sources' mute flags. A test that needs stored
 * values must write them before calling Make, because they are applied during start-up.
 */
#include "core/GameEvents.h"
#include "core/SoundManager.h"
#include "core/StorageManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/storage/KeyValueStore.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace
{
using engine::AudioRequestKind;
using engine::AudioSource;
using TavrinSDKSlim::StorageManager;
using TavrinSDKSlim::SoundManagerV1::SoundManager;

const engine::AudioClip k_Click{"audio/click.wav", 0.1f};
const engine::AudioClip k_Punch{"audio/punch.wav", 0.3f};
const engine::AudioClip k_Theme{"audio/theme.ogg", 60.0f};

class SoundTest : public ::testing::Test
{
  protected:
    /// A sound manager with the sources a scene gives it (none where a flag is false).
    SoundManager& Make(bool i_WithUISource = true)
    {
        // The object stays under construction until its sources and click clip are assigned, so
        // start-up finds them in place.
        engine::GameObject& root = t.Scene().CreateUnderConstruction("SoundManager");
        SoundManager& sound = root.AddComponent<SoundManager>();
        auto source = [&](const char* i_Name)
        {
            AudioSource& s = t.Scene().CreateObject(i_Name, &root).AddComponent<AudioSource>();
            // Without this a source could start by itself and add requests that the manager never
            // made.
            s.playOnAwake = false;
            return &s;
        };
        music = source("Music");
        music->loop = true;
        game = source("SFX Game");
        // A null source stands for a scene that has no interface source.
        ui = i_WithUISource ? source("SFX UI") : nullptr;
        sound.MusicSource = music;
        sound.SFXGameAudioSource = game;
        sound.SFXUIAudioSource = ui;
        sound.UIClickSFX = k_Click;
        t.Scene().FinishConstruction(root);
        return sound;
    }
    struct Muted
    {
        bool music, game, ui;
        friend bool operator==(const Muted&, const Muted&) = default;
    };
    /// The mute flags as the audio service holds them.
    Muted ServiceMutes() const
    {
        // Looks the source up in the service by its id instead of trusting the component's own
        // flag. A source that is null counts as not muted.
        auto muted = [&](AudioSource* s) { return s && t.audio.Source(s->Id())->muted; };
        return {muted(music), muted(game), muted(ui)};
    }

    test::TestEngine t;
    // Plain pointers to components that live in the scene of `t`. They stay null until Make is
    // called.
    AudioSource* music = nullptr;
    AudioSource* game = nullptr;
    AudioSource* ui = nullptr;
};

TEST_F(SoundTest, StartUpAppliesTheStoredSwitches)
{
    t.engine.Store().SetInt("IsMusicMuted", 1);
    t.engine.Store().SetInt("IsSFXMuted", 1);
    Make();
    EXPECT_EQ(ServiceMutes(), (Muted{true, true, true}));
}

TEST_F(SoundTest, MuteSwitchesAreStoredAndApplied)
{
    SoundManager& sound = Make();
    EXPECT_EQ(ServiceMutes(), (Muted{false, false, false}));

    sound.SetMusicMute(true);
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(t.engine.Store().GetInt("IsMusicMuted", -1), 1);
    EXPECT_TRUE(sound.IsMusicMuted());
    EXPECT_EQ(ServiceMutes(), (Muted{true, false, false}));

    // One effects switch drives both the game and the interface source, while the music keeps the
    // mute it got above.
    sound.ToggleSFXMute();
    EXPECT_EQ(t.engine.Store().GetInt("IsSFXMuted", -1), 1);
    EXPECT_EQ(ServiceMutes(), (Muted{true, true, true}));

    sound.ToggleMusicMute();
    sound.SetSFXMute(false);
    EXPECT_EQ(t.engine.Store().GetInt("IsMusicMuted", -1), 0);
    EXPECT_FALSE(StorageManager::Instance().IsSFXMuted());
    EXPECT_EQ(ServiceMutes(), (Muted{false, false, false}));
}

TEST_F(SoundTest, EffectsAreMutedOnlyThroughTheInterfaceSource)
{
    SoundManager& sound = Make(/*i_WithUISource=*/false);
    sound.SetSFXMute(true);
    EXPECT_TRUE(sound.IsSFXMuted());
    // The switch is stored as on, yet the game source stays audible, because without an interface
    // source no mute is applied.
    EXPECT_FALSE(game->Mute());
    EXPECT_EQ(ServiceMutes(), (Muted{false, false, false}));
    sound.PlayUIClickSound(); // no interface source: nothing to play on
    EXPECT_TRUE(t.audio.RequestsOf(AudioRequestKind::PlayOneShot).empty());
}

TEST_F(SoundTest, PlayOperationsReachTheirSources)
{
    SoundManager& sound = Make();
    sound.SetSFXMute(true);

    sound.PlaySFX(k_Punch, 0.0f);
    // A volume of zero or below must produce no request at all, not a silent one.
    sound.PlaySFX(k_Punch, -1.0f);
    EXPECT_TRUE(t.audio.RequestsOf(AudioRequestKind::PlayOneShot).empty());

    sound.PlaySFX(k_Punch, 0.5f);
    sound.PlayUIClickSound();
    const auto shots = t.audio.RequestsOf(AudioRequestKind::PlayOneShot);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].source, game->Id());
    EXPECT_EQ(shots[0].clip, k_Punch.path);
    EXPECT_FLOAT_EQ(shots[0].volume, 0.5f);
    EXPECT_TRUE(shots[0].muted); // played, but silenced by the switch
    EXPECT_EQ(shots[1].source, ui->Id());
    EXPECT_EQ(shots[1].clip, k_Click.path);

    sound.PlayMusic(k_Theme);
    EXPECT_EQ(music->clip, k_Theme);
    // Filtered by source, so the two one-shots above cannot affect the count.
    const auto plays = t.audio.RequestsOf(AudioRequestKind::Play, music->Id());
    ASSERT_EQ(plays.size(), 1u);
    // The loop flag comes from the source as Make set it up, and muting the effects leaves the
    // music audible.
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FALSE(plays[0].muted);
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(SoundTest, ListensToGameResetsOnlyWhileEnabled)
{
    SoundManager& sound = Make();
    // The event is static and outlives a single manager, so a disabled manager has to take itself
    // off the list.
    auto& reset = TavrinSDKSlim::GameManagerV1::GameEvents::OnGameReset;
    EXPECT_TRUE(reset.Contains(&sound));
    sound.SetEnabled(false);
    EXPECT_FALSE(reset.Contains(&sound));
    sound.SetEnabled(true);
    EXPECT_TRUE(reset.Contains(&sound));
}

} // namespace
