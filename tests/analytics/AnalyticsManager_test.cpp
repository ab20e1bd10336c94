#include "analytics/AnalyticsManager.h"
#include "analytics/RemoteSettingsManager.h"
#include "analytics/services/StandIns.h"
#include "core/AdEventRecords.h"
#include "core/GameSettings.h"
#include "core/StorageManager.h"
#include "engine/platform/ApplicationPause.h"
#include "flow/GameBootstrap.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{
using TavrinSDKSlim::AnalyticsManager;
using TavrinSDKSlim::AnalyticsManagerBase;
using TavrinSDKSlim::eAnalyticsServices;
using TavrinSDKSlim::ePopupMode;
using TavrinSDKSlim::StorageManager;
namespace StandIns = TavrinSDKSlim::StandIns;
using Calls = std::vector<std::string>;

// One call as "Service.Call(name) key:kind=value ...", the kinds as the service takes them.
std::string Describe(const StandIns::ServiceCall& i_Call)
{
    // Parameters are appended in the order the service received them, so a test comparing these
    // strings also fails when two parameters swap places.
    std::string text = i_Call.service + "." + i_Call.call + "(" + i_Call.name + ")";
    for (const StandIns::ServiceParam& p : i_Call.params)
    {
        text += " " + p.key + ":";
        switch (p.kind)
        {
        case StandIns::eParamKind::Text: text += "text=" + p.text; break;
        case StandIns::eParamKind::Integer: text += "integer=" + std::to_string(p.integer); break;
        case StandIns::eParamKind::Float:
        {
            // %g drops trailing zeros and keeps six significant digits, so 0.0f appears as "0" and
            // 2.0f as "2" in the expected strings. Its longest output fits easily in 32
            // characters.
            char number[32];
            std::snprintf(number, sizeof number, "%g", p.real);
            text += std::string("float=") + number;
            break;
        }
        case StandIns::eParamKind::Bool: text += std::string("bool=") + (p.flag ? "true" : "false"); break;
        }
    }
    return text;
}

// Keeps the recorded order and makes one string per call, so that a whole exchange can be compared
// with a single EXPECT_EQ.
Calls Describe(const std::vector<StandIns::ServiceCall>& i_Calls)
{
    Calls out;
    for (const auto& c : i_Calls) out.push_back(Describe(c));
    return out;
}

// Text form of one key-value pair of an event, with the type in it: a number passed on as text
// gives "ErrCode:text=204" where a row may expect "ErrCode:long=204".
std::string Describe(const TavrinSDKSlim::kv& i_Kv)
{
    // Exactly one type flag has to be set. With none or two, the result reads like "Stage:2 flags
    // set", which matches no expected row, so the broken pair shows up in the failure message
    // instead of passing as one of its types.
    const int flags = int(i_Kv.IsString) + int(i_Kv.IsLong) + int(i_Kv.IsDouble);
    if (flags != 1) return i_Kv.key + ":" + std::to_string(flags) + " flags set";
    if (i_Kv.IsLong) return i_Kv.key + ":long=" + std::to_string(i_Kv.valueLong);
    if (i_Kv.IsDouble) return i_Kv.key + ":double=" + std::to_string(i_Kv.valueDouble);
    return i_Kv.key + ":text=" + i_Kv.valueString;
}

// -- start-up --------------------------------------------------------------------------------------------

class AnalyticsStartUpTest : public ::testing::Test
{
  protected:
    // Recorded calls and service state survive from test to test, so they are reset before the
    // manager exists. The settings are loaded here because these tests build no game scene.
    void SetUp() override
    {
        StandIns::ResetAll();
        TavrinSDKSlim::GameSettings::SetInstance(
            TavrinSDKSlim::LoadGameSettings(TavrinSDKSlim::k_GameSettingsAssetPath));
    }
    // Runs while t is still alive, since members are destroyed after TearDown. The scene therefore
    // outlives the settings, and a component being destroyed cannot count on GameSettings.
    void TearDown() override
    {
        TavrinSDKSlim::GameSettings::SetInstance(nullptr);
        StandIns::ResetAll();
    }

