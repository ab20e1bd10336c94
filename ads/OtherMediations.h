#pragma once
// The two other mediation adapters a build can carry besides MAX:
//
// - IronSourceMediation: keeps ironSource's callback mapping (its handlers raise the stored records as
//   the network would), but reaches no network in this build: it never reports itself initialised, so
//   with it attached every rewarded-video request answers AdsMediationNotInitialized. Its simulate
//   operations play the mapped events; every error it maps reads code 100, "Dummy Description".
// - OrlendMediation: the publishing partner's adapter, which completes every call locally: it is
//   initialised at the first Init, reports every ad available, accepts every show and raises nothing
//   for full-screen ads; a banner reports shown at once and, on hide, destroyed then hidden.
//
// Which adapter the ads manager uses is named by eMediationNetworks and ePPNetworks (FindMediation).

#include "ads/IMediationNetwork.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine
{
class GameObject;
}

namespace TavrinSDKSlim
{

/// The adapter the settings name, among `i_Root`'s descendants (inactive included): the publisher's
/// when `i_PPNetwork` is ORLEND or the mediation is VELMORA, else MAX or ironSource; null when absent.
IMediationNetwork* FindMediation(const engine::GameObject& i_Root, eMediationNetworks i_Mediation, ePPNetworks i_PPNetwork);

// =================================================================================================
// ironSource
// =================================================================================================

/// The network's error value; in this build it answers the same whatever it was built from.
class IronSourceError
{
  public:
    IronSourceError(int i_ErrorCode, std::string i_ErrorDescription)
        : m_Code(i_ErrorCode), m_Description(std::move(i_ErrorDescription))
    {
    }
    std::string getErrorCode() const { return "100"; }
    std::string getCode() const { return "100"; }
    std::string getDescription() const { return "Dummy Description"; }
    /// As the rest of the subsystem hears it.
    IAdNetworkError ToAdNetworkError() const { return IAdNetworkError(getCode(), getDescription()); }

  private:
    int m_Code;
    std::string m_Description;
};

/// The network's reward placement.
class IronSourcePlacement
{
  public:
    IronSourcePlacement(std::string i_PlacementName, std::string i_RewardName, int i_RewardAmount)
        : m_PlacementName(std::move(i_PlacementName)), m_RewardName(std::move(i_RewardName)), m_RewardAmount(i_RewardAmount)
    {
    }
    const std::string& getPlacementName() const { return m_PlacementName; }
    const std::string& getRewardName() const { return m_RewardName; }
    int getRewardAmount() const { return m_RewardAmount; }

  private:
    std::string m_PlacementName;
    std::string m_RewardName;
    int m_RewardAmount;
};

class IronSourceBanner : public engine::Component, public IBanner
{
  public:
    std::string AndroidPlacementId = "banner_android";
    std::string IOSPlacementId = "banner_ios";

    void Initialize() override {}
    void ShowBanner(const BannerEvents&) override {}
    void HideBanner() override {}
    void DestroyBanner() override {}
    void SimulateFailedBannerLoad() override;
    void OnAppPause(bool) override {}

    // The network's callbacks; each acts only when a record is stored.
    void onBannerAdLoadFailed(const IronSourceError& i_Error);
    void onBannerAdScreenDismissed();
    void onBannerAdDestroyed();
    void onBannerAdScreenPresented();

    void Reflect(engine::Reflector& r) override;

  private:
    KeptRecord<BannerEvents> m_BannerEventsDummy;
    bool m_IsBannerRequested = false;
};

class IronSourceInterstitial : public engine::Component, public IInterstitial
{
  public:
    std::string AndroidPlacementId = "interstitial_android";
    std::string IOSPlacementId = "interstitial_ios";

    void Initialize() override {}
    bool IsInterstitialAvailable() override { return false; }
    void ShowInterstitial(const InterstitialEvents&, bool) override {}
    void LoadInterstitial() override {}
    void SimulateShownSuccessAndClose() override;
    void SimulateFailedInterstitialLoad() override;

    void onInterstitialAdShowFailed(const IronSourceError& i_Error);
    void onInterstitialAdOpened();
    /// On the game thread: the shown callbacks, then the game held still.
    void onInterstitialAdShowSucceeded();
    /// On the game thread: the game given back, then the close callbacks.
    void onInterstitialAdClosed();
    void onInterstitialAdReady() {}
    void onInterstitialAdLoadFailed(const IronSourceError&) {}

    void Reflect(engine::Reflector& r) override;

  private:
    void ShownStep();
    void ClosedStep();

    KeptRecord<InterstitialEvents> m_InterstitialEventsDummy;
};

class IronSourceRewardVideo : public engine::Component, public IRewardVideo
{
  public:
    void Initialize() override {}
    bool IsRewardVideoAvailable() override { return false; }
    void ShowRewardVideo(const RewardVideoEvents&, bool) override {}
    void SimulateShownSuccessAndClose() override;
    void SimulateFailedRewardVideoLoad() override;

    void onRewardedVideoAdOpened();
    void onRewardedVideoAdRewarded(const IronSourcePlacement& i_Placement);
    /// The close step runs 0.05 s of real time later, on the game thread.
    void onRewardedVideoAdClosed();
    void onRewardedVideoAdShowFailed(const IronSourceError& i_Error);

  private:
    void OpenedStep();
    void RewardedStep();
    void ClosedStep();

