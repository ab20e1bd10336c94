#pragma once
// The MAX adapter: the mediation network the game runs with, over the MaxSdk calls and callbacks
// (ads/maxsdk). Four components on objects below the ads manager: MAXMediation (the network) and its
// children MAXBanner, MAXInterstitial and MAXRewardVideo.
//
// Threads. The SDK delivers its callbacks on a thread of its own. Every handler here does nothing on
// that thread but post the step to the game thread through the main-thread dispatcher, in the order
// the callbacks came; records, audio, time and the retry timers are touched on the game thread only.
// The rewarded video's close step runs 0.05 s of real time after its dismissal reached the game, so a
// reward the network reports just after the dismissal still counts for that showing.
//
// One reward per showing: a showing starts at the show call and ends at its close step (or its display
// failure); a reward or dismissal that comes outside a showing, or again within it, changes nothing.
//
// Retries. A failed load of an interstitial or rewarded video is retried after 2^min(4, attempt)
// seconds of real time (2, 4, 8, 16, 16, ...); a load resets the attempt count.
//
// Keys. The SDK key (86 letters, digits, '-' and '_') and the ad-unit identifiers (16 hexadecimal
// digits) come from GameSettings' ads-mediation section: the Android identifier on Android, the iOS one
// anywhere else. A key or identifier of another form is reported once on stderr and the network is
// not started: ads stay off and the game plays on.
//
// Consent. Once the SDK is ready, and before the ad components start, the consent screen opens when
// the configuration requires consent, the player has not given it, and the SDK says the consent
// dialog may apply (Unknown or Applies). The adapter opens it through OpenConsentScreen, which the game
// flow sets (the menu lies above this module).

#include "ads/IMediationNetwork.h"
#include "ads/maxsdk/MaxSdk.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string>

namespace TavrinSDKSlim
{

/// True on an Android device; this build runs on desktops.
bool IsRunningOnAndroid();

/// The SDK key has the documented form.
bool IsValidMaxSdkKey(std::string_view i_Key);
/// An ad-unit identifier has the documented form.
bool IsValidMaxAdUnitId(std::string_view i_AdUnitId);

class MAXBanner : public engine::Component, public IBanner
{
  public:
    /// The placement sent when the request gives "None".
    std::string AndroidPlacementId = "banner_android";

    static std::string AdUnitId();

    void Initialize() override;
    void ShowBanner(const BannerEvents& i_BannerEvents) override;
    void HideBanner() override;
    void DestroyBanner() override;
    void SimulateFailedBannerLoad() override;
    void OnAppPause(bool) override {}

    bool IsBannerRequested() const { return m_IsBannerRequested; }
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

  private:
    void OnLoadFailed(const std::string& i_AdUnitId, int i_ErrorCode);

    KeptRecord<BannerEvents> m_BannerEventsDummy;
    bool m_IsBannerRequested = false;
};

class MAXInterstitial : public engine::Component, public IInterstitial
{
  public:
    /// The placement sent when the request gives "None".
    std::string AndroidPlacementId = "interstitial_android";

    static std::string AdUnitId();

    void Initialize() override;
    bool IsInterstitialAvailable() override;
    void ShowInterstitial(const InterstitialEvents& i_InterstitialEvents, bool i_IsDummyAd) override;
    void LoadInterstitial() override;
    void SimulateShownSuccessAndClose() override;
    void SimulateFailedInterstitialLoad() override;

    int RetryAttempt() const { return m_RetryAttempt; }
    /// Seconds of the last back-off.
    double RetryDelay() const { return m_RetryDelay; }
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

  private:
    // The steps, on the game thread.
    void OnLoaded();
    void OnLoadFailed();
    void OnFailedToDisplay(const std::string& i_AdUnitId, int i_ErrorCode);
    void OnDisplayed();
    void OnHidden();

