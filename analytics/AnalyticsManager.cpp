// The analytics manager. Sections: [Parameters] [Properties] [Start-up] [Channels] [Level rows]
// [Application rows] [Rate-us and store rows] [Ad rows]

#include "analytics/AnalyticsManager.h"

#include "analytics/RemoteSettingsManager.h"
#include "analytics/services/AppMetricaService.h"
#include "analytics/services/FacebookService.h"
#include "analytics/services/FirebaseService.h"
#include "analytics/services/GameAnalyticsService.h"
#include "core/GameEvents.h"
#include "core/StorageManager.h"
#include "engine/assets/Reflector.h"
#include "engine/platform/ApplicationPause.h"
#include "engine/tween/Tween.h"

#include <cstdio>
#include <set>

namespace TavrinSDKSlim
{

namespace
{

using StandIns::AppMetricaService;
using StandIns::AppsFlyerService;
using StandIns::FacebookService;
using StandIns::GameAnalyticsService;
using StandIns::ServiceParam;

// Seconds between the call to ScheduleLaunchEvent and the launch row. The count begins at Start
// when Firebase is off, and at the Firebase ready signal when it is on.
constexpr float k_LaunchEventDelaySeconds = 2.0f;

// Gives callers a reference they can read without a null test. When no settings object exists they
// get a default-constructed block instead.
const GameSettings_GeneralEditor& GeneralSettings()
{
    // Static because the function returns a reference: a local block would be gone by the time the
    // caller read it.
    static const GameSettings_GeneralEditor s_None;
    const GameSettings* settings = GameSettings::Instance();
    return settings ? settings->General : s_None;
}

// Works like GeneralSettings, for the analytics block; InitAnalyticServices reads the custom
// dimension lists through it.
const GameSettings_AnalyticsEditor& AnalyticsSettings()
{
    static const GameSettings_AnalyticsEditor s_None;
    const GameSettings* settings = GameSettings::Instance();
    return settings ? settings->Analytics : s_None;
}

// Lower-case text for the AppsFlyer maps. The bool overload of kv writes "True" and "False"
// instead, so the two are not interchangeable where a report compares text.
std::string BoolText(bool i_Value) { return i_Value ? "true" : "false"; }

// Joins the launch figures into one line, such as "GameLaunch: 3 HighScoreLevel: 7 TotalAttempts:
// 40 TotalVideosWatched: 2 FbIds: a b Name: N Config: 1". An empty id keeps its separating space,
// so with only the first id present two spaces stand before "Name:".
std::string FormatLaunchAction(int i_LaunchCount, int i_HighScoreLevel, int i_TotalAttempts, int i_TotalVideos,
                               const std::string& i_FbId0, const std::string& i_FbId1, const std::string& i_Name,
                               const std::string& i_Config)
{
    return "GameLaunch: " + std::to_string(i_LaunchCount) + " HighScoreLevel: " + std::to_string(i_HighScoreLevel) +
           " TotalAttempts: " + std::to_string(i_TotalAttempts) + " TotalVideosWatched: " +
           std::to_string(i_TotalVideos) + " FbIds: " + i_FbId0 + " " + i_FbId1 + " Name: " + i_Name +
           " Config: " + i_Config;
}

} // namespace

// [Parameters] ------------------------------------------------------------------------------------------

void kv::Clear()
{
    // Resets the value and all three type flags but leaves the key alone. The kv builders rely on
    // that, because they set the key first and then call a setter that clears.
    IsString = IsLong = IsDouble = false;
    valueString.clear();
    valueLong = 0;
    valueDouble = 0.0;
}

// Each setter clears first, so at most one type flag is set afterwards and no value of an earlier
// type remains. The text is taken by value, so passing this object's own valueString still works:
// the copy is made before Clear empties it.
void kv::SetValueString(std::string i_Value)
{
    Clear();
    valueString = std::move(i_Value);
    IsString = true;
}

void kv::SetValueLong(std::int64_t i_Value)
{
    Clear();
    valueLong = i_Value;
    IsLong = true;
}

void kv::SetValueDouble(double i_Value)
{
    Clear();
    valueDouble = i_Value;
    IsDouble = true;
}

// Fills the shared scratch member m_DummyKV and returns a copy of it. The next call overwrites the
// scratch, so callers must keep the returned copy, and two threads must not build pairs on the
// same manager at once.
TavrinSDKSlim::kv AnalyticsManagerBase::kv(std::string i_Key, std::string_view i_Value)
{
    m_DummyKV.key = std::move(i_Key);
    m_DummyKV.SetValueString(std::string(i_Value));
    return m_DummyKV;
}

TavrinSDKSlim::kv AnalyticsManagerBase::kv(std::string i_Key, int i_Value)
{
    // The cast selects the 64-bit overload. Without it the call would resolve to this same
    // overload and recurse without end.
    return kv(std::move(i_Key), static_cast<std::int64_t>(i_Value));
}

TavrinSDKSlim::kv AnalyticsManagerBase::kv(std::string i_Key, std::int64_t i_Value)
{
    m_DummyKV.key = std::move(i_Key);
    m_DummyKV.SetValueLong(i_Value);
    return m_DummyKV;
}

TavrinSDKSlim::kv AnalyticsManagerBase::kv(std::string i_Key, float i_Value)
{
    m_DummyKV.key = std::move(i_Key);
    // The float widens to double, so its rounding becomes visible: 0.1f is stored as about
    // 0.10000000149.
    m_DummyKV.SetValueDouble(i_Value);
    return m_DummyKV;
}

// Stores the flag as text, so the resulting pair has IsString set and holds "True" or "False"
// rather than a number.
TavrinSDKSlim::kv AnalyticsManagerBase::kv(std::string i_Key, bool i_Value)
{
    return kv(std::move(i_Key), std::string_view(i_Value ? "True" : "False"));
}

// Pads to at least two digits so that level ids sort as text: 7 gives "07", 12 gives "12", and 123
// stays "123". Sixteen characters hold any 32-bit int with its sign and terminator.
std::string LevelWithTwoDigits(int i_Level)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", i_Level);
    return text;
}

