// The ads manager over a scripted network: the gates and their result codes, mediation start-up,
// per-request records and the level hooks that feed pacing.

#include "core/GameConfig.h"
#include "core/config/DebugConfig.h"
#include "support/AdsScene.h"

#include <gtest/gtest.h>

namespace
{
using TavrinSDKSlim::eRewardVideoCallResult;
using test::AdsScene;

// One row of the gate table: the state of the four gates and the answer a request must get. Each
// refusing row closes exactly one gate, so its result code can be traced to that gate alone.
struct GateCase
{
    const char* name;
    bool init, adsEnabled, rewardEnabled, loaded;
    eRewardVideoCallResult expected;
};

TEST(AdsManagerGates, RewardVideoRequestsAnswerWithTheFirstGateThatStopsThem)
{
    const GateCase cases[] = {
        {"before initialisation", false, true, true, true, eRewardVideoCallResult::AdsMediationNotInitialized},
        {"ads off remotely", true, false, true, true, eRewardVideoCallResult::AdsMediationIsDisabledByRemoteSettings},
        {"videos off remotely", true, true, false, true, eRewardVideoCallResult::RewardVideoIsDisabledByRemoteSettings},
        {"nothing loaded", true, true, true, false, eRewardVideoCallResult::RewardVideoIsNotAvailable},
        {"all open", true, true, true, true, eRewardVideoCallResult::Success},
    };
    for (const GateCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new scene for each row keeps start-up state and recorded shows from carrying over.
        AdsScene s(AdsScene::eNetwork::Fake);
        // Skipping start-up leaves the other gates open, so the first row can only be refused for
        // the missing initialisation.
        if (c.init) s.StartAndLoad();
        s.Remote().IsAdsEnabled.SetValue(c.adsEnabled);
        s.Remote().IsRewardVideosEnabled.SetValue(c.rewardEnabled);
        // Set after start-up, so the row's value holds whatever loading did to the flag.
        s.fake->rewardVideoAvailable = c.loaded;
        int closes = 0;
        // Both callbacks raise the same counter, so the zero expected below shows that neither
        // runs during the call, whether it is accepted or refused.
        const auto result = s.ads->ShowRewardVideo([&] { ++closes; }, [&] { ++closes; }, "LevelCompleted_ClaimRV");
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(s.fake->rewardShows.size(), c.expected == eRewardVideoCallResult::Success ? 1u : 0u)
            << "only an accepted request reaches the network";
        EXPECT_EQ(closes, 0);
    }
}

TEST(AdsManagerGates, DummyModeAcceptsWithoutALoadedVideoAndOpensTheDummy)
{
    AdsScene s(AdsScene::eNetwork::Fake);
    TavrinSDKSlim::DebugVariablesEditorBase::OverrideDevelopmentBuild(true);
    // The switch is set on a copy that is then installed as the instance, before start-up reads
    // it. SetInstance(nullptr) at the end drops that copy again.
    GameConfig config = GameConfig::Get();
    config.AdsMediation.m_UseDummyAdsOnDevice = true;
    GameConfig::SetInstance(std::make_shared<GameConfig>(config));
    s.Remote().IsInterstitialEnabled.SetValue(true);
    s.StartAndLoad();
    // With nothing loaded in the network, the two requests below can succeed only through dummy
    // mode.
    s.fake->rewardVideoAvailable = false;
    s.fake->interstitialAvailable = false;
    EXPECT_EQ(s.ads->ShowRewardVideo({}, {}, "None"), eRewardVideoCallResult::Success);
    s.ads->ShowInterstitial({}, "None", {}, {}, {});
    // The fake network marks dummy shows with a prefix, which tells them apart from real ones.
    EXPECT_EQ(s.fake->rewardShows, (std::vector<std::string>{"dummy:None"}));
    EXPECT_EQ(s.fake->interstitialShows, (std::vector<std::string>{"dummy:None"}));
    GameConfig::SetInstance(nullptr);
    TavrinSDKSlim::DebugVariablesEditorBase::OverrideDevelopmentBuild(std::nullopt);
}

TEST(AdsManagerStartUp, MediationStartsOnceOnTheFirstOfUpdateAndTimeout)
{
    {
        SCOPED_TRACE("update before the timeout cancels it");
        AdsScene s(AdsScene::eNetwork::Fake);
        s.RemoteSettingsArrive();
        // Runs past the timeout after an update has already started mediation. Neither the timeout
        // nor the second update may start it again, so the count stays at 1.
        s.Run(s.ads->RemoteConfigTimeoutSeconds + 1.0);
        s.RemoteSettingsArrive();
        EXPECT_EQ(s.fake->inits, 1);
    }
    {
        SCOPED_TRACE("ads off at the timeout, on at a later update");
        AdsScene s(AdsScene::eNetwork::Fake);
        s.Remote().IsAdsEnabled.SetValue(false);
        s.Run(s.ads->RemoteConfigTimeoutSeconds + 1.0);
        EXPECT_EQ(s.fake->inits, 0);
        // A start refused because ads are off must not use up the single start, or the later
        // update could not begin mediation.
        EXPECT_FALSE(s.ads->WasInitMediationCalled());
        s.Remote().IsAdsEnabled.SetValue(true);
        s.RemoteSettingsArrive();
        EXPECT_EQ(s.fake->inits, 1);
    }
}

TEST(AdsManagerRequests, NonePlacementKeepsThePreviousAndASecondRequestReplacesTheFirstCallbacks)
{
    AdsScene s(AdsScene::eNetwork::Fake);
    s.StartAndLoad();
    std::vector<std::string> heard;
    s.ads->ShowRewardVideo([&] { heard.push_back("first"); }, {}, "LevelCompleted_ClaimRV");
    // Passing "None" replaces the callbacks but not the placement, so the network still receives
    // the name given by the first request.
    s.ads->ShowRewardVideo([&] { heard.push_back("second"); }, {}, "None");
    EXPECT_EQ(s.fake->rewardShows.back(), "LevelCompleted_ClaimRV");
    // One close is reported for two requests. Only the latest callback may hear it, and the stored
    // total grows by one rather than two.
    s.fake->lastRewardVideo.OnClosed(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"second"}));
    EXPECT_EQ(s.Storage().TotalVideosWatched(), 1) << "the global listener heard the close once";
}