    // A manager whose fields are set before it wakes, as the scene would author them.
    AnalyticsManager& Make(eAnalyticsServices i_Services)
    {
        // The object is inactive while the component is added, which puts off the wake step until
        // SetActive(true). Added to an active object, the manager would wake before
        // AnalyticsServices is assigned and start with its default selection. The wake step runs
        // inside SetActive, so its calls are already recorded when Make returns.
        engine::GameObject& object = t.Scene().CreateObject("Analytics");
        object.SetActive(false);
        AnalyticsManager& manager = object.AddComponent<AnalyticsManager>();
        manager.AnalyticsServices = i_Services;
        object.SetActive(true);
        return manager;
    }
    // Returns all calls since the last reset or ClearReceived, not just the new ones. Tests that
    // look at a single action clear the hub after Make to drop the wake calls.
    Calls Received() { return Describe(StandIns::ServiceHub::Current().Received()); }
    // Matches on the start of the event name, because the rest carries the launch count:
    // "LogAppLaunchEvent:GameLaunchCount:6" counts as sent whatever the number is.
    bool LaunchSent()
    {
        for (const auto& c : StandIns::ServiceHub::Current().Received())
            if (c.name.rfind("LogAppLaunchEvent:", 0) == 0) return true;
        return false;
    }

    test::TestEngine t;
};

// Checks the start order in two steps, first with no frame run at all and then after two frames.
TEST_F(AnalyticsStartUpTest, ServicesStartInTheirOrderAndAppsFlyerOnTheNextFrame)
{
    Make(eAnalyticsServices::ALL);
    // The order matters: GameAnalytics gets its lists of custom dimensions before Initialize, and
    // its error allowance after it.
    const Calls wake{"Facebook.Init()",
                     "Facebook.ActivateApp()",
                     "GameAnalytics.SetAvailableCustomDimensions01() value:text=ConfigVersion_0.1",
                     "GameAnalytics.SetAvailableCustomDimensions02()",
                     "GameAnalytics.SetAvailableCustomDimensions03()",
                     "GameAnalytics.Initialize()",
                     "GameAnalytics.SetMaxAllowedErrorCount() count:integer=100"};
    EXPECT_EQ(Received(), wake) << "the wake step";
    t.TickFrames(2);
    // The expected list grows from the wake list, so this also shows that the later frames repeat
    // none of the wake calls.
    Calls all = wake;
    for (const char* c : {"AppsFlyer.SetIsDebug() isDebug:bool=false",
                          "AppsFlyer.InitSDK() devKey:text= appId:text=com.tavrin.arenabrawl listener:bool=true",
                          "AppsFlyer.StartSDK()"})
        all.push_back(c);
    EXPECT_EQ(Received(), all);
    // Ten seconds is far beyond the two-second launch delay. No Firebase is attached in this test,
    // so the signal never comes and the launch event has to stay unsent.
    t.TickUntil(10.0);
    EXPECT_FALSE(LaunchSent()) << "with Firebase selected the launch waits for its signal";
}

// Without Firebase in the selection there is no signal to wait for, so the two seconds count from
// the first frame.
TEST_F(AnalyticsStartUpTest, WithoutFirebaseTheLaunchEventGoesOutTwoSecondsAfterTheFirstFrame)
{
    Make(eAnalyticsServices::GameAnalytics);
    t.Tick();
    // The time is read after the first tick because the delay starts there, not at the wake. The
    // checks at 1.95 and 2.05 seconds leave a margin of 0.05 on each side for the length of a
    // frame.
    const double firstFrame = t.Clock().Time();
    t.TickUntil(firstFrame + 1.95);
    EXPECT_FALSE(LaunchSent());
    t.TickUntil(firstFrame + 2.05);
    EXPECT_TRUE(LaunchSent());
    // Searches the whole line, so a Facebook call of whatever name or parameters would be found.
    for (const std::string& c : Received()) EXPECT_EQ(c.find("Facebook"), std::string::npos) << "not selected";
}

// The signal comes one second after the start and the launch two seconds after the signal, so the
// event is due at 3.0. The checks at 2.9 and 3.1 enclose that moment.
TEST_F(AnalyticsStartUpTest, AnAttachedFirebaseSignalsReadinessAndTheLaunchFollowsTwoSecondsLater)
{
    StandIns::FirebaseService::Instance().Attach(1.0f);
    std::vector<bool> updates;
    // The event is static and the lambda refers to the local vector, so the listener has to be
    // removed before the test returns. The fixture pointer is the key used for that removal.
    TavrinSDKSlim::RemoteSettingsManager::OnFirebaseRemotConfigUpdated.Add(this, [&](bool u) { updates.push_back(u); });
    Make(eAnalyticsServices::ALL);
    // Has to exist before the signal at one second, since this object listens for it and starts
    // the refresh that ends in the update event.
    TavrinSDKSlim::RemoteSettingsManager::Instance(); // the scene's remote settings
    t.TickUntil(2.9);
    EXPECT_FALSE(LaunchSent());
    t.TickUntil(3.1);
    EXPECT_TRUE(LaunchSent());
    // By 4.5 the refresh begun at one second has timed out. A vector with a single false shows
    // that the update was raised once, and as a failure.
    t.TickUntil(4.5);
    EXPECT_EQ(updates, std::vector<bool>{false}) << "no remote-configuration service: the time-out ends the refresh";
    const Calls calls = Received();
    // The configuration version is set as a custom dimension even though the update reported
    // false, so the dimension does not depend on a successful fetch.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "GameAnalytics.SetCustomDimension01(ConfigVersion_0.1)"),
              calls.end());
    TavrinSDKSlim::RemoteSettingsManager::OnFirebaseRemotConfigUpdated.Remove(this);
}

