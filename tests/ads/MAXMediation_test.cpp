// The MAX adapter over the simulated ad network: callbacks from the network's thread reach the game on
// its own thread, the capped back-off, the rewarded video's close path, one reward per showing, the game
// held still while an ad plays, placements, consent and refused keys.

#include "core/GameConfig.h"
#include "engine/audio/AudioSource.h"
#include "support/AdsScene.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using TavrinSDKSlim::StandIns::AdNetworkSettings;
using test::AdsScene;

// Drives the MAX adapter from the ads manager down to a simulated network and checks both ends:
// the calls the network recorded and the callbacks the game heard. A scene is built, its settings
// and remote values are adjusted, and StartAndLoad then brings up the adapter and the first video,
// so those changes have to come before it. Time moves only through Run and Tick, which lets a test
// stop between a dismissal and its delayed close. Several tests touch listeners, hooks or
// instances that outlive a scene and put them back at the end.
TEST(MAXMediation, InitialisesThroughTheNetworkAndLoadsTheFirstVideo)
{
    AdsScene s;
    s.StartAndLoad();
    EXPECT_TRUE(s.ads->IsInit());
    EXPECT_TRUE(s.max->IsInit());
    EXPECT_EQ(s.Network().SdkKey(), std::string(86, 'k'));
    EXPECT_TRUE(s.Network().HasUserConsent());
    EXPECT_EQ(s.Calls("LoadRewardedAd").size(), 1u);
    EXPECT_TRUE(s.ads->IsRewardVideoLoaded());
}

TEST(MAXMediation, FailedLoadsBackOffTwoFourEightSixteenSixteenAndALoadResetsIt)
{
    // With no fill and no latency, a load fails almost as soon as it is asked for, so the time
    // between attempts is practically the back-off alone.
    AdNetworkSettings settings = test::QuickNetwork();
    settings.fillRate = 0.0f;
    settings.loadLatencySeconds = 0.0f;
    AdsScene s(AdsScene::eNetwork::Max, settings);
    s.RemoteSettingsArrive();
    TavrinSDKSlim::MAXRewardVideo& video = *s.max->m_MAXRewardVideo;
    // Every failed load in a row, with the back-off it scheduled.
    std::vector<double> delays;
    // The fifth failure comes after 2 + 4 + 8 + 16 = 30 seconds of waiting. The limit of 5000
    // steps of 0.02 s allows 100 seconds, so a back-off that stalls ends the loop instead of
    // hanging the test.
    for (int step = 0; step < 5000 && delays.size() < 5; ++step)
    {
        // RetryAttempt stays the same over many ticks, so comparing it with the number already
        // recorded takes one delay per attempt.
        if (video.RetryAttempt() > static_cast<int>(delays.size())) delays.push_back(video.RetryDelay());
        s.t.Tick(0.02);
    }
    EXPECT_EQ(delays, (std::vector<double>{2, 4, 8, 16, 16}));
    AdNetworkSettings filling = settings;
    filling.fillRate = 1.0f;
    s.Network().Configure(filling);
    // The last recorded back-off of 16 seconds is still running when the fill rate changes, so 17
    // seconds are needed to reach the next attempt.
    s.Run(17.0);
    EXPECT_EQ(video.RetryAttempt(), 0);
    EXPECT_TRUE(video.IsRewardVideoAvailable());
    // The video already loaded can still be shown. Its follow-up load meets the empty network
    // again, and a delay of 2 rather than 16 proves that the successful load restarted the
    // sequence.
    s.Network().Configure(settings);
    video.ShowRewardVideo(TavrinSDKSlim::RewardVideoEventsGlobal, false); // shown: the next load fails
    s.Run(3.0);
    EXPECT_EQ(video.RetryDelay(), 2.0);
}

struct Heard
{
    int success = 0;
    std::vector<bool> closes;
    int fails = 0;
};

/// A rewarded video through the ads manager, recording what its callbacks hear.
void Watch(AdsScene& io_Scene, Heard& o_Heard)
{
    // The lambdas hold o_Heard by reference, so it has to stay alive until the showing has ended.
    const auto result = io_Scene.ads->ShowRewardVideo([&](const std::string&) { ++o_Heard.success; }, "Revive", {},
                                                      [&](const std::string&, bool v) { o_Heard.closes.push_back(v); },
                                                      [&](const std::string&, const TavrinSDKSlim::IAdNetworkError&) {
                                                          ++o_Heard.fails;
                                                      });
    // A fatal assertion in a helper leaves only the helper; the calling test carries on and fails
    // at its own expectations.
    ASSERT_EQ(result, TavrinSDKSlim::eRewardVideoCallResult::Success);
}

