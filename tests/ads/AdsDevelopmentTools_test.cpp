// Dummy ad screens, the interstitial count-down, banner height and the debug panel's tap sequence.

#include "ads/AdsDevelopmentTools.h"
#include "ads/AdsInterstitialPreview.h"
#include "core/config/DebugConfig.h"
#include "engine/ui/Button.h"
#include "support/AdsScene.h"

#include <gtest/gtest.h>

namespace
{
using test::AdsScene;

TEST(BannerHeight, FollowsTheScreensDensityAndHeight)
{
    struct Case
    {
        float dpi;
        int height, pixels;
    };
    // The expected values follow from heights in units of 1/160 inch. 2400 pixels at 480 dpi are
    // 800 units, and a 90 unit banner there is 270 pixels. The pair 400 and 401 at 160 dpi sits on
    // the step from 32 to 50 units. 1081 pixels at 240 dpi are about 720.7 units and already get
    // 90 units, which is 135 pixels.
    for (const Case& c : {Case{480, 2400, 270}, Case{320, 1000, 100}, Case{160, 400, 32}, Case{160, 401, 50},
                          Case{240, 1081, 135}})
        EXPECT_EQ(TavrinSDKSlim::BannerHeightPixels(c.dpi, c.height), c.pixels) << c.dpi << " dpi, " << c.height;
}

TEST(AdsScreensDummy, FollowsTheDummySwitchWithoutRegisteringTwice)
{
    AdsScene s;
    TavrinSDKSlim::DebugVariablesEditorBase::OverrideDevelopmentBuild(true);
    auto& root = s.t.Scene().CreateObject("Dummy");
    auto& screen = s.t.Scene().CreateObject("Dummy RewardVideo Screen", &root);
    // Starts hidden, so finding it active later can only be the work of the open event.
    screen.SetActive(false);
    auto& dummy = root.AddComponent<TavrinSDKSlim::AdsScreensDummy>();
    auto& mediation = GameConfig::Get().AdsMediation;
    EXPECT_FALSE(dummy.IsRegistered()) << "dummy ads are off in this scene";
    // The count is compared with this baseline, so listeners registered by others do not matter.
    const std::size_t listeners = TavrinSDKSlim::RewardVideoEventsGlobal.OpenEvent.Count();
    // Three toggles register twice and unregister once; a registration left behind by the middle
    // toggle would show up as an extra listener.
    for (int i = 0; i < 3; ++i) mediation.ToggleForceUseDummyAdsOnDevice(); // off -> on -> off -> on
    EXPECT_TRUE(dummy.IsRegistered());
    EXPECT_EQ(TavrinSDKSlim::RewardVideoEventsGlobal.OpenEvent.Count(), listeners + 1);
    TavrinSDKSlim::RewardVideoEventsGlobal.OnOpened();
    EXPECT_TRUE(screen.ActiveSelf()) << "a rewarded video opened: its dummy screen shows";
    mediation.SetForceUseDummyAdsOnDevice(false);
    EXPECT_FALSE(dummy.IsRegistered());
    EXPECT_EQ(TavrinSDKSlim::RewardVideoEventsGlobal.OpenEvent.Count(), listeners);
    mediation.SetForceUseDummyAdsOnDevice(true);
    s.t.Scene().DestroyImmediate(root);
    EXPECT_FALSE(mediation.m_UseDummyAdsOnDevice) << "the switch is back as it was at creation";
    TavrinSDKSlim::DebugVariablesEditorBase::OverrideDevelopmentBuild(std::nullopt);
}

TEST(AdsInterstitialPreview, CountsDownInRealTimeAndASecondShowRestartsIt)
{
    AdsScene s;
    auto& preview = s.t.Scene().CreateObject("Preview").AddComponent<TavrinSDKSlim::AdsInterstitialPreview>();
    std::vector<std::string> log;
    // Game time stands still at scale 0, so the count can only advance on real time.
    s.t.Clock().SetTimeScale(0.0f);
    preview.Show([&] { log.push_back("first ad"); }, {});
    s.Run(0.7);
    preview.Show([&] { log.push_back("ad"); }, [&] { log.push_back("closed"); });
    // Now 2.1 s have passed since the first Show but 1.4 s since the second, so a surviving first
    // count would already have logged its ad.
    s.Run(1.4);
    EXPECT_TRUE(log.empty()) << "restarted from 3: 1.5 s to the ad";
    s.Run(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"ad"}));
    s.Run(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"ad", "closed"}));
    EXPECT_FALSE(preview.IsCounting());

    log.clear();
    preview.IsEnabled = false;
    // No time is run after this call: a disabled preview has to invoke both callbacks, in order,
    // before Show returns.
    preview.Show([&] { log.push_back("ad"); }, [&] { log.push_back("closed"); });
    EXPECT_EQ(log, (std::vector<std::string>{"ad", "closed"})) << "disabled: at once";
}

TEST(AdsDebugButtons, SixQuickTapsOpenThePanelAndASlowOneStartsAgain)
{
    AdsScene s;
    auto& root = s.t.Scene().CreateObject("Debug");
    auto& panel = s.t.Scene().CreateObject("Panel", &root);
    auto& debug = root.AddComponent<TavrinSDKSlim::AdsDebugButtons>();
    EXPECT_FALSE(panel.ActiveSelf()) << "hidden outside the authoring tool";
    // The gap also runs after the last tap of a batch, so it adds to any pause that follows.
    auto taps = [&](int i_Count, double i_Gap) {
        for (int i = 0; i < i_Count; ++i)
        {
            debug.TryOpenTestSuiteClicked();
            s.Run(i_Gap);
        }
    };
    taps(6, 0.5);
    EXPECT_FALSE(debug.IsOpen()) << "the test suite is off remotely";
    s.Remote().IsTestSuiteEnabled.SetValue(true);
    taps(5, 0.5);
    // Together with the gap after the fifth tap this makes a pause of 2.5 s, long enough to drop
    // the five taps counted so far.
    s.Run(2.0);
    taps(1, 0.5);
    EXPECT_FALSE(debug.IsOpen()) << "the pause before the sixth tap started a new sequence";
    // The single tap above counts as the first of the new sequence, so five more reach six. Their
    // gaps of 1.9 s are still quick enough to continue it.
    taps(5, 1.9);
    EXPECT_TRUE(debug.IsOpen());
    debug.Close();
    EXPECT_FALSE(debug.IsOpen());
}

} // namespace
