#pragma once
// The analytics manager: the game's one entry to its analytics services. It starts the selected
// services in their order, turns each game occurrence into the events every service expects (the
// catalogue: levels, launch, pause, rate-us, store pages, ads) and holds the level numbering that
// analytics and interstitial pacing share.
//
// Four channels carry every event out: LogEvent / LogGameAnalyticsEvent (GameAnalytics design events),
// LogAppMetricaEvent and LogAppsFlyerEvent. Within one occurrence the order is fixed: the LogEvent
// design event, then direct GameAnalytics events, then AppsFlyer, then AppMetrica, then the rate-us check.

#include "analytics/services/AppsFlyerService.h"
#include "core/AdEventRecords.h"
#include "core/ExecutionOrder.h"
#include "core/GameSettings.h"
#include "core/Singleton.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace TavrinSDKSlim
{

class StorageManager;

/// The services to start, as a bit set. GoogleAnalytics starts nothing.
enum class eAnalyticsServices : int
{
    GoogleAnalytics = 4,
    Firebase = 8,
    GameAnalytics = 16,
    Facebook = 32,
    ALL = 60,
};
static_assert(static_cast<int>(eAnalyticsServices::ALL) == 4 + 8 + 16 + 32);

/// One event parameter; exactly one of the three flags is set.
struct kv
{
    std::string key;
    bool IsString = false;
    std::string valueString;
    bool IsLong = false;
    std::int64_t valueLong = 0;
    bool IsDouble = false;
    double valueDouble = 0.0;

    void SetValueString(std::string i_Value);
    void SetValueLong(std::int64_t i_Value);
    void SetValueDouble(double i_Value);

  private:
    void Clear();
};

class AnalyticsManager;

class AnalyticsManagerBase : public Singleton<AnalyticsManager>, public StandIns::IAppsFlyerConversionData
{
    ENGINE_EXECUTION_ORDER(eExecutionOrder::AnalyticsManager)

  public:
    /// An AppMetrica value: an integer or a text.
    using AppMetricaValue = std::variant<std::int64_t, std::string>;
    using AppMetricaPairs = std::vector<std::pair<std::string, AppMetricaValue>>;
    /// AppsFlyer values: text keys and text values, in order.
    using AppsFlyerValues = StandIns::AppsFlyerService::EventValues;

    static constexpr std::string_view k_Type = "Type";
    static constexpr std::string_view k_Placement = "Placement";
    static constexpr std::string_view k_Success = "Success";
    static constexpr std::string_view k_AM_LevelStart = "level_start";
    static constexpr std::string_view k_AM_LevelFinish = "level_finish";
    static constexpr std::string_view k_AM_RateUs = "rate_us";
    static constexpr std::string_view k_AM_AdsWatched = "video_ads_watch";
    static constexpr std::string_view k_AF_AppLaunch = "app_launch";
    static constexpr std::string_view k_AF_AdRewardVideo = "ad_reward";
    static constexpr std::string_view k_AF_AdInterstitial = "ad_intersititial";
    static constexpr std::string_view k_AF_AdBanner = "ad_banner";
    static constexpr std::string_view k_AdShow = "ad_show";
    /// The ad network named in every AppsFlyer ad event.
    static constexpr std::string_view k_AdNetworkName = "ironSource";

    /// The signal that Firebase is ready: the remote-settings refresh and, with Firebase selected, the
    /// launch event wait for it.
    static inline engine::Event<> OnFirebaseInitializedEvent;
    /// Asks the rate-us popup to show itself when the level (the manager's CurrentLevel) is one of its
    /// levels; raised by LevelLoaded (LevelLoad) and LevelCompleted (LevelComplete).
    static inline engine::Event<int, ePopupMode> OnRateUsPopupCheck;
    /// True inside the authoring tool: LogEvent sends nothing there (this platform has none).
    static inline bool IsRunningInAuthoringTool = false;

    // -- settings (scene fields) ---------------------------------------------------------------------
    bool SendGameLaunchEvent = true;
    bool SendGameLaunchEventAppsFlyer = false;
    bool SendAdsBannersEvents = false;
    bool SendAdsEventsAppsFlyer = false;
    eAnalyticsServices AnalyticsServices = eAnalyticsServices::ALL;
    /// The stored level counts from 0, so analytics adds 1.
    bool IsCurrentLevelZeroBased = true;

    // -- properties ----------------------------------------------------------------------------------
    bool IsGoogleAnalyticsEnabled() const { return IsSelected(eAnalyticsServices::GoogleAnalytics); }
    bool IsFirebaseAnalyticsEnabled() const { return IsSelected(eAnalyticsServices::Firebase); }
    bool IsGameAnalyticsEnabled() const { return IsSelected(eAnalyticsServices::GameAnalytics); }
    bool IsFacebookAnalyticsEnabled() const { return IsSelected(eAnalyticsServices::Facebook); }
    bool IsAppsFlyerEnabled() const;
    bool IsAdjustEnabled() const;
    bool IsAppMetricaEnabled() const;
    StorageManager& StorageData() const;
    /// The stored current level, plus 1 when IsCurrentLevelZeroBased; interstitial pacing counts the same.
    int CurrentLevel() const;
    /// The stored high-score level, plus 1 when IsCurrentLevelZeroBased.
    int HighScoreLevel() const;
    bool IsGameAnalyticsInitialized() const { return m_IsGameAnalyticsInitialized; }
    bool IsFacebookAnalyticsInitialized() const { return m_IsFacebookAnalyticsInitialized; }
    bool IsAppsFlyerInitialized() const { return m_IsAppsFlyerInitialized; }

    // -- lifecycle ---------------------------------------------------------------------------------------
    void OnAwakeEvent() override;
    /// Listens to the application's pause and resume while enabled.
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

    // -- the AppsFlyer listener: each callback only writes its text to AppsFlyer's log -------------------
    void onConversionDataSuccess(const std::string& i_ConversionData) override;
    void onConversionDataFail(const std::string& i_Error) override;
    void onAppOpenAttribution(const std::string& i_AttributionData) override;
    void onAppOpenAttributionFailure(const std::string& i_Error) override;

    // -- start-up --------------------------------------------------------------------------------------
    virtual void InitAppsFlyer();
    virtual void InitAnalyticServices();
    virtual void OnFirebaseRemotConfigUpdated(bool i_UpdateResult);
    virtual void OnGameAnalyticsInitialized() {}
    virtual void OnFacebookAnalyticsInitialized() {}
    /// Raises OnFirebaseInitializedEvent (the Firebase integration calls it when ready).
    void OnFirebaseInitialized();
    /// Starts the Firebase integration when one is attached.
    void InitFirebase();

    // -- the catalogue -------------------------------------------------------------------------------
    virtual void LogAppLaunchEvent();
    virtual void LevelLoaded();
    virtual void LevelStarted();
    virtual void LevelCompleted();
    virtual void LevelFailed();
    /// `i_CurrContinueAmount`: the game-state machine's count of continues in this level.
    virtual void LevelContinued(int i_CurrContinueAmount);
    /// The player rated with stars ("Yes").
    virtual void LogRateUsEvent(std::string_view i_RateUsResult, int i_NumberOfStars);
    /// The player answered "Later" or "No".
    virtual void LogRateUsEvent(std::string_view i_RateUsResult);
    virtual void LogOpenUrlEvent();
    /// The store page of `i_GooglePlayId` was opened.
    void LogOpenStoreUrlEvent(std::string_view i_GooglePlayId);
    /// The cross-promotion video opened the store page of `i_GooglePlayId`.
    void LogOpenCrossPromoUrlStoreEvent(std::string_view i_GooglePlayId);
    /// The hidden ads debug panel was opened.
    void LogShowingAdsDebugButtonsEvent();
    void LogLevelProgress(const std::vector<TavrinSDKSlim::kv>& i_Params);
    void LogOpenFromNotification(std::string_view i_Name);
    /// The application was paused (true) or resumed (false).
    void OnApplicationPause(bool i_Paused);

    // -- the four channels ---------------------------------------------------------------------------
    /// The generic event, a GameAnalytics design event; the key-value list is not sent by any channel.
    virtual void LogEvent(std::string_view i_EventCategory, std::string_view i_EventAction,
                          std::string_view i_EventLabel, std::int64_t i_Value,
                          const std::vector<TavrinSDKSlim::kv>& i_FirebaseEventTypes);
    virtual void LogGameAnalyticsEvent(std::string_view i_EventCategory, std::string_view i_EventAction,
                                       std::string_view i_EventLabel, float i_Value,
                                       const std::vector<TavrinSDKSlim::kv>& i_FirebaseEventTypes);
    virtual void LogGAException(std::string_view i_FuctionName, std::string_view i_ExMessage,
                                std::string_view i_StackTrace);
    /// "level" = CurrentLevel first, then the pairs; a pair keyed "level" or repeating a key drops the event.
    virtual void LogAppMetricaEvent(std::string_view i_EventName, const AppMetricaPairs& i_KeyPairs);
    /// Sent only once AppsFlyer was started.
    void LogAppsFlyerEvent(std::string_view i_EventName, const AppsFlyerValues& i_EventValue);

    // -- ad listeners (the global ad event records) ----------------------------------------------------
    virtual void LogBannerShownSuccess(const std::string& i_Placement);
    virtual void LogBannerShownFailed(const std::string& i_Placement, const IAdNetworkError& i_Error);
    virtual void LogInterstitialShownSuccess(const std::string& i_Placement);
    virtual void LogInterstitialShownFailed(const std::string& i_Placement, const IAdNetworkError& i_Error);
    virtual void LogRewardVideoShownSuccess(const std::string& i_Placement);
    virtual void LogRewardVideoShownFailed(const std::string& i_Placement, const IAdNetworkError& i_Error);

    // -- empty hooks ---------------------------------------------------------------------------------
    virtual void SetProperty(std::string_view, std::string_view) {}
    virtual void LogScreen(std::string_view) {}
    virtual void LogEventCritical(std::string_view, std::string_view, std::int64_t) {}

    /// The Facebook application id when there is one; the first two joined by a space when there are more.
    std::string GetFacebookAppIds() const;

    // -- parameter helpers: fill m_DummyKV and return a copy --------------------------------------------
    TavrinSDKSlim::kv kv(std::string i_Key, std::string_view i_Value);
    TavrinSDKSlim::kv kv(std::string i_Key, const char* i_Value) { return kv(std::move(i_Key), std::string_view(i_Value)); }
    TavrinSDKSlim::kv kv(std::string i_Key, int i_Value);
    TavrinSDKSlim::kv kv(std::string i_Key, std::int64_t i_Value);
    TavrinSDKSlim::kv kv(std::string i_Key, float i_Value);
    /// "True" or "False".
    TavrinSDKSlim::kv kv(std::string i_Key, bool i_Value);

    /// Diagnostics: the key-value list of the last LogEvent, and the last AppMetrica pairs as text.
    const std::vector<TavrinSDKSlim::kv>& LastEventKeyValues() const { return m_LastEventKeyValues; }
    const std::string& AppMetricaTupleLogs() const { return m_AppMetricaTupleLogs; }

  protected:
    bool IsSelected(eAnalyticsServices i_Service) const
    {
        return (static_cast<int>(AnalyticsServices) & static_cast<int>(i_Service)) != 0;
    }
    /// Initialises the Facebook SDK (or only activates the app when it already is).
    void FacebookInit(void (AnalyticsManagerBase::*i_OnInitialized)());
    /// The launch event, 2 seconds of game time from now.
    void ScheduleLaunchEvent();
    /// The key-value list of the level rows.
    std::vector<TavrinSDKSlim::kv> LevelKeyValues();

    bool m_IsGameAnalyticsInitialized = false;
    bool m_IsFirebaseInitialized = false;
    bool m_IsFacebookAnalyticsInitialized = false;
    bool m_IsAppsFlyerInitialized = false;
    AppMetricaPairs m_AppMetricaParams;
    TavrinSDKSlim::kv m_DummyKV;
    std::string m_AppMetricaTupleLogs;

  private:
    std::vector<TavrinSDKSlim::kv> m_LastEventKeyValues;
};

class AnalyticsManager : public AnalyticsManagerBase
{
    ENGINE_EXECUTION_ORDER(eExecutionOrder::AnalyticsManager)
};

/// The level as the dashboards write it: at least two digits, zero-padded (1 -> "01", 123 -> "123").
std::string LevelWithTwoDigits(int i_Level);

} // namespace TavrinSDKSlim