// An SDK that something else has initialised gets neither Init nor ActivateApp at wake, and the
// manager does not count it as its own initialisation. Resuming still activates the app, so the
// resume path does not depend on IsFacebookAnalyticsInitialized.
TEST_F(AnalyticsStartUpTest, AFacebookSdkAlreadyInitialisedIsLeftAloneUntilTheNextResume)
{
    StandIns::FacebookService::Instance().SetInitialized(true);
    AnalyticsManager& manager = Make(eAnalyticsServices::Facebook);
    EXPECT_TRUE(Received().empty());
    EXPECT_FALSE(manager.IsFacebookAnalyticsInitialized());
    // The pause handler is called directly rather than through the engine event, so just this
    // manager's reaction is recorded.
    manager.OnApplicationPause(true);
    EXPECT_TRUE(Received().empty()) << "GameAnalytics not selected: the pause event goes nowhere";
    manager.OnApplicationPause(false);
    EXPECT_EQ(Received(), Calls{"Facebook.ActivateApp()"});
}

// With the flag set, both getters add one to the stored number: 0 becomes 1 and 4 becomes 5.
// Without it they return the stored number as it is.
TEST_F(AnalyticsStartUpTest, LevelNumbersCountFromZeroOrOneAsTheFlagSays)
{
    AnalyticsManager& manager = Make(eAnalyticsServices::GameAnalytics);
    StorageManager& storage = StorageManager::Instance();
    storage.SetCurrentLevel(0);
    storage.SetHighScoreLevel(4);
    manager.IsCurrentLevelZeroBased = true;
    EXPECT_EQ(manager.CurrentLevel(), 1);
    EXPECT_EQ(manager.HighScoreLevel(), 5);
    manager.IsCurrentLevelZeroBased = false;
    EXPECT_EQ(manager.CurrentLevel(), 0);
    EXPECT_EQ(manager.HighScoreLevel(), 4);
    // Padding sets a minimum width and never cuts: 1 gives "01", while 123 keeps its three digits.
    for (auto [level, text] : std::vector<std::pair<int, std::string>>{{1, "01"}, {12, "12"}, {123, "123"}})
        EXPECT_EQ(TavrinSDKSlim::LevelWithTwoDigits(level), text);
}

// Parts are joined with a colon and an empty part ends the id. The third call has an empty second
// part and so yields "RateUs", not "RateUs:None", although its third part has text. The word
// "None" is an ordinary part and stays in the id when the second part is present.
TEST_F(AnalyticsStartUpTest, DesignIdsJoinTheirPresentPartsAndFacebookIdsTheFirstTwo)
{
    AnalyticsManager& manager = Make(eAnalyticsServices::GameAnalytics);
    StandIns::ServiceHub::Current().ClearReceived();
    manager.LogGameAnalyticsEvent("RateUs", "Yes", "None", 0, {});
    manager.LogGameAnalyticsEvent("RateUs", "Yes", "", 0, {});
    manager.LogGameAnalyticsEvent("RateUs", "", "None", 2, {});
    EXPECT_EQ(Received(), (Calls{"GameAnalytics.NewDesignEvent(RateUs:Yes:None) value:float=0",
                                 "GameAnalytics.NewDesignEvent(RateUs:Yes) value:float=0",
                                 "GameAnalytics.NewDesignEvent(RateUs) value:float=2"}));

    StandIns::FacebookService& facebook = StandIns::FacebookService::Instance();
    // Ids are joined with one space and anything after the second is dropped: "111", "222", "333"
    // gives "111 222". An empty list gives an empty string rather than a stray separator.
    for (auto [ids, joined] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{}, ""}, {{"111"}, "111"}, {{"111", "222"}, "111 222"}, {{"111", "222", "333"}, "111 222"}})
    {
        facebook.SetAppIds(ids);
        EXPECT_EQ(manager.GetFacebookAppIds(), joined);
    }
}