TEST(AdsManagerRequests, ASuccessfulVideoArmsItsCoolDownAndSkipsTheNextSlot)
{
    AdsScene s(AdsScene::eNetwork::Fake);
    s.Remote().IsInterstitialEnabled.SetValue(true);
    s.Remote().RewardVideoCoolDown.SetValue(30);
    s.StartAndLoad();
    s.Storage().SetGameWonSessionAttempts(1); // past the first attempt
    s.ads->ShowRewardVideo({}, {}, "LevelCompleted_ClaimRV");
    s.fake->lastRewardVideo.OnClosed(true);
    EXPECT_EQ(s.Storage().InterstitialCoolDownCounter, 30);
    EXPECT_TRUE(s.ads->IsRewardVideoShownOnThisLevel());
    // Clearing the cool-down leaves the watched video as the reason for the missing interstitial;
    // otherwise the 30 set above could hide a failure.
    s.Storage().InterstitialCoolDownCounter = 0;
    s.ads->LevelCompleted();
    s.ads->LevelLoaded();
    EXPECT_TRUE(s.fake->interstitialShows.empty()) << "no slot after a level with a watched video";
    // The mark covers one level: once the next level has loaded, it is down again.
    EXPECT_FALSE(s.ads->IsRewardVideoShownOnThisLevel());
}

TEST(AdsManagerRequests, ACompletedSlotIsJudgedAgainstTheCompletedLevel)
{
    AdsScene s(AdsScene::eNetwork::Fake);
    s.Remote().IsInterstitialEnabled.SetValue(true);
    s.Remote().InterstitialLevelCompleteCounter.SetValue(1);
    s.StartAndLoad();
    s.Storage().SetGameWonSessionAttempts(1);
    s.Storage().SetCurrentLevel(4); // the level just won was 3
    // The minimum equals the upcoming level's number. Judged by that level the ad would be
    // allowed; judged by the completed level, one lower, it is blocked.
    s.Remote().InterstitialMinLevel.SetValue(s.ads->Interstitials().CurrentLevel()); // the next level's number
    s.ads->LevelCompleted();
    s.ads->LevelLoaded();
    EXPECT_TRUE(s.fake->interstitialShows.empty()) << "the completed level is below the minimum";
    // Judging the slot by the completed level must leave no trace in the stored level number.
    EXPECT_EQ(s.Storage().CurrentLevel(), 4) << "the current level reads the next level again";
}

TEST(AdsManagerRequests, TheLaunchInterstitialShowsTheFirstLoadOnly)
{
    AdsScene s(AdsScene::eNetwork::Fake);
    s.Remote().IsInterstitialEnabled.SetValue(true);
    s.Remote().InterstitalSessionStartEnabled.SetValue(true);
    s.StartAndLoad();
    s.fake->OnInterstitialAdReadyEvent().Raise();
    // A second ready event stands for a later load; the single entry expected below shows that it
    // did not open another ad.
    s.fake->OnInterstitialAdReadyEvent().Raise();
    EXPECT_EQ(s.fake->interstitialShows, (std::vector<std::string>{"None"}));
}

TEST(AdsManagerRequests, AvailabilityIsPolledEveryTwoSecondsAndRaisedOnChangesOnly)
{
    AdsScene s(AdsScene::eNetwork::Fake);
    std::vector<bool> raised;
    // The vector's address serves as the subscription key. The event is static and outlives this
    // test, so the listener has to be removed at the end or it would write to a destroyed local.
    TavrinSDKSlim::AdsManagerBase::OnRewardVideoAvailabilityChange.Add(&raised, [&](bool v) { raised.push_back(v); });
    // Longer than one polling period of 2 s, so the silence comes from the missing initialisation
    // and not from too short a wait.
    s.Run(3.0);
    EXPECT_TRUE(raised.empty()) << "nothing before initialisation";
    s.StartAndLoad();
    // Long enough for two polls that both find a video; only the first is a change, so true is
    // raised once.
    s.Run(4.1);
    s.fake->rewardVideoAvailable = false;
    // Slightly more than one period guarantees a poll after the flag has dropped, which raises
    // false.
    s.Run(2.1);
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    TavrinSDKSlim::AdsManagerBase::OnRewardVideoAvailabilityChange.Remove(&raised);
}

} // namespace