// [Properties] ------------------------------------------------------------------------------------------

bool AnalyticsManagerBase::IsAppsFlyerEnabled() const { return !GeneralSettings().AppsFlyerId.empty(); }
// A non-empty id in the settings is the switch for the integration; there is no separate flag
// here.
bool AnalyticsManagerBase::IsAdjustEnabled() const { return !GeneralSettings().AdjustId.empty(); }
bool AnalyticsManagerBase::IsAppMetricaEnabled() const { return !GeneralSettings().AppMetricaId.empty(); }

StorageManager& AnalyticsManagerBase::StorageData() const { return StorageManager::Instance(); }

// Level number as reported. With IsCurrentLevelZeroBased set, a stored 0 is reported as 1;
// otherwise the stored number passes unchanged. Storage itself is not altered.
int AnalyticsManagerBase::CurrentLevel() const
{
    return StorageData().CurrentLevel() + (IsCurrentLevelZeroBased ? 1 : 0);
}

// Uses the same shift as CurrentLevel, so the two numbers can be compared within one row.
int AnalyticsManagerBase::HighScoreLevel() const
{
    return StorageData().HighScoreLevel() + (IsCurrentLevelZeroBased ? 1 : 0);
}

// Returns an empty string for no ids, the id itself for one, and the first two joined by a space
// for more. A third id or later is left out.
std::string AnalyticsManagerBase::GetFacebookAppIds() const
{
    const std::vector<std::string>& ids = FacebookService::Instance().AppIds();
    if (ids.empty()) return {};
    if (ids.size() == 1) return ids[0];
    return ids[0] + " " + ids[1];
}

// [Start-up] --------------------------------------------------------------------------------------------

void AnalyticsManagerBase::OnAwakeEvent()
{
    Singleton::OnAwakeEvent();
    InitAnalyticServices();
}

void AnalyticsManagerBase::InitAnalyticServices()
{
    // Asks the shared service, not a member flag, so a second manager in the same process does not
    // initialize Facebook again.
    if (IsFacebookAnalyticsEnabled() && !FacebookService::Instance().IsInitialized())
        FacebookInit(&AnalyticsManagerBase::OnFacebookAnalyticsInitialized);

    if (IsGameAnalyticsEnabled() && !m_IsGameAnalyticsInitialized)
    {
        // Set before the calls below, so a repeated InitAnalyticServices skips this block and
        // OnGameAnalyticsInitialized already sees the flag as true. LogEvent and
        // LogGameAnalyticsEvent drop rows while it is false; they are not queued.
        m_IsGameAnalyticsInitialized = true;
        GameAnalyticsService& ga = GameAnalyticsService::Instance();
        const GameSettings_AnalyticsEditor& settings = AnalyticsSettings();
        // GameAnalytics takes its permitted dimension values as configuration, so the lists go in
        // before Initialize. OnFirebaseRemotConfigUpdated later picks a value for the first
        // dimension.
        ga.SetAvailableCustomDimensions01(settings.GameAnalyticsCustomDimensions01);
        ga.SetAvailableCustomDimensions02(settings.GameAnalyticsCustomDimensions02);
        ga.SetAvailableCustomDimensions03(settings.GameAnalyticsCustomDimensions03);
        ga.Initialize();
        // Starting limit for reported errors. LogGAException raises it by 5 with each report, so
        // the first one moves it to 105.
        ga.SetMaxAllowedErrorCount(100);
        OnGameAnalyticsInitialized();
    }

    if (IsFirebaseAnalyticsEnabled() && !m_IsFirebaseInitialized)
    {
        // Both listeners are added before InitFirebase, so a ready signal raised during that call
        // is not missed. They are registered under this, which is the key OnDestroy uses to remove
        // them.
        OnFirebaseInitializedEvent.Add(this, [this] { ScheduleLaunchEvent(); });
        RemoteSettingsManager::OnFirebaseRemotConfigUpdated.Add(
            this, [this](bool i_UpdateResult) { OnFirebaseRemotConfigUpdated(i_UpdateResult); });
        InitFirebase();
    }
}