// A rate-us event takes two routes. The one through LogEvent to GameAnalytics is cut off by the
// flag, while the AppMetrica report goes out even though that service is not in the selection. The
// stored level 2 is reported as 3 because a manager with default fields counts stored levels from
// zero.
TEST_F(AnalyticsStartUpTest, TheAuthoringToolStopsLogEventButNotAppMetrica)
{
    AnalyticsManager& manager = Make(eAnalyticsServices::GameAnalytics);
    StandIns::ServiceHub::Current().ClearReceived();
    StorageManager::Instance().SetCurrentLevel(2);
    // The flag is static and would silence LogEvent in later tests, so it is put back straight
    // after the single call it is meant for.
    AnalyticsManagerBase::IsRunningInAuthoringTool = true;
    manager.LogRateUsEvent("Later");
    AnalyticsManagerBase::IsRunningInAuthoringTool = false;
    EXPECT_EQ(Received(), (Calls{"AppMetrica.ReportEvent(rate_us) level:integer=3 rate_result:text=Later",
                                 "AppMetrica.SendEventsBuffer()"}));
}

// The manager puts its own "level" pair into the report, so a caller passing "level" collides with
// it just as two equal keys of the caller do. The clash is judged by key alone: the two "a" pairs
// hold different types.
TEST_F(AnalyticsStartUpTest, AnAppMetricaPairRepeatingAKeyDropsTheEvent)
{
    AnalyticsManager& manager = Make(eAnalyticsServices::GameAnalytics);
    StandIns::ServiceHub::Current().ClearReceived();
    testing::internal::CaptureStderr();
    manager.LogAppMetricaEvent("x", {{"level", std::int64_t{9}}});
    manager.LogAppMetricaEvent("y", {{"a", std::int64_t{1}}, {"a", std::string("b")}});
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    // The whole event is dropped, and the buffer is not sent either, which would have left a
    // SendEventsBuffer line here.
    EXPECT_TRUE(Received().empty());
}

// Waking set the allowance to 100. Reporting one error first raises it by five, giving 105, and
// then sends the report, so the new limit is in place when the error arrives. The message is built
// as "Load" + " Error: " + "no file", and the stack trace travels separately.
TEST_F(AnalyticsStartUpTest, GameAnalyticsErrorsRaiseTheAllowanceAndJoinTheMessage)
{
    AnalyticsManager& manager = Make(eAnalyticsServices::GameAnalytics);
    StandIns::ServiceHub::Current().ClearReceived();
    manager.LogGAException("Load", "no file", "at main");
    EXPECT_EQ(Received(), (Calls{"GameAnalytics.SetMaxAllowedErrorCount() count:integer=105",
                                 "GameAnalytics.ReportException(Load Error: no file) stackTrace:text=at main"}));
}

TEST_F(AnalyticsStartUpTest, AppsFlyerCallbacksOnlyWriteToItsLog)
{
    Make(eAnalyticsServices::GameAnalytics);
    // AppsFlyer gets its listener after the wake step, so frames have to pass before the callbacks
    // can reach anything.
    t.TickFrames(2);
    StandIns::ServiceHub::Current().ClearReceived();
    StandIns::AppsFlyerService& appsFlyer = StandIns::AppsFlyerService::Instance();
    appsFlyer.DeliverConversionData("organic");
    appsFlyer.DeliverConversionDataFailure("timeout");
    appsFlyer.DeliverAppOpenAttribution("link");
    appsFlyer.DeliverAppOpenAttributionFailure("none");
    // Exact equality matters here: a callback that also logged an analytics event would add a line
    // and fail.
    EXPECT_EQ(Received(), (Calls{"AppsFlyer.AFLog(didReceiveConversionData) text:text=organic",
                                 "AppsFlyer.AFLog(didReceiveConversionDataWithError) text:text=timeout",
                                 "AppsFlyer.AFLog(onAppOpenAttribution) text:text=link",
                                 "AppsFlyer.AFLog(onAppOpenAttributionFailure) text:text=none"}));
}

// -- the catalogue ---------------------------------------------------------------------------------------