TEST(MAXMediation, TheCloseCarriesWhetherARewardCameAndWaitsTheShortRealTimeDelay)
{
    for (const float rewardRate : {1.0f, 0.0f})
    {
        SCOPED_TRACE(rewardRate);
        AdNetworkSettings settings = test::QuickNetwork();
        settings.rewardRate = rewardRate;
        AdsScene s(AdsScene::eNetwork::Max, settings);
        s.StartAndLoad();
        Heard heard;
        Watch(s, heard);
        // Frame by frame until the dismissal has reached the game (the next load is its first step).
        const std::size_t loads = s.Calls("LoadRewardedAd").size();
        // Steps of 0.01 s are finer than the close delay, so the loop stops after the dismissal
        // but before the close. A larger step could jump over both and make the emptiness check
        // below fail.
        for (int step = 0; step < 1000 && s.Calls("LoadRewardedAd").size() == loads; ++step) s.t.Tick(0.01);
        EXPECT_TRUE(heard.closes.empty()) << "the close waits for a late reward";
        s.Run(0.1);
        EXPECT_EQ(heard.closes, (std::vector<bool>{rewardRate > 0.0f}));
        EXPECT_EQ(heard.success, rewardRate > 0.0f ? 1 : 0);
        EXPECT_FALSE(s.max->m_MAXRewardVideo->IsRVSuccess()) << "cleared for the next showing";
        // A video closed without a reward is not counted as watched.
        EXPECT_EQ(s.Storage().TotalVideosWatched(), rewardRate > 0.0f ? 1 : 0);
    }
}

TEST(MAXMediation, ARewardLandsOnceWhenTheNetworkRepeatsOrReordersItsCallbacks)
{
    struct Case
    {
        const char* name;
        bool repeat, rewardAfterHidden;
    };
    // The reward after the dismissal is why the close is delayed: it arrives within that wait, so
    // the close still reports true. With repeats added, a second reward must neither call success
    // again nor raise the watched total to 2.
    for (const Case& c : {Case{"repeated", true, false}, Case{"reward after the dismissal", false, true},
                          Case{"both", true, true}})
    {
        SCOPED_TRACE(c.name);
        AdNetworkSettings settings = test::QuickNetwork();
        settings.repeatCallbacks = c.repeat;
        settings.rewardAfterHidden = c.rewardAfterHidden;
        AdsScene s(AdsScene::eNetwork::Max, settings);
        s.StartAndLoad();
        Heard heard;
        Watch(s, heard);
        s.Run(4.0);
        EXPECT_EQ(heard.success, 1);
        EXPECT_EQ(heard.closes, (std::vector<bool>{true}));
        EXPECT_EQ(s.Storage().TotalVideosWatched(), 1);
    }
}

TEST(MAXMediation, TheGameIsHeldStillWhileAnAdPlaysAndGivenBackHoweverItEnds)
{
    enum class eEnd
    {
        Closes,
        DummyFails,
        InterstitialCloses
    };
    for (const eEnd end : {eEnd::Closes, eEnd::DummyFails, eEnd::InterstitialCloses})
    {
        SCOPED_TRACE(static_cast<int>(end));
        AdsScene s;
        s.Remote().IsInterstitialEnabled.SetValue(true);
        s.StartAndLoad();
        auto& music = s.t.Scene().CreateObject("Music").AddComponent<engine::AudioSource>();
        music.clip.path = "audio/MusicLoop.wav";
        music.loop = true;
        music.Play();
        ASSERT_TRUE(music.IsPlaying());
        // A scale other than 1 is chosen so that restoring the earlier value can be told apart
        // from simply setting 1 at the end.
        s.t.Clock().SetTimeScale(0.5f);
        auto& video = *s.max->m_MAXRewardVideo;
        if (end == eEnd::Closes) s.ads->ShowRewardVideo({}, "None", {}, {}, {});
        else if (end == eEnd::DummyFails) video.ShowRewardVideo(TavrinSDKSlim::RewardVideoEventsGlobal, true);
        else s.ads->ShowInterstitial({}, "None", {}, {}, {});
        // Run keeps advancing although the ad has set the time scale to 0, so the ad itself does
        // not depend on game time.
        s.Run(0.2);
        EXPECT_TRUE(music.Mute());
        EXPECT_EQ(s.t.Clock().TimeScale(), 0.0f);
        if (end == eEnd::DummyFails) video.SimulateFailedRewardVideoLoad();
        s.Run(3.0);
        EXPECT_FALSE(music.Mute());
        EXPECT_EQ(s.t.Clock().TimeScale(), 0.5f);
    }
}