void AnalyticsManagerBase::InitFirebase()
{
    // Only an attached integration reports readiness; without one the signal never comes (the values in
    // force are then the stored ones and the defaults).
    StandIns::FirebaseService& firebase = StandIns::FirebaseService::Instance();
    if (!firebase.IsAttached()) return;
    // The callback holds a handle instead of a raw pointer and tests it before use, so an answer
    // that arrives after the manager is gone does nothing.
    engine::Ref<AnalyticsManagerBase> self(this);
    firebase.Initialize([self] {
        if (AnalyticsManagerBase* live = self.Get()) live->OnFirebaseInitialized();
    });
}

// Second step of the Firebase path: the service callback calls this, the event is raised, and the
// listener added in InitAnalyticServices schedules the launch row.
void AnalyticsManagerBase::OnFirebaseInitialized() { OnFirebaseInitializedEvent.Raise(); }

void AnalyticsManagerBase::OnEnable()
{
    // The engine prefix is needed because this class has a method of the same name, which would
    // hide the global event. OnDisable takes the listener off again, so a disabled manager writes
    // no pause rows.
    engine::OnApplicationPause.Add(this, [this](bool i_Paused) { OnApplicationPause(i_Paused); });
}

void AnalyticsManagerBase::OnDisable()
{
    Singleton::OnDisable();
    engine::OnApplicationPause.Remove(this);
}

void AnalyticsManagerBase::Start()
{
    Singleton::Start();
    // Read once, here: changing the flag after Start neither adds nor removes the banner
    // listeners. Interstitial and reward rows do not depend on it.
    if (SendAdsBannersEvents)
    {
        BannerEventsGlobal.ShownEvent.Add(this, [this](const std::string& p) { LogBannerShownSuccess(p); });
        BannerEventsGlobal.FailedEvent.Add(
            this, [this](const std::string& p, const IAdNetworkError& e) { LogBannerShownFailed(p, e); });
    }
    // The ad code raises these global events with a placement name, and each listener forwards to
    // the matching row method at the end of the file. This class therefore needs no direct call
    // from the ad code.
    InterstitialEventsGlobal.ShownEvent.Add(this, [this](const std::string& p) { LogInterstitialShownSuccess(p); });
    InterstitialEventsGlobal.ShownFailEvent.Add(
        this, [this](const std::string& p, const IAdNetworkError& e) { LogInterstitialShownFailed(p, e); });
    RewardVideoEventsGlobal.SuccessEvent.Add(this, [this](const std::string& p) { LogRewardVideoShownSuccess(p); });
    RewardVideoEventsGlobal.FailEvent.Add(
        this, [this](const std::string& p, const IAdNetworkError& e) { LogRewardVideoShownFailed(p, e); });

    // Kept through a level reset, which kills the game's other delayed calls: start-up happens once.
    engine::Tweens()
        .DelayedCall(0.0f, [this] { InitAppsFlyer(); }, false)
        .SetId(GameManagerV1::TweenIDs::NoKillOnReset)
        .SetTarget(engine::ObjectRef(this));
    // With Firebase on, the ready signal schedules the row instead. Scheduling it here as well
    // would send it twice.
    if (!IsFirebaseAnalyticsEnabled()) ScheduleLaunchEvent();
}

void AnalyticsManagerBase::OnDestroy()
{
    // The global records outlive this manager (a new scene, a test); a listener left behind would call
    // into a destroyed object.
    BannerEventsGlobal.ShownEvent.Remove(this);
    BannerEventsGlobal.FailedEvent.Remove(this);
    InterstitialEventsGlobal.ShownEvent.Remove(this);
    InterstitialEventsGlobal.ShownFailEvent.Remove(this);
    RewardVideoEventsGlobal.SuccessEvent.Remove(this);
    RewardVideoEventsGlobal.FailEvent.Remove(this);
    OnFirebaseInitializedEvent.Remove(this);
    RemoteSettingsManager::OnFirebaseRemotConfigUpdated.Remove(this);
    // Base teardown comes last, after the listeners above are off. The pause listener is not in
    // this list because OnDisable removes it.
    Singleton::OnDestroy();
}

// Queues one launch row per call, with no guard against repeats, so callers must call it once per
// start. The id keeps the call through a level reset: a reset one second in still leaves the row
// due at two seconds.
void AnalyticsManagerBase::ScheduleLaunchEvent()
{
    engine::Tweens()
        .DelayedCall(k_LaunchEventDelaySeconds, [this] { LogAppLaunchEvent(); }, false)
        .SetId(GameManagerV1::TweenIDs::NoKillOnReset)
        .SetTarget(engine::ObjectRef(this));
}

