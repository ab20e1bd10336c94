#pragma once
// The ads manager: the game's one entry to advertising.
//
// It owns the active mediation network (the MAX adapter among its children unless another is set),
// starts it on the first of "remote settings arrived" and "RemoteConfigTimeoutSeconds passed" (once,
// and only while ads are remotely enabled), gates every request by the remote switches, keeps one
// per-request event record per ad type (rebuilt from the global record and the caller's callbacks on
// each request), feeds interstitial pacing from the level hooks, re-arms the interstitial cool-down
// after every interstitial and successful rewarded video, counts watched ads in storage and polls
// rewarded-video availability every 2 seconds.
//
//   AdsManager::Instance().ShowRewardVideo(onSuccess, onFail, RewardVideoPlacementIDs::LevelCompleted_ClaimRV);
//
// Gates: a banner, interstitial or load request that fails a gate is ignored; a rewarded-video request
// answers why (eRewardVideoCallResult) and shows nothing unless Success. In dummy-ads mode (development
// builds, AdsMediation's switch) full-screen requests skip the load check and the adapter only opens
// them; the dummy ad screens finish them.
//
// Every request and what it came to is raised on OnAdRequest (the --events lines).

#include "ads/IMediationNetwork.h"
#include "ads/InterstitialHandler.h"
#include "ads/RewardVideoCallResult.h"
#include "core/AdEventRecords.h"
#include "core/ExecutionOrder.h"
#include "core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string>
#include <string_view>

namespace TavrinSDKSlim
{

class AdsManager;
class AdsInterstitialPreview;
class IMediationNetwork;

/// The rewarded-video placements the game's buttons use; "None" means no placement.
struct RewardVideoPlacementIDs
{
    static constexpr std::string_view None = "None";
    static constexpr std::string_view LevelFailedRevive_ReviveRV = "LevelFailedRevive_ReviveRV";
    static constexpr std::string_view LevelCompleted_ClaimRV = "LevelCompleted_ClaimRV";
};

/// The name of a result, as the --events lines write it.
std::string_view ToString(eRewardVideoCallResult i_Result);

/// One ad request and what it came to: the ad type ("Banner", "Interstitial", "RewardVideo"), its
/// placement and the result ("Success", a gate's reason, "NotLoaded", "Preview", "Dummy").
struct AdRequestRecord
{
    std::string_view type;
    std::string placement;
    std::string_view result;
};

class AdsManagerBase : public Singleton<AdsManager>
{
    ENGINE_EXECUTION_ORDER(eExecutionOrder::AdsManager)

  public:
    // -- settings (scene fields) -----------------------------------------------------------------------
    /// Inside the authoring tool, treat every ad type as enabled and loaded (cleared elsewhere).
    bool AdsAlwaysAvailableInEditor = false;
    /// Show the banner once mediation is initialised.
    bool AutoShowBanner = true;
    /// Seconds between mediation initialisation and DelayedStart.
    float BannerDelayStart = 1.0f;
    /// Seconds to wait for the remote settings before starting mediation anyway.
    int RemoteConfigTimeoutSeconds = 5;
    /// Count down (AdsInterstitialPreview) before a real interstitial.
    bool ShowInterstitialPreview = true;
    /// The preview; may be absent.
    engine::Ref<AdsInterstitialPreview> m_AdsInterstitialPreview;
    /// The network the build runs with (the publishing partner's when PPNetworkType is ORLEND).
    eMediationNetworks MediationNetworkType = eMediationNetworks::MAX;
    ePPNetworks PPNetworkType = ePPNetworks::None;
    /// The active network's component; when none is set, the adapter the two settings name among the
    /// children.
    engine::Ref<engine::Component> m_MediationNetwork;

    // -- the global records and events ---------------------------------------------------------------------
    static inline BannerEvents& BannerEventsGlobal = TavrinSDKSlim::BannerEventsGlobal;
    static inline InterstitialEvents& InterstitialEventsGlobal = TavrinSDKSlim::InterstitialEventsGlobal;
    static inline RewardVideoEvents& RewardVideoEventsGlobal = TavrinSDKSlim::RewardVideoEventsGlobal;
    /// Raised once when mediation is initialised.
    static inline engine::Event<> OnAdsMediationInitialized;
    static inline engine::Event<> OnBannerShown;
    static inline engine::Event<> OnBannerHidden;
    /// Raised when the polled rewarded-video availability changes, with the new value.
    static inline engine::Event<bool> OnRewardVideoAvailabilityChange;
    /// Every request and its result.
    static inline engine::Event<const AdRequestRecord&> OnAdRequest;
    /// Seconds between availability polls.
    static constexpr float k_RVAvailbilityCounterCheckerTimer = 2.0f;

    AdsManagerBase();

    // -- state ----------------------------------------------------------------------------------------
    /// The active network, or null.
    IMediationNetwork* MediationNetwork() const;
    bool IsInit() const { return m_IsInit; }
    InterstitialHandler& Interstitials() { return m_InterstitialHandler; }
    bool IsLevelCompleted() const { return m_IsLevelCompleted; }
    bool IsRewardVideoShownOnThisLevel() const { return m_IsRewardVideoShownOnThisLevel; }
    bool WasInitMediationCalled() const { return m_WasInitMediationCalled; }
    bool RVAvailabilityState() const { return m_RVAvailabilityState; }