// The game scene with every service started and AppsFlyer copies of the launch and ad events switched
// on; the stored values are chosen so that every number in a row is different.
class CatalogueTest : public ::testing::Test
{
  protected:
    // The three app ids are set before the scene is built, and the launch row later expects just
    // the first two. The switches are set after the build but before the first frame, so code that
    // reads them during those frames finds them on.
    void SetUp() override
    {
        StandIns::ResetAll();
        StandIns::FacebookService::Instance().SetAppIds({"111", "222", "333"});
        TavrinSDKSlim::BuildGameScene(t.engine);
        AnalyticsManager& manager = AnalyticsManager::Instance();
        manager.SendAdsBannersEvents = true;
        manager.SendAdsEventsAppsFlyer = true;
        manager.SendGameLaunchEventAppsFlyer = true;
        // Lets the start-up calls of the first frames, AppsFlyer's among them, happen before the
        // recording is cleared below.
        t.TickFrames(3);

        // Stored only after start-up has run, so nothing done while starting can change the
        // numbers the rows expect. The level is stored as 4 and reported as 4, because the scene's
        // manager does not count from zero.
        StorageManager& storage = StorageManager::Instance();
        storage.SetGameOverSessionAttempts(1);
        storage.SetCurrentLevel(4);
        storage.SetHighScoreLevel(7);
        storage.SetHighScore(300);
        storage.SetCurrentScore(120);
        storage.SetCurrentLevelAttempts(2);
        storage.SetTotalAttempts(9);
        storage.SetTotalVideosWatched(5);
        storage.SetGameLaunchCount(6);

        StandIns::ServiceHub::Current().ClearReceived();
        // The sink and the rate-us listener write into the same list, which makes their relative
        // order visible. That is how the LevelCompleted row can require the rate-us check to come
        // after the last service call.
        StandIns::ServiceHub::Current().SetSink([this](const StandIns::ServiceCall& c) {
            timeline.push_back(Describe(c));
            return true;
        });
        AnalyticsManagerBase::OnRateUsPopupCheck.Add(this, [this](int i_Level, ePopupMode i_Mode) {
            timeline.push_back("RateUsCheck " + std::to_string(i_Level) +
                               (i_Mode == ePopupMode::LevelLoad ? " LevelLoad" : " LevelComplete"));
        });
    }
    void TearDown() override
    {
        // The event is static and its listener writes to timeline through this fixture, so it must
        // be gone before the fixture is destroyed.
        AnalyticsManagerBase::OnRateUsPopupCheck.Remove(this);
        StandIns::ResetAll();
    }

    test::TestEngine t;
    Calls timeline;
};