// Initializes Facebook, or only activates the app if that is already done. The method pointer may
// be null; it is called on fresh initialization only, not on the early return.
void AnalyticsManagerBase::FacebookInit(void (AnalyticsManagerBase::*i_OnInitialized)())
{
    FacebookService& facebook = FacebookService::Instance();
    if (facebook.IsInitialized())
    {
        facebook.ActivateApp();
        return;
    }
    facebook.Init([this, i_OnInitialized] {
        // Set before the activation and the callback, so code run from either already sees
        // Facebook as initialized.
        m_IsFacebookAnalyticsInitialized = true;
        FacebookService::Instance().ActivateApp();
        if (i_OnInitialized) (this->*i_OnInitialized)();
    });
}

void AnalyticsManagerBase::InitAppsFlyer()
{
    // This platform is not an iPhone: the Google Play id names the app.
    const GameSettings_GeneralEditor& settings = GeneralSettings();
    AppsFlyerService& appsFlyer = AppsFlyerService::Instance();
    appsFlyer.SetIsDebug(false);
    // Passing this makes the manager the receiver of the conversion and attribution callbacks
    // below. InitSDK supplies the ids that StartSDK needs, so the order matters.
    appsFlyer.InitSDK(settings.AppsFlyerId, settings.GooglePlayId, this);
    appsFlyer.StartSDK();
    // Opens the gate in LogAppsFlyerEvent. AppsFlyer rows logged before this point are dropped,
    // not held back.
    m_IsAppsFlyerInitialized = true;
}

// Tags the session with the configuration in force; version "3" gives "ConfigVersion_3". The
// result flag is ignored, so a failed update still reports the version whose values are being
// used.
void AnalyticsManagerBase::OnFirebaseRemotConfigUpdated(bool)
{
    if (!IsGameAnalyticsEnabled() || !m_IsGameAnalyticsInitialized) return;
    const std::string id = "ConfigVersion_" + RemoteSettingsManager::Instance().FirebaseRemoteConfig.ConfigVersion.Value();
    GameAnalyticsService& ga = GameAnalyticsService::Instance();
    // The dimension is set before the design event so that the event is already counted under it.
    ga.SetCustomDimension01(id);
    ga.NewDesignEvent(id);
}

// This and the next three callbacks only write the received text to the AppsFlyer log under a
// fixed name. No manager state or game behaviour depends on the attribution result.
void AnalyticsManagerBase::onConversionDataSuccess(const std::string& i_ConversionData)
{
    AppsFlyerService::Instance().AFLog("didReceiveConversionData", i_ConversionData);
}

void AnalyticsManagerBase::onConversionDataFail(const std::string& i_Error)
{
    AppsFlyerService::Instance().AFLog("didReceiveConversionDataWithError", i_Error);
}

void AnalyticsManagerBase::onAppOpenAttribution(const std::string& i_AttributionData)
{
    AppsFlyerService::Instance().AFLog("onAppOpenAttribution", i_AttributionData);
}

void AnalyticsManagerBase::onAppOpenAttributionFailure(const std::string& i_Error)
{
    AppsFlyerService::Instance().AFLog("onAppOpenAttributionFailure", i_Error);
}

void AnalyticsManagerBase::Reflect(engine::Reflector& r)
{
    // The quoted names are what the reflector is given. Renaming a member alone leaves them as
    // they are, while changing the text changes the name under which the value is looked up.
    r.Field("SendGameLaunchEvent", SendGameLaunchEvent);
    r.Field("SendGameLaunchEventAppsFlyer", SendGameLaunchEventAppsFlyer);
    r.Field("SendAdsBannersEvents", SendAdsBannersEvents);
    r.Field("SendAdsEventsAppsFlyer", SendAdsEventsAppsFlyer);
    r.Field("AnalyticsServices", AnalyticsServices);
    r.Field("IsCurrentLevelZeroBased", IsCurrentLevelZeroBased);
}

// [Channels] --------------------------------------------------------------------------------------------

void AnalyticsManagerBase::LogEvent(std::string_view i_EventCategory, std::string_view i_EventAction,
                                    std::string_view i_EventLabel, std::int64_t i_Value,
                                    const std::vector<TavrinSDKSlim::kv>& i_FirebaseEventTypes)
{
    // Kept before the guard, so the values of the latest event can be read even when nothing is
    // sent, for instance in the authoring tool. Each event replaces the previous list.
    m_LastEventKeyValues = i_FirebaseEventTypes;
    if (IsRunningInAuthoringTool || !IsGameAnalyticsEnabled() || !m_IsGameAnalyticsInitialized) return;
    // The launch row gets its own short form, and the caller's action and label are not used for
    // it. With launch 3 and 40 attempts the id becomes "LogAppLaunchEvent:GameLaunchCount:3" with
    // the value 40. The comparison is exact, so the category text must match the one in
    // LogAppLaunchEvent.
    if (i_EventCategory == "LogAppLaunchEvent")
    {
        StorageManager& storage = StorageData();
        LogGameAnalyticsEvent("LogAppLaunchEvent", "GameLaunchCount", std::to_string(storage.GameLaunchCount()),
                              static_cast<float>(storage.TotalAttempts()), {});
        return;
    }
    // The conversion to float is exact only up to 16777216; larger whole numbers may be rounded.
    LogGameAnalyticsEvent(i_EventCategory, i_EventAction, i_EventLabel, static_cast<float>(i_Value),
                          i_FirebaseEventTypes);
}