    // -- gates (remote settings, read live) -----------------------------------------------------------------
    bool IsAdsMediationRemotelyEnabled() const;
    bool IsBannerRemotelyEnabled() const;
    bool IsInterstitialRemotelyEnabled() const;
    bool IsRewardVideoRemotelyEnabled() const;
    bool IsInterstitialLoaded() const;
    bool IsRewardVideoLoaded() const;
    /// Dummy-ads mode (development builds only).
    static bool IsDummyAdsMode();
    /// Inside the authoring tool (never on this platform).
    static bool IsRunningInEditor();

    // -- requests (any callback may be empty) ---------------------------------------------------------------
    void ShowBanner(BannerShown::Callback i_ShownCallback, std::string_view i_PlacementId,
                    BannerHidden::Callback i_HiddenCallback, BannerFailed::Callback i_FailedCallback,
                    BannerDestroyed::Callback i_DestroyedCallback);
    void HideBanner();
    void DestroyBanner();
    void LoadInterstitial();
    void ShowInterstitial(InterstitialShown::Callback i_InterstitialShown, std::string_view i_PlacementId,
                          InterstitialOpen::Callback i_InterstitialOpen, InterstitialClose::Callback i_InterstitialClose,
                          InterstitialShownFail::Callback i_InterstitialShownFail);
    eRewardVideoCallResult ShowRewardVideo(RewardVideoSuccess::Callback i_SuccessCallback, std::string_view i_PlacementName,
                                           RewardVideoOpen::Callback i_OpenCallback,
                                           RewardVideoClose::Callback i_CloseCallback,
                                           RewardVideoFail::Callback i_FailCallback);
    /// Calls `i_CloseWithSuccessCallback` when the video closes watched to success, else
    /// `i_CloseWithFailCallback` (each if present).
    eRewardVideoCallResult ShowRewardVideo(std::function<void()> i_CloseWithSuccessCallback,
                                           std::function<void()> i_CloseWithFailCallback,
                                           std::string_view i_PlacementName);
    void ShowMediationDebugPanel();
    /// The application was paused or resumed: forwarded to the network outside the authoring tool.
    void OnApplicationPause(bool i_Pause);

    // -- level hooks, called by the game-state machine before its own level events ----------------------------
    virtual void LevelLoaded();
    virtual void LevelCompleted() { m_IsLevelCompleted = true; }
    virtual void LevelFailed() { m_IsLevelCompleted = false; }
    virtual void TryShowInterstitial(bool i_IsLevelCompleted);
    /// The launch interstitial: shows the first interstitial that finishes loading, once per run.
    virtual void ShowInterstitialOnLaunch();
    /// A developer shortcut moved or reset the level.
    virtual void OnDeveloperShortcutUsed() {}

    // -- developer operations ---------------------------------------------------------------------------
    void ShowInterstitialTimedBased_Debug();
    void ShowInterstitialNormal_Debug();
    void ShowRewardVideo_Debug();
    void InvokeInterstitialShown();
    void InvokeBannerShown();
    void InvokeBannerHidden() { HideBanner(); }
    void InvokeDestroyBanner() { DestroyBanner(); }

    // -- lifecycle --------------------------------------------------------------------------------------
    void OnAwakeEvent() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

    /// Starts mediation when it may (no network, ads remotely off or already started: nothing).
    void InitMediation();

  protected:
    void RemoteConfigTimeout();
    void OnFirebaseRemotConfigUpdated(bool i_UpdateResult);
    void onAdsMediationInitialized();
    void DelayedStart();
    void onRewardVideoClosed(const std::string& i_PlacementName, bool i_IsRVSuccess);
    void onInterstitialShown(const std::string& i_PlacementName);
    void onBannerShown(const std::string& i_PlacementName);
    void onBannerHidden(const std::string& i_PlacementName);
    void Report(std::string_view i_Type, std::string_view i_Placement, std::string_view i_Result);

    bool m_IsInit = false;
    InterstitialHandler m_InterstitialHandler;
    BannerEvents m_BannerEventsDummy;
    InterstitialEvents m_InterstitialEventsDummy;
    RewardVideoEvents m_RewardVideoCallbacksDummy;
    float m_RVAvailbilityCounterChecker = k_RVAvailbilityCounterCheckerTimer;
    bool m_RVAvailabilityState = false;
    bool m_WasInitMediationCalled = false;
    bool m_IsLevelCompleted = false;
    bool m_IsRewardVideoShownOnThisLevel = false;
    engine::Tween m_RemoteConfigTimeout;
    engine::Tween m_DelayedStart;
};

class AdsManager : public AdsManagerBase
{
    ENGINE_EXECUTION_ORDER(eExecutionOrder::AdsManager)
};

} // namespace TavrinSDKSlim