// Each row names an occurrence, raises it, and lists the exact timeline it must leave plus the
// key-value pairs of the last logged event. An empty pair list is a check too: it requires that
// the event carried no pairs.
TEST_F(CatalogueTest, EveryOccurrenceSendsItsRowInOrder)
{
    AnalyticsManager& m = AnalyticsManager::Instance();
    // The code appears as text "204" in the AppsFlyer copies and as a long in the key-value list,
    // so the failure rows cover both conversions.
    const TavrinSDKSlim::IAdNetworkError noFill(204, "No fill");
    struct Row
    {
        const char* occurrence;
        // The lambdas refer to m and noFill by reference, which works because the rows are used
        // only inside this function.
        std::function<void()> raise;
        Calls calls;
        Calls keyValues;
    };
    // Shared by the started and completed rows. The failed row spells out its own list because two
    // attempt counters are inserted before CurrentLevelAttempts, and order counts.
    const Calls levelValues{"CurrentScore:long=120", "HighScore:long=300", "CurrentLevel:long=4",
                            "HighScoreLevel:long=7", "CurrentLevelAttempts:long=2"};
    const std::vector<Row> rows{
        {"LevelLoaded", [&] { m.LevelLoaded(); }, {"RateUsCheck 4 LevelLoad"}, {}},
        {"LevelStarted",
         [&] { m.LevelStarted(); },
         {"GameAnalytics.NewDesignEvent(LevelStarted:LevelId:04) value:float=0",
          "GameAnalytics.NewProgressionEvent(Start) progression01:text=04",
          "AppMetrica.ReportEvent(level_start) level:integer=4", "AppMetrica.SendEventsBuffer()"},
         levelValues},
        {"LevelCompleted",
         [&] { m.LevelCompleted(); },
         {"GameAnalytics.NewDesignEvent(LevelCompleted:LevelId:04) value:float=0",
          "GameAnalytics.NewProgressionEvent(Complete) progression01:text=04",
          "AppMetrica.ReportEvent(level_finish) level:integer=4 result:text=win", "AppMetrica.SendEventsBuffer()",
          "RateUsCheck 4 LevelComplete"},
         levelValues},
        {"LevelFailed",
         [&] { m.LevelFailed(); },
         {"GameAnalytics.NewDesignEvent(LevelFailed:LevelId:04) value:float=0",
          "GameAnalytics.NewProgressionEvent(Fail) progression01:text=04",
          "AppMetrica.ReportEvent(level_finish) level:integer=4 result:text=lose", "AppMetrica.SendEventsBuffer()"},
         {"CurrentScore:long=120", "HighScore:long=300", "CurrentLevel:long=4", "HighScoreLevel:long=7",
          "GameOverSessionAttempts:long=1", "TotalAttempts:long=9", "CurrentLevelAttempts:long=2"}},
        {"LevelContinued",
         [&] { m.LevelContinued(1); },
         {"GameAnalytics.NewDesignEvent(LevelContinued:LevelId:04) value:float=0"},
         {"CurrentScore:long=120", "HighScore:long=300", "CurrentLevel:long=4", "HighScoreLevel:long=7",
          "MaxContinueAmount:long=1", "CurrContinueAmount:long=1"}},
        {"launch",
         [&] { m.LogAppLaunchEvent(); },
         {"GameAnalytics.NewDesignEvent(LogAppLaunchEvent:GameLaunchCount:6) value:float=9",
          "AppsFlyer.SendEvent(app_launch) GameLaunchCount:text=6"},
         {"GameLaunchCount:long=6", "HighScoreLevel:long=7", "TotalAttempts:long=9", "TotalVideosWatched:long=5",
          "FacebookAppIds:text=111 222"}},
        {"pause", [&] { engine::OnApplicationPause.Raise(true); }, {"GameAnalytics.NewDesignEvent(OnAppPause:True:None) value:float=0"}, {}},
        {"resume",
         [&] { engine::OnApplicationPause.Raise(false); },
         {"GameAnalytics.NewDesignEvent(OnAppPause:False:None) value:float=0", "Facebook.ActivateApp()"},
         {}},
        {"remote settings updated",
         [&] { m.OnFirebaseRemotConfigUpdated(true); },
         {"GameAnalytics.SetCustomDimension01(ConfigVersion_0.1)", "GameAnalytics.NewDesignEvent(ConfigVersion_0.1)"},
         {}},
        {"rate-us Yes",
         [&] { m.LogRateUsEvent("Yes", 4); },
         {"GameAnalytics.NewDesignEvent(RateUs:Yes:None) value:float=0",
          "AppMetrica.ReportEvent(rate_us) level:integer=4 rate_result:integer=4", "AppMetrica.SendEventsBuffer()"},
         {}},
        {"rate-us Later",
         [&] { m.LogRateUsEvent("Later"); },
         {"GameAnalytics.NewDesignEvent(RateUs:Later:None) value:float=0",
          "AppMetrica.ReportEvent(rate_us) level:integer=4 rate_result:text=Later", "AppMetrica.SendEventsBuffer()"},
         {}},
        {"open url", [&] { m.LogOpenUrlEvent(); }, {"GameAnalytics.NewDesignEvent(OpenUrlAppPage:None:None) value:float=0"}, {}},
        {"store page",
         [&] { m.LogOpenStoreUrlEvent("com.tavrin.arenabrawl"); },
         {"GameAnalytics.NewDesignEvent(OpenStoreURL:com.tavrin.arenabrawl:None) value:float=0"},
         {}},
        {"cross-promotion store page",
         [&] { m.LogOpenCrossPromoUrlStoreEvent("com.other.game"); },
         {"GameAnalytics.NewDesignEvent(OpenCrossPromoUrlStore:com.other.game:None) value:float=0"},
         {}},
        {"ads debug panel",
         [&] { m.LogShowingAdsDebugButtonsEvent(); },
         {"GameAnalytics.NewDesignEvent(TestSuite:ShowingAdsDebugButtons:None) value:float=0"},
         {}},
        {"level progress",
         [&] { m.LogLevelProgress({m.kv("Stage", 2)}); },
         {"GameAnalytics.NewDesignEvent(LogLevelProgress:LevelId:04) value:float=0"},
         {"Stage:long=2"}},
        {"open from notification",
         [&] { m.LogOpenFromNotification("daily"); },
         {"GameAnalytics.NewDesignEvent(LogOpenFromNotification:daily:None) value:float=0"},
         {}},
        {"banner shown",
         [&] {
             // The request is tied to the global event object and carries the placement. Raising
             // OnShown on the request therefore reaches the manager's listener on the global
             // object, with "Menu" as the placement in effect.
             TavrinSDKSlim::BannerEvents request;
             request.ResetCallbacks(TavrinSDKSlim::BannerEventsGlobal, this, {}, {}, {}, {}, "Menu");
             request.OnShown();
         },
         {"GameAnalytics.NewDesignEvent(ad_show:banner:true) value:float=0",
          "AppsFlyer.SendEvent(ad_banner) Network:text=ironSource Placement:text=Menu",
          "AppsFlyer.SendEvent(ad_show) Network:text=ironSource Type:text=banner Placement:text=Menu "
          "Success:text=true"},
         {"Type:text=banner", "Placement:text=Menu", "Success:text=true"}},
        {"banner failed",
         [&] {
             // A failure leaves out the separate ad_banner copy that a shown banner sends, and
             // adds the error code and text to both the AppsFlyer copy and the key-value list.
             TavrinSDKSlim::BannerEvents request;
             request.ResetCallbacks(TavrinSDKSlim::BannerEventsGlobal, this, {}, {}, {}, {}, "Menu");
             request.OnFailed(noFill);
         },
         {"GameAnalytics.NewDesignEvent(ad_show:banner:false) value:float=0",
          "AppsFlyer.SendEvent(ad_show) Network:text=ironSource Type:text=banner Placement:text=Menu "
          "Success:text=false ErrCode:text=204 ErrDesc:text=No fill"},
         {"Type:text=banner", "Placement:text=Menu", "Success:text=false", "ErrCode:long=204", "ErrDesc:text=No fill"}},
        {"interstitial shown",
         [&] {
             // A shown interstitial logs two design events: the outcome with a value, and the
             // placement without one. The expected pairs are those of the outcome event.
             TavrinSDKSlim::InterstitialEvents request;
             request.ResetCallbacks(TavrinSDKSlim::InterstitialEventsGlobal, this, {}, {}, {}, {}, "LevelEnd");
             request.OnShownSuccess();
         },
         {"GameAnalytics.NewDesignEvent(ad_show:interstitial:true) value:float=0",
          "GameAnalytics.NewDesignEvent(ad_show:interstitial:LevelEnd)",
          "AppsFlyer.SendEvent(ad_intersititial) Network:text=ironSource Placement:text=LevelEnd",
          "AppsFlyer.SendEvent(ad_show) Network:text=ironSource Placement:text=LevelEnd Success:text=true",
          "AppMetrica.ReportEvent(video_ads_watch) level:integer=4 ad_type:text=interstitial placement:text=LevelEnd "
          "result:text=watched",
          "AppMetrica.SendEventsBuffer()"},
         {"Type:text=interstitial", "Placement:text=LevelEnd", "Success:text=true"}},
        {"interstitial failed",
         [&] {
             // A failed interstitial sends no placement event. AppMetrica still gets its report,
             // with result "failed" in place of "watched".
             TavrinSDKSlim::InterstitialEvents request;
             request.ResetCallbacks(TavrinSDKSlim::InterstitialEventsGlobal, this, {}, {}, {}, {}, "LevelEnd");
             request.OnShownFailed(noFill);
         },
         {"GameAnalytics.NewDesignEvent(ad_show:interstitial:false) value:float=0",
          "AppsFlyer.SendEvent(ad_show) Network:text=ironSource Placement:text=LevelEnd Success:text=false "
          "ErrCode:text=204 ErrDesc:text=No fill",
          "AppMetrica.ReportEvent(video_ads_watch) level:integer=4 ad_type:text=interstitial placement:text=LevelEnd "
          "result:text=failed",
          "AppMetrica.SendEventsBuffer()"},
         {"Type:text=interstitial", "Placement:text=LevelEnd", "Success:text=false"}},
        {"rewarded video succeeded",
         [&] {
             // Comparison is case-sensitive, and both spellings occur here: "True" in the design
             // id and the key-value list, "true" in the AppsFlyer copy.
             TavrinSDKSlim::RewardVideoEvents request;
             request.ResetCallbacks(TavrinSDKSlim::RewardVideoEventsGlobal, this, {}, {}, {}, {},
                                    "LevelCompleted_ClaimRV");
             request.OnSuccess();
         },
         {"GameAnalytics.NewDesignEvent(ad_show:rewardVideo:True) value:float=0",
          "GameAnalytics.NewDesignEvent(ad_show:rewardVideo:LevelCompleted_ClaimRV)",
          "AppsFlyer.SendEvent(ad_reward) Network:text=ironSource Placement:text=LevelCompleted_ClaimRV",
          "AppsFlyer.SendEvent(ad_show) Network:text=ironSource Type:text=reward Placement:text=LevelCompleted_ClaimRV "
          "Success:text=true",
          "AppMetrica.ReportEvent(video_ads_watch) level:integer=4 ad_type:text=rewarded "
          "placement:text=LevelCompleted_ClaimRV result:text=watched",
          "AppMetrica.SendEventsBuffer()"},
         {"Type:text=reward", "Placement:text=LevelCompleted_ClaimRV", "Success:text=True"}},
        {"rewarded video failed",
         [&] {
             // The AppMetrica report names this ad type "rewarded", the AppsFlyer copy calls it
             // "reward" and the design id "rewardVideo". Each name is fixed for its own service.
             TavrinSDKSlim::RewardVideoEvents request;
             request.ResetCallbacks(TavrinSDKSlim::RewardVideoEventsGlobal, this, {}, {}, {}, {},
                                    "LevelFailedRevive_ReviveRV");
             request.OnFailed(noFill);
         },
         {"GameAnalytics.NewDesignEvent(ad_show:rewardVideo:False) value:float=0",
          "AppsFlyer.SendEvent(ad_show) Network:text=ironSource Type:text=reward "
          "Placement:text=LevelFailedRevive_ReviveRV Success:text=false ErrCode:text=204 ErrDesc:text=No fill",
          "AppMetrica.ReportEvent(video_ads_watch) level:integer=4 ad_type:text=rewarded "
          "placement:text=LevelFailedRevive_ReviveRV result:text=failed",
          "AppMetrica.SendEventsBuffer()"},
         {"Type:text=reward", "Placement:text=LevelFailedRevive_ReviveRV", "Success:text=False", "ErrCode:long=204",
          "ErrDesc:text=No fill"}},
    };
    // The rows run one after another on the same manager and storage. A new row that changed a
    // stored number would shift the expected values of the rows after it.
    for (const Row& row : rows)
    {
        timeline.clear();
        m.LogEvent("marker", "", "", 0, {}); // clears the key-value list a row without LogEvent would show
        // The marker event itself reached the services and the timeline, so it is removed before
        // the row is raised.
        timeline.clear();
        row.raise();
        // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the
        // occurrence name tells which row failed.
        EXPECT_EQ(timeline, row.calls) << row.occurrence;
        Calls keyValues;
        for (const auto& kv : m.LastEventKeyValues()) keyValues.push_back(Describe(kv));
        EXPECT_EQ(keyValues, row.keyValues) << row.occurrence;
    }
}