TEST(MAXMediation, NonePlacementsAreShownAsTheAdapterSays)
{
    AdsScene s;
    s.Remote().IsInterstitialEnabled.SetValue(true);
    s.Remote().IsBannerEnabled.SetValue(true);
    s.StartAndLoad(); // DelayedStart shows the banner and loads an interstitial
    // The placement "None" is treated differently by each format: the interstitial and the banner
    // replace it with their own default name, while the rewarded video passes it on unchanged.
    s.ads->ShowInterstitial({}, "None", {}, {}, {});
    s.Run(2.0);
    s.ads->ShowRewardVideo({}, "None", {}, {}, {});
    s.Run(3.0);
    // The sizes are asserted fatally because the next line indexes the first element, which would
    // be undefined on an empty list.
    ASSERT_EQ(s.Calls("ShowInterstitial").size(), 1u);
    EXPECT_EQ(s.Calls("ShowInterstitial")[0].placement, "interstitial_android");
    ASSERT_EQ(s.Calls("ShowRewardedAd").size(), 1u);
    EXPECT_EQ(s.Calls("ShowRewardedAd")[0].placement, "None");
    ASSERT_EQ(s.Calls("SetBannerPlacement").size(), 1u);
    EXPECT_EQ(s.Calls("SetBannerPlacement")[0].placement, "banner_android");
    EXPECT_EQ(s.Storage().TotalInterstitialsWatched(), 1);
}

TEST(MAXMediation, TheBannerIsCreatedOnceAndAgainAfterItWasDestroyed)
{
    AdsScene s;
    s.Remote().IsBannerEnabled.SetValue(true);
    // Otherwise the delayed start would show a banner of its own and add to the CreateBanner calls
    // counted here.
    s.ads->AutoShowBanner = false;
    s.StartAndLoad();
    std::vector<std::string> heard;
    auto show = [&](const char* i_Placement) {
        s.ads->ShowBanner([&](const std::string& p) { heard.push_back("shown " + p); }, i_Placement,
                          [&](const std::string& p) { heard.push_back("hidden " + p); }, {},
                          [&](const std::string& p) { heard.push_back("destroyed " + p); });
    };
    show("Menu");
    // With a banner already up, "None" keeps the current placement, so "shown Menu" is heard a
    // second time.
    show("None");
    EXPECT_EQ(s.Calls("CreateBanner").size(), 1u);
    s.ads->DestroyBanner();
    show("Game");
    ASSERT_EQ(s.Calls("CreateBanner").size(), 2u);
    EXPECT_EQ(s.Calls("SetBannerPlacement").back().placement, "Game");
    // Two shows registered callbacks before the destroy, yet each later event is heard once, so a
    // new show replaces the earlier callbacks. Destroying reports destroyed first and hidden
    // second.
    EXPECT_EQ(heard, (std::vector<std::string>{"shown Menu", "shown Menu", "destroyed Menu", "hidden Menu", "shown Game"}));
}

TEST(MAXMediation, ADummyInterstitialOnlyOpens)
{
    AdsScene s;
    s.StartAndLoad();
    std::vector<std::string> heard;
    TavrinSDKSlim::InterstitialEvents record;
    // The address of the list serves as the listener's key. These listeners sit on a local record,
    // so they disappear with it and need no removal.
    record.OpenEvent.Add(&heard, [&](const std::string&) { heard.push_back("open"); });
    record.ShownEvent.Add(&heard, [&](const std::string&) { heard.push_back("shown"); });
    record.CloseEvent.Add(&heard, [&](const std::string&) { heard.push_back("close"); });
    s.max->ShowInterstitial(record, true);
    s.Run(3.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"open"}));
    EXPECT_TRUE(s.Calls("ShowInterstitial").empty()) << "the network is not asked";
}

TEST(MAXMediation, TheConsentScreenOpensBeforeTheAdComponentsStartWhenConsentMayApply)
{
    struct Case
    {
        MaxSdk::ConsentDialogState state;
        bool required, given, opens;
    };
    using eState = MaxSdk::ConsentDialogState;
    // The screen opens when consent is required, has not been given, and the network says it
    // applies or does not know. The last three cases each break one of these conditions.
    const Case cases[] = {{eState::Applies, true, false, true},       {eState::Unknown, true, false, true},
                          {eState::DoesNotApply, true, false, false}, {eState::Applies, true, true, false},
                          {eState::Applies, false, false, false}};
    // The hook is static and the lambda set below refers to variables of one loop pass, so the
    // earlier value has to return before the test ends.
    const auto previous = TavrinSDKSlim::MAXMediation::OpenConsentScreen;
    for (const Case& c : cases)
    {
        AdNetworkSettings settings = test::QuickNetwork();
        settings.consentDialogState = c.state;
        AdsScene s(AdsScene::eNetwork::Max, settings);
        // The configuration is changed on a copy and installed as the instance before start-up,
        // when the adapter decides about the screen. Setting the instance to null afterwards drops
        // that copy.
        GameConfig config = GameConfig::Get();
        config.Menus.GDPR.IsGDPRRequired = c.required;
        GameConfig::SetInstance(std::make_shared<GameConfig>(config));
        s.Storage().SetIsGDPRConsentGiven(c.given);
        int opened = 0;
        // The impossible start value makes sure that the 0 checked later was written by the hook.
        std::size_t loadsWhenOpened = 99;
        TavrinSDKSlim::MAXMediation::OpenConsentScreen = [&] {
            ++opened;
            loadsWhenOpened = s.Calls("LoadRewardedAd").size();
        };
        s.StartAndLoad();
        EXPECT_EQ(opened, c.opens ? 1 : 0);
        if (c.opens)
        {
            EXPECT_EQ(loadsWhenOpened, 0u) << "before the components start";
        }
        EXPECT_TRUE(s.ads->IsInit());
        GameConfig::SetInstance(nullptr);
    }
    TavrinSDKSlim::MAXMediation::OpenConsentScreen = previous;
}