    KeptRecord<RewardVideoEvents> m_RewardVideoEventsDummy;
    bool m_IsRVSuccess = false;
};

class IronSourceMediation : public engine::Component, public IMediationNetwork
{
  public:
    engine::Ref<IronSourceBanner> m_IronSourceBanner;
    engine::Ref<IronSourceInterstitial> m_IronSourceInterstitial;
    engine::Ref<IronSourceRewardVideo> m_IronSourceRewardVideo;

    bool IsInit() const override { return m_IsInit; }
    void SetIsInit(bool i_Value) override { m_IsInit = i_Value; }
    /// Reaches no network: never reports initialised.
    void Init(std::function<void()>) override {}
    void ValidateRefs() override { SetRefs(); }
    void SetRefs() override;
    bool IsInterstitialAvailable() override;
    bool IsRewardVideoAvailable() override;
    void ShowBanner(const BannerEvents& i_Events) override;
    void ShowInterstitial(const InterstitialEvents& i_Events, bool i_IsDummyAd) override;
    void ShowRewardVideo(const RewardVideoEvents& i_Events, bool i_IsDummyAd) override;
    void HideBanner() override;
    void DestroyBanner() override;
    void LoadInterstitial() override;
    void ShowMediationDebugger() override {}
    void OnAppPause(bool) override {}
    engine::Event<>& OnInterstitialAdReadyEvent() override { return m_OnInterstitialAdReadyEvent; }
    engine::Event<>& OnInitializedCallback() override { return m_OnInitializedCallback; }
    IBanner* Banner() override { return m_IronSourceBanner.Get(); }
    IInterstitial* Interstitial() override { return m_IronSourceInterstitial.Get(); }
    IRewardVideo* RewardVideo() override { return m_IronSourceRewardVideo.Get(); }

    void Awake() override { SetRefs(); }

  private:
    bool m_IsInit = false;
    engine::Event<> m_OnInterstitialAdReadyEvent;
    engine::Event<> m_OnInitializedCallback;
};

// =================================================================================================
// The publishing partner
// =================================================================================================

class OrlendBanner : public engine::Component, public IBanner
{
  public:
    std::string AndroidPlacementId = "banner_android";
    std::string IOSPlacementId = "banner_ios";

    void Initialize() override {}
    void ShowBanner(const BannerEvents& i_BannerEvents) override;
    void HideBanner() override;
    void DestroyBanner() override {}
    void SimulateFailedBannerLoad() override {}
    void OnAppPause(bool) override {}
    bool IsBannerRequested() const { return m_IsBannerRequested; }

    void Reflect(engine::Reflector& r) override;

  private:
    KeptRecord<BannerEvents> m_BannerEventsDummy;
    bool m_IsBannerRequested = false;
};

class OrlendInterstitial : public engine::Component, public IInterstitial
{
  public:
    void Initialize() override {}
    bool IsInterstitialAvailable() override { return true; }
    void ShowInterstitial(const InterstitialEvents&, bool) override {}
    void LoadInterstitial() override {}
    void SimulateShownSuccessAndClose() override {}
    void SimulateFailedInterstitialLoad() override {}
};

class OrlendRewardVideo : public engine::Component, public IRewardVideo
{
  public:
    void Initialize() override {}
    bool IsRewardVideoAvailable() override { return true; }
    void ShowRewardVideo(const RewardVideoEvents&, bool) override {}
    void SimulateShownSuccessAndClose() override {}
    void SimulateFailedRewardVideoLoad() override {}
};

class OrlendMediation : public engine::Component, public IMediationNetwork
{
  public:
    engine::Ref<OrlendBanner> VelmoraBanner;
    engine::Ref<OrlendInterstitial> VelmoraInterstitial;
    engine::Ref<OrlendRewardVideo> VelmoraRewardVideo;

    bool IsInit() const override { return m_IsInit; }
    void SetIsInit(bool i_Value) override { m_IsInit = i_Value; }
    /// Initialises the components and reports initialised at once.
    void Init(std::function<void()> i_InitializedCallback) override;
    void ValidateRefs() override { SetRefs(); }
    void SetRefs() override;
    bool IsInterstitialAvailable() override { return true; }
    bool IsRewardVideoAvailable() override { return true; }
    void ShowBanner(const BannerEvents& i_Events) override;
    void ShowInterstitial(const InterstitialEvents& i_Events, bool i_IsDummyAd) override;
    void ShowRewardVideo(const RewardVideoEvents& i_Events, bool i_IsDummyAd) override;
    void HideBanner() override;
    void DestroyBanner() override;
    void LoadInterstitial() override;
    void ShowMediationDebugger() override {}
    void OnAppPause(bool) override {}
    engine::Event<>& OnInterstitialAdReadyEvent() override { return m_OnInterstitialAdReadyEvent; }
    engine::Event<>& OnInitializedCallback() override { return m_OnInitializedCallback; }
    IBanner* Banner() override { return VelmoraBanner.Get(); }
    IInterstitial* Interstitial() override { return VelmoraInterstitial.Get(); }
    IRewardVideo* RewardVideo() override { return VelmoraRewardVideo.Get(); }
    void SetBanner(OrlendBanner* i_Banner) { VelmoraBanner = i_Banner; }
    void SetInterstitial(OrlendInterstitial* i_Interstitial) { VelmoraInterstitial = i_Interstitial; }
    void SetRewardVideo(OrlendRewardVideo* i_RewardVideo) { VelmoraRewardVideo = i_RewardVideo; }

    void Awake() override { SetRefs(); }

  private:
    bool m_IsInit = false;
    engine::Event<> m_OnInterstitialAdReadyEvent;
    engine::Event<> m_OnInitializedCallback;
};

} // namespace TavrinSDKSlim