// Swaps the scene's manager for one with default fields and compares its output with what the
// catalogue shows for the same ads.
TEST_F(CatalogueTest, WithoutBannerEventsOrAppsFlyerCopiesOnlyTheirCallsAreMissing)
{
    // A manager authored with the defaults: no banner listener, no AppsFlyer copies, levels counted from 0.
    t.Scene().Destroy(AnalyticsManager::Instance().GetGameObject());
    // Runs a frame between destroying the old manager and creating the new one, so the two do not
    // overlap.
    t.Tick();
    engine::GameObject& object = t.Scene().CreateObject("Analytics");
    object.AddComponent<AnalyticsManager>();
    // The new manager's start-up calls go into the timeline as well, so they are given time to
    // happen and are then cleared.
    t.TickFrames(3);
    timeline.clear();

    // Raised on the global object directly, without a request. The timeline stays empty even for
    // GameAnalytics, because the switch governs the listener itself and not just the AppsFlyer
    // copies.
    TavrinSDKSlim::BannerEventsGlobal.OnShown();
    TavrinSDKSlim::BannerEventsGlobal.OnFailed({1, "x"});
    EXPECT_TRUE(timeline.empty());
    TavrinSDKSlim::RewardVideoEventsGlobal.OnSuccess();
    // Rewarded videos are still heard. No request supplied a placement, so it reads "None", and
    // the stored level 4 is reported as 5 because the default manager counts from zero. Compared
    // with the catalogue row, just the two AppsFlyer lines are gone.
    EXPECT_EQ(timeline, (Calls{"GameAnalytics.NewDesignEvent(ad_show:rewardVideo:True) value:float=0",
                               "GameAnalytics.NewDesignEvent(ad_show:rewardVideo:None)",
                               "AppMetrica.ReportEvent(video_ads_watch) level:integer=5 ad_type:text=rewarded "
                               "placement:text=None result:text=watched",
                               "AppMetrica.SendEventsBuffer()"}));
}

} // namespace