void AnalyticsManagerBase::LogGameAnalyticsEvent(std::string_view i_EventCategory, std::string_view i_EventAction,
                                                 std::string_view i_EventLabel, float i_Value,
                                                 const std::vector<TavrinSDKSlim::kv>&)
{
    // Repeats the check made in LogEvent because this method can also be called directly.
    if (!IsGameAnalyticsEnabled() || !m_IsGameAnalyticsInitialized) return;
    std::string id(i_EventCategory);
    // The label is added only under an action, so an empty action also drops the label.
    // "LevelStarted", "LevelId" and "07" give "LevelStarted:LevelId:07". The key-value list is not
    // part of what is sent here.
    if (!i_EventAction.empty())
    {
        id += ':';
        id += i_EventAction;
        if (!i_EventLabel.empty())
        {
            id += ':';
            id += i_EventLabel;
        }
    }
    GameAnalyticsService::Instance().NewDesignEvent(id, i_Value);
}

void AnalyticsManagerBase::LogGAException(std::string_view i_FuctionName, std::string_view i_ExMessage,
                                          std::string_view i_StackTrace)
{
    if (!IsGameAnalyticsEnabled()) return;
    GameAnalyticsService& ga = GameAnalyticsService::Instance();
    // Raises the limit before reporting, so that a run of exceptions logged through this method
    // does not use up the allowance. The message reads like "Load Error: disk full".
    ga.SetMaxAllowedErrorCount(ga.MaxAllowedErrorCount() + 5);
    ga.ReportException(std::string(i_FuctionName) + " Error: " + std::string(i_ExMessage), i_StackTrace);
}

// Builds the parameter list, converts it to the service's types and sends it at once. The current
// level is added to each event as the first parameter, so a caller must not pass its own "level"
// key: that counts as a repeat and the event is dropped.
void AnalyticsManagerBase::LogAppMetricaEvent(std::string_view i_EventName, const AppMetricaPairs& i_KeyPairs)
{
    m_AppMetricaParams.clear();
    m_AppMetricaParams.emplace_back("level", static_cast<std::int64_t>(CurrentLevel()));
    // The set holds views, not copies. They point into the literal and into the caller's pairs,
    // and both outlive this call.
    std::set<std::string_view> keys{"level"};
    for (const auto& pair : i_KeyPairs)
    {
        // A dictionary takes each key once; a repeat is a fault of the caller and the event is dropped
        // rather than sent with one of the two values silently lost.
        if (!keys.insert(pair.first).second)
        {
            std::fprintf(stderr, "analytics: AppMetrica event \"%.*s\" repeats the key \"%s\"; not sent\n",
                         static_cast<int>(i_EventName.size()), i_EventName.data(), pair.first.c_str());
            // Leaves no half-built list behind. The tuple text is not touched on this path and
            // still describes the last event that got past the check.
            m_AppMetricaParams.clear();
            return;
        }
        m_AppMetricaParams.push_back(pair);
    }
    std::vector<ServiceParam> values;
    m_AppMetricaTupleLogs.clear();
    for (const auto& [key, value] : m_AppMetricaParams)
    {
        // A value is either a 64-bit integer or a string. The else branch counts on that: a third
        // alternative in the variant would make std::get throw.
        if (const auto* number = std::get_if<std::int64_t>(&value))
        {
            values.push_back(ServiceParam::Integer(key, *number));
            // Keeps a readable trace of the event, for example "(level, 7) (result, win) " with a
            // space after the last pair.
            m_AppMetricaTupleLogs += "(" + key + ", " + std::to_string(*number) + ") ";
        }
        else
        {
            const std::string& text = std::get<std::string>(value);
            values.push_back(ServiceParam::Text(key, text));
            m_AppMetricaTupleLogs += "(" + key + ", " + text + ") ";
        }
    }
    AppMetricaService& appMetrica = AppMetricaService::Instance();
    appMetrica.ReportEvent(i_EventName, std::move(values));
    // Flushes after each event, so a row does not wait in the buffer while the game may be closed.
    appMetrica.SendEventsBuffer();
}

void AnalyticsManagerBase::LogAppsFlyerEvent(std::string_view i_EventName, const AppsFlyerValues& i_EventValue)
{
    // False until InitAppsFlyer has run from the delayed call made in Start.
    if (!m_IsAppsFlyerInitialized) return;
    AppsFlyerService::Instance().SendEvent(i_EventName, i_EventValue);
}

// [Level rows] ------------------------------------------------------------------------------------------

std::vector<TavrinSDKSlim::kv> AnalyticsManagerBase::LevelKeyValues()
{
    StorageManager& storage = StorageData();
    // All four pairs pass through the one scratch object. Because kv returns copies, each entry
    // keeps its own key and value; references would all end up showing HighScoreLevel.
    return {kv("CurrentScore", storage.CurrentScore()), kv("HighScore", storage.HighScore()),
            kv("CurrentLevel", CurrentLevel()), kv("HighScoreLevel", HighScoreLevel())};
}