    KeptRecord<InterstitialEvents> m_InterstitialEventsDummy;
    int m_RetryAttempt = 0;
    double m_RetryDelay = 0.0;
    bool m_InShowing = false;
    engine::Tween m_Retry;
};

class MAXRewardVideo : public engine::Component, public IRewardVideo
{
  public:
    static std::string AdUnitId();
    /// Seconds of real time between a dismissal reaching the game and the close step.
    static constexpr float k_CloseDelaySeconds = 0.05f;

    void Initialize() override;
    bool IsRewardVideoAvailable() override;
    void ShowRewardVideo(const RewardVideoEvents& i_RewardVideoCallbacks, bool i_IsDummyAd) override;
    void LoadRewardVideo();
    void SimulateShownSuccessAndClose() override;
    void SimulateFailedRewardVideoLoad() override;

    int RetryAttempt() const { return m_RetryAttempt; }
    double RetryDelay() const { return m_RetryDelay; }
    bool IsRVSuccess() const { return m_IsRVSuccess; }
    void OnDestroy() override;

  private:
    void OnLoaded();
    void OnLoadFailed();
    void OnFailedToDisplay(const std::string& i_AdUnitId, int i_ErrorCode);
    void OnDisplayed();
    void OnRewardReceived();
    /// The dismissal reached the game: next load now, close step after k_CloseDelaySeconds.
    void OnHidden();
    void Close();

    KeptRecord<RewardVideoEvents> m_RewardVideoEventsDummy;
    bool m_IsRVSuccess = false;
    bool m_InShowing = false;
    int m_RetryAttempt = 0;
    double m_RetryDelay = 0.0;
    engine::Tween m_Retry;
};

class MAXMediation : public engine::Component, public IMediationNetwork
{
  public:
    /// Opens the consent screen ("Screen_GDPR"); set by the game flow. Empty: nothing opens.
    static inline std::function<void()> OpenConsentScreen;

    engine::Ref<MAXBanner> m_MAXBanner;
    engine::Ref<MAXInterstitial> m_MAXInterstitial;
    engine::Ref<MAXRewardVideo> m_MAXRewardVideo;

    bool IsInit() const override { return m_IsInit; }
    void SetIsInit(bool i_Value) override { m_IsInit = i_Value; }
    void Init(std::function<void()> i_InitializedCallback) override;
    void ValidateRefs() override { SetRefs(); }
    void SetRefs() override;
    bool IsInterstitialAvailable() override;
    bool IsRewardVideoAvailable() override;
    void ShowBanner(const BannerEvents& i_BannerEvents) override;
    void ShowInterstitial(const InterstitialEvents& i_InterstitialEvents, bool i_IsDummyAd) override;
    void ShowRewardVideo(const RewardVideoEvents& i_RewardVideoEvents, bool i_IsDummyAd) override;
    void HideBanner() override;
    void DestroyBanner() override;
    void LoadInterstitial() override;
    void ShowMediationDebugger() override { MaxSdk::ShowMediationDebugger(); }
    void OnAppPause(bool) override {}
    engine::Event<>& OnInterstitialAdReadyEvent() override { return m_OnInterstitialAdReadyEvent; }
    engine::Event<>& OnInitializedCallback() override { return m_OnInitializedCallback; }
    IBanner* Banner() override { return m_MAXBanner.Get(); }
    IInterstitial* Interstitial() override { return m_MAXInterstitial.Get(); }
    IRewardVideo* RewardVideo() override { return m_MAXRewardVideo.Get(); }

    /// False when the keys were refused (reported once); the network then never starts.
    bool AreKeysValid() const { return m_KeysValid; }

    void Awake() override { SetRefs(); }
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

  private:
    void OnSdkInitialized(MaxSdk::ConsentDialogState i_ConsentDialogState);
    bool CheckKeys();

    bool m_IsInit = false;
    bool m_InitStarted = false;
    bool m_KeysValid = true;
    engine::Event<> m_OnInterstitialAdReadyEvent;
    engine::Event<> m_OnInitializedCallback;
};

} // namespace TavrinSDKSlim