TEST(MAXMediation, KeysOfTheWrongFormKeepAdsOffAndTheGameGoesOn)
{
    const auto set = [](TavrinSDKSlim::AdsMediationEditor& a, int i_Which) {
        if (i_Which == 0) a.MAXSDKKey = "short";
        if (i_Which == 1) a.MAXRewardVideoAdUnitIdIOS = "[Please Set]";
        if (i_Which == 2) a.MAXBannerAdUnitIdIOS = "00000000000000zz";
    };
    for (int which = 0; which < 3; ++which)
    {
        AdsScene s;
        auto settings = test::ValidAdSettings();
        set(settings->AdsMediation, which);
        // The altered settings have to be in place before StartAndLoad, because the keys are
        // judged during start-up.
        TavrinSDKSlim::GameSettings::SetInstance(settings);
        testing::internal::CaptureStderr();
        s.StartAndLoad();
        s.RemoteSettingsArrive();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("ads are off"), std::string::npos) << err;
        // Lines are counted over the whole captured output, so any other message on stderr during
        // start-up would fail this as well.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "reported once: " << err;
        EXPECT_EQ(err.find(std::string(86, 'k')), std::string::npos) << "the key is never printed";
        EXPECT_FALSE(s.max->AreKeysValid());
        EXPECT_TRUE(s.Network().Calls().empty());
        // Callers get an ordinary result code for the refused set-up, not an exception.
        EXPECT_EQ(s.ads->ShowRewardVideo({}, {}, "None"), TavrinSDKSlim::eRewardVideoCallResult::AdsMediationNotInitialized);
    }
}

TEST(MAXMediation, EverySdkCallbackRunsOnTheGameThread)
{
    AdsScene s;
    s.Remote().IsInterstitialEnabled.SetValue(true);
    const auto game = std::this_thread::get_id();
    std::vector<std::thread::id> seen;
    // The trailing parameter pack lets one lambda listen to events with different signatures, such
    // as the rewarded close with its extra bool.
    auto note = [&](const std::string&, auto&&...) { seen.push_back(std::this_thread::get_id()); };
    TavrinSDKSlim::RewardVideoEventsGlobal.OpenEvent.Add(&seen, note);
    TavrinSDKSlim::RewardVideoEventsGlobal.CloseEvent.Add(&seen, note);
    TavrinSDKSlim::InterstitialEventsGlobal.ShownEvent.Add(&seen, note);
    TavrinSDKSlim::InterstitialEventsGlobal.CloseEvent.Add(&seen, note);
    std::thread::id networkThread;
    // This listener sits directly on the SDK's event, ahead of the hand-over to the game, so it
    // sees the delivering thread.
    MaxSdkCallbacks::OnRewardedAdDisplayedEvent.Add(&seen, [&](const std::string&) {
        networkThread = std::this_thread::get_id();
    });
    s.StartAndLoad();
    s.ads->ShowRewardVideo({}, "None", {}, {}, {});
    s.Run(3.0);
    s.ads->ShowInterstitial({}, "None", {}, {}, {});
    s.Run(2.0);
    EXPECT_NE(networkThread, game) << "the network delivers on a thread of its own";
    // One open and one close from the video, one shown and one close from the interstitial make
    // four.
    ASSERT_EQ(seen.size(), 4u);
    for (const auto& id : seen) EXPECT_EQ(id, game);
    // The global events outlive this test, and their listeners refer to its local vector.
    TavrinSDKSlim::RewardVideoEventsGlobal.OpenEvent.Remove(&seen);
    TavrinSDKSlim::RewardVideoEventsGlobal.CloseEvent.Remove(&seen);
    TavrinSDKSlim::InterstitialEventsGlobal.ShownEvent.Remove(&seen);
    TavrinSDKSlim::InterstitialEventsGlobal.CloseEvent.Remove(&seen);
}

} // namespace