// Sends no analytics row; it only gives the rate-us listeners a chance to react to the load.
void AnalyticsManagerBase::LevelLoaded() { OnRateUsPopupCheck.Raise(CurrentLevel(), ePopupMode::LevelLoad); }

void AnalyticsManagerBase::LevelStarted()
{
    const std::string level = LevelWithTwoDigits(CurrentLevel());
    std::vector<TavrinSDKSlim::kv> values = LevelKeyValues();
    values.push_back(kv("CurrentLevelAttempts", StorageData().CurrentLevelAttempts()));
    LogEvent("LevelStarted", "LevelId", level, 0, values);
    GameAnalyticsService::Instance().NewProgressionEvent("Start", level);
    // The empty list still yields a level parameter, since LogAppMetricaEvent adds it.
    LogAppMetricaEvent(k_AM_LevelStart, {});
}

void AnalyticsManagerBase::LevelCompleted()
{
    // One reading serves both the level id and the popup check, so the two agree even if the
    // stored level moves on in between. LogAppMetricaEvent reads the level again for itself.
    const int currentLevel = CurrentLevel();
    const std::string level = LevelWithTwoDigits(currentLevel);
    std::vector<TavrinSDKSlim::kv> values = LevelKeyValues();
    values.push_back(kv("CurrentLevelAttempts", StorageData().CurrentLevelAttempts()));
    LogEvent("LevelCompleted", "LevelId", level, 0, values);
    GameAnalyticsService::Instance().NewProgressionEvent("Complete", level);
    // Wins and losses share one event name and differ only in "result", which LevelFailed sets to
    // "lose".
    LogAppMetricaEvent(k_AM_LevelFinish, {{"result", std::string("win")}});
    // Raised last, so the rows for the finished level are out before a listener can open a popup
    // or change state.
    OnRateUsPopupCheck.Raise(currentLevel, ePopupMode::LevelComplete);
}

void AnalyticsManagerBase::LevelFailed()
{
    const std::string level = LevelWithTwoDigits(CurrentLevel());
    StorageManager& storage = StorageData();
    std::vector<TavrinSDKSlim::kv> values = LevelKeyValues();
    // A failure also carries the session and overall attempt counts, which the start and complete
    // rows leave out. No rate-us check follows.
    values.push_back(kv("GameOverSessionAttempts", storage.GameOverSessionAttempts()));
    values.push_back(kv("TotalAttempts", storage.TotalAttempts()));
    values.push_back(kv("CurrentLevelAttempts", storage.CurrentLevelAttempts()));
    LogEvent("LevelFailed", "LevelId", level, 0, values);
    GameAnalyticsService::Instance().NewProgressionEvent("Fail", level);
    LogAppMetricaEvent(k_AM_LevelFinish, {{"result", std::string("lose")}});
}

void AnalyticsManagerBase::LevelContinued(int i_CurrContinueAmount)
{
    const std::string level = LevelWithTwoDigits(CurrentLevel());
    const auto& maxContinue = RemoteSettingsManager::Instance().FirebaseRemoteConfig.MaxContinueAmount;
    std::vector<TavrinSDKSlim::kv> values = LevelKeyValues();
    // The key comes from the remote setting itself, so the row follows a rename there. Paired with
    // the count below, it shows how much of the allowance is used, such as 1 of 3.
    values.push_back(kv(maxContinue.Key, maxContinue.Value()));
    values.push_back(kv("CurrContinueAmount", i_CurrContinueAmount));
    LogEvent("LevelContinued", "LevelId", level, 0, values);
}

// [Application rows] ------------------------------------------------------------------------------------

void AnalyticsManagerBase::LogAppLaunchEvent()
{
    // Master switch for the launch row. SendGameLaunchEventAppsFlyer is read only after it, so
    // that flag has no effect when this one is off.
    if (!SendGameLaunchEvent) return;
    StorageManager& storage = StorageData();
    const int launchCount = storage.GameLaunchCount();
    const std::vector<std::string>& fbIds = FacebookService::Instance().AppIds();
    const std::string action = FormatLaunchAction(
        launchCount, HighScoreLevel(), storage.TotalAttempts(), storage.TotalVideosWatched(),
        fbIds.size() > 0 ? fbIds[0] : std::string(), fbIds.size() > 1 ? fbIds[1] : std::string(),
        GeneralSettings().ProductName, RemoteSettingsManager::Instance().FirebaseRemoteConfig.ConfigVersion.Value());
    // The joined Facebook ids are a temporary passed as a view. That works because kv copies the
    // text before the full expression ends.
    const std::vector<TavrinSDKSlim::kv> values{
        kv("GameLaunchCount", launchCount), kv("HighScoreLevel", storage.HighScoreLevel()),
        kv("TotalAttempts", storage.TotalAttempts()), kv("TotalVideosWatched", storage.TotalVideosWatched()),
        kv("FacebookAppIds", std::string_view(GetFacebookAppIds()))};
    LogEvent("LogAppLaunchEvent", action, "None", 0, values);
    if (SendGameLaunchEventAppsFlyer)
        LogAppsFlyerEvent(k_AF_AppLaunch, {{"GameLaunchCount", std::to_string(launchCount)}});
}

void AnalyticsManagerBase::OnApplicationPause(bool i_Paused)
{
    LogEvent("OnAppPause", i_Paused ? "True" : "False", "None", 0, {});
    // Returning to the foreground counts as a new activation for Facebook. The check skips this
    // until initialization is done, where FacebookInit activates the app itself.
    if (!i_Paused && FacebookService::Instance().IsInitialized()) FacebookService::Instance().ActivateApp();
}

// [Rate-us and store rows] ------------------------------------------------------------------------------

void AnalyticsManagerBase::LogRateUsEvent(std::string_view i_RateUsResult, int i_NumberOfStars)
{
    // Both overloads write the same kind of row here but differ for AppMetrica: this one sends the
    // number of stars as an integer, the other sends the result text under the same "rate_result"
    // key.
    LogEvent("RateUs", i_RateUsResult, "None", 0, {});
    LogAppMetricaEvent(k_AM_RateUs, {{"rate_result", static_cast<std::int64_t>(i_NumberOfStars)}});
}

void AnalyticsManagerBase::LogRateUsEvent(std::string_view i_RateUsResult)
{
    LogEvent("RateUs", i_RateUsResult, "None", 0, {});
    LogAppMetricaEvent(k_AM_RateUs, {{"rate_result", std::string(i_RateUsResult)}});
}

// "None" fills the unused places, because empty parts would be left out and shorten the id; this
// one becomes "OpenUrlAppPage:None:None".
void AnalyticsManagerBase::LogOpenUrlEvent() { LogEvent("OpenUrlAppPage", "None", "None", 0, {}); }

void AnalyticsManagerBase::LogOpenStoreUrlEvent(std::string_view i_GooglePlayId)
{
    LogEvent("OpenStoreURL", i_GooglePlayId, "None", 0, {});
}

void AnalyticsManagerBase::LogOpenCrossPromoUrlStoreEvent(std::string_view i_GooglePlayId)
{
    LogEvent("OpenCrossPromoUrlStore", i_GooglePlayId, "None", 0, {});
}

void AnalyticsManagerBase::LogShowingAdsDebugButtonsEvent()
{
    LogEvent("TestSuite", "ShowingAdsDebugButtons", "None", 0, {});
}

void AnalyticsManagerBase::LogLevelProgress(const std::vector<TavrinSDKSlim::kv>& i_Params)
{
    // The caller's values travel as the key-value list, so LogEvent keeps them in
    // m_LastEventKeyValues while the id carries only the level.
    LogEvent("LogLevelProgress", "LevelId", LevelWithTwoDigits(CurrentLevel()), 0, i_Params);
}

void AnalyticsManagerBase::LogOpenFromNotification(std::string_view i_Name)
{
    LogEvent("LogOpenFromNotification", i_Name, "None", 0, {});
}

// [Ad rows] ---------------------------------------------------------------------------------------------

void AnalyticsManagerBase::LogBannerShownSuccess(const std::string& i_Placement)
{
    LogEvent(k_AdShow, "banner", "true", 0,
             {kv(std::string(k_Type), "banner"), kv(std::string(k_Placement), i_Placement),
              kv(std::string(k_Success), "true")});
    // A shown banner makes two AppsFlyer rows: one under the banner-only name, and one under the
    // general ad name that failures use too.
    if (SendAdsEventsAppsFlyer)
    {
        const std::string network(k_AdNetworkName);
        LogAppsFlyerEvent(k_AF_AdBanner, {{"Network", network}, {"Placement", i_Placement}});
        LogAppsFlyerEvent(k_AdShow, {{"Network", network},
                                     {std::string(k_Type), "banner"},
                                     {std::string(k_Placement), i_Placement},
                                     {std::string(k_Success), BoolText(true)}});
    }
}

void AnalyticsManagerBase::LogBannerShownFailed(const std::string& i_Placement, const IAdNetworkError& i_Error)
{
    LogEvent(k_AdShow, "banner", "false", 0,
             {kv(std::string(k_Type), "banner"), kv(std::string(k_Placement), i_Placement),
              kv(std::string(k_Success), "false"), kv("ErrCode", i_Error.getErrorCode()),
              kv("ErrDesc", i_Error.getDescription())});
    // A failure sends only the general row, with the error code and description added, so the
    // banner-only name counts successful shows alone.
    if (SendAdsEventsAppsFlyer)
        LogAppsFlyerEvent(k_AdShow, {{"Network", std::string(k_AdNetworkName)},
                                     {std::string(k_Type), "banner"},
                                     {std::string(k_Placement), i_Placement},
                                     {std::string(k_Success), BoolText(false)},
                                     {"ErrCode", std::to_string(i_Error.getErrorCode())},
                                     {"ErrDesc", i_Error.getDescription()}});
}

void AnalyticsManagerBase::LogInterstitialShownSuccess(const std::string& i_Placement)
{
    LogEvent(k_AdShow, "interstitial", "true", 0,
             {kv(std::string(k_Type), "interstitial"), kv(std::string(k_Placement), i_Placement),
              kv(std::string(k_Success), "true")});
    // The row above has no placement in its id, so this second event adds it: placement "Shop"
    // gives "ad_show:interstitial:Shop".
    GameAnalyticsService::Instance().NewDesignEvent("ad_show:interstitial:" + i_Placement);
    if (SendAdsEventsAppsFlyer)
    {
        const std::string network(k_AdNetworkName);
        LogAppsFlyerEvent(k_AF_AdInterstitial, {{"Network", network}, {"Placement", i_Placement}});
        LogAppsFlyerEvent(k_AdShow, {{"Network", network},
                                     {std::string(k_Placement), i_Placement},
                                     {std::string(k_Success), BoolText(true)}});
    }
    LogAppMetricaEvent(k_AM_AdsWatched, {{"ad_type", std::string("interstitial")},
                                         {"placement", i_Placement},
                                         {"result", std::string("watched")}});
}

void AnalyticsManagerBase::LogInterstitialShownFailed(const std::string& i_Placement, const IAdNetworkError& i_Error)
{
    LogEvent(k_AdShow, "interstitial", "false", 0,
             {kv(std::string(k_Type), "interstitial"), kv(std::string(k_Placement), i_Placement),
              kv(std::string(k_Success), "false")});
    if (SendAdsEventsAppsFlyer)
        LogAppsFlyerEvent(k_AdShow, {{"Network", std::string(k_AdNetworkName)},
                                     {std::string(k_Placement), i_Placement},
                                     {std::string(k_Success), BoolText(false)},
                                     {"ErrCode", std::to_string(i_Error.getErrorCode())},
                                     {"ErrDesc", i_Error.getDescription()}});
    // Shown and failed ads use the same AppMetrica event and are told apart by "result", "watched"
    // or "failed".
    LogAppMetricaEvent(k_AM_AdsWatched, {{"ad_type", std::string("interstitial")},
                                         {"placement", i_Placement},
                                         {"result", std::string("failed")}});
}

void AnalyticsManagerBase::LogRewardVideoShownSuccess(const std::string& i_Placement)
{
    // The ad kind is spelled differently by channel: "rewardVideo" in ids, "reward" as the type
    // and "rewarded" for AppMetrica. The capital "True" also differs from the banner and
    // interstitial rows. Ids are compared as text, so changing a spelling starts a new series in
    // the reports.
    LogEvent(k_AdShow, "rewardVideo", "True", 0,
             {kv(std::string(k_Type), "reward"), kv(std::string(k_Placement), i_Placement),
              kv(std::string(k_Success), true)});
    GameAnalyticsService::Instance().NewDesignEvent("ad_show:rewardVideo:" + i_Placement);
    if (SendAdsEventsAppsFlyer)
    {
        const std::string network(k_AdNetworkName);
        LogAppsFlyerEvent(k_AF_AdRewardVideo, {{"Network", network}, {"Placement", i_Placement}});
        LogAppsFlyerEvent(k_AdShow, {{"Network", network},
                                     {std::string(k_Type), "reward"},
                                     {std::string(k_Placement), i_Placement},
                                     {std::string(k_Success), BoolText(true)}});
    }
    LogAppMetricaEvent(k_AM_AdsWatched, {{"ad_type", std::string("rewarded")},
                                         {"placement", i_Placement},
                                         {"result", std::string("watched")}});
}

// Mirrors the success row with the error details added, but sends no per-placement design event
// and no reward-only AppsFlyer row, so those two count completed views only.
void AnalyticsManagerBase::LogRewardVideoShownFailed(const std::string& i_Placement, const IAdNetworkError& i_Error)
{
    LogEvent(k_AdShow, "rewardVideo", "False", 0,
             {kv(std::string(k_Type), "reward"), kv(std::string(k_Placement), i_Placement),
              kv(std::string(k_Success), false), kv("ErrCode", i_Error.getErrorCode()),
              kv("ErrDesc", i_Error.getDescription())});
    if (SendAdsEventsAppsFlyer)
        LogAppsFlyerEvent(k_AdShow, {{"Network", std::string(k_AdNetworkName)},
                                     {std::string(k_Type), "reward"},
                                     {std::string(k_Placement), i_Placement},
                                     {std::string(k_Success), BoolText(false)},
                                     {"ErrCode", std::to_string(i_Error.getErrorCode())},
                                     {"ErrDesc", i_Error.getDescription()}});
    LogAppMetricaEvent(k_AM_AdsWatched, {{"ad_type", std::string("rewarded")},
                                         {"placement", i_Placement},
                                         {"result", std::string("failed")}});
}

} // namespace TavrinSDKSlim
