#pragma once
// The managers advertising needs (storage, analytics, remote settings, ads) in a test engine, with
// either the MAX adapter over the simulated ad network or a scripted network of the test's own
// (FakeNetwork), valid ad keys installed, and everything the ads touch put back afterwards.

#include "ads/AdsManager.h"
#include "ads/FullScreenAdPause.h"
#include "ads/IMediationNetwork.h"
#include "ads/MAXMediation.h"
#include "ads/maxsdk/SimulatedAdNetwork.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/RemoteSettingsManager.h"
#include "core/GameConfig.h"
#include "core/GameSettings.h"
#include "core/StorageManager.h"
#include "engine/core/GameObject.h"
#include "support/ShippedAssets.h"
#include "support/TestEngine.h"

#include <memory>
#include <string>
#include <vector>

namespace test
{

/// A network whose availability, initialisation and shows the test decides and sees.
class FakeNetwork : public engine::Component, public TavrinSDKSlim::IMediationNetwork
{
  public:
    bool interstitialAvailable = true;
    bool rewardVideoAvailable = true;
    int inits = 0;
    int loads = 0;
    std::vector<std::string> interstitialShows; // placement, "dummy:" first for dummy shows
    std::vector<std::string> rewardShows;
    TavrinSDKSlim::RewardVideoEvents lastRewardVideo;
    TavrinSDKSlim::InterstitialEvents lastInterstitial;

    /// The network reports itself ready.
    void FinishInit()
    {
        m_IsInit = true;
        m_OnInit.Raise();
    }

    bool IsInit() const override { return m_IsInit; }
    void SetIsInit(bool i_Value) override { m_IsInit = i_Value; }
    void Init(std::function<void()> i_InitializedCallback) override
    {
        ++inits;
        m_OnInit.Add(this, std::move(i_InitializedCallback));
    }
    void ValidateRefs() override {}
    void SetRefs() override {}
    bool IsInterstitialAvailable() override { return interstitialAvailable; }
    bool IsRewardVideoAvailable() override { return rewardVideoAvailable; }
    void ShowBanner(const TavrinSDKSlim::BannerEvents&) override {}
    void ShowInterstitial(const TavrinSDKSlim::InterstitialEvents& i_Events, bool i_IsDummyAd) override
    {
        lastInterstitial = i_Events;
        interstitialShows.push_back((i_IsDummyAd ? "dummy:" : "") + i_Events.PlacementId);
    }
    void ShowRewardVideo(const TavrinSDKSlim::RewardVideoEvents& i_Events, bool i_IsDummyAd) override
    {
        lastRewardVideo = i_Events;
        rewardShows.push_back((i_IsDummyAd ? "dummy:" : "") + i_Events.PlacementId);
    }
    void HideBanner() override {}
    void DestroyBanner() override {}
    void LoadInterstitial() override { ++loads; }
    void ShowMediationDebugger() override {}
    void OnAppPause(bool) override {}
    engine::Event<>& OnInterstitialAdReadyEvent() override { return m_OnReady; }
    engine::Event<>& OnInitializedCallback() override { return m_OnInit; }
    TavrinSDKSlim::IBanner* Banner() override { return nullptr; }
    TavrinSDKSlim::IInterstitial* Interstitial() override { return nullptr; }
    TavrinSDKSlim::IRewardVideo* RewardVideo() override { return nullptr; }

  private:
    bool m_IsInit = false;
    engine::Event<> m_OnInit;
    engine::Event<> m_OnReady;
};

/// Ad keys of the documented form.
inline std::shared_ptr<TavrinSDKSlim::GameSettings> ValidAdSettings()
{
    auto settings = std::make_shared<TavrinSDKSlim::GameSettings>();
    auto& a = settings->AdsMediation;
    a.MAXSDKKey = std::string(86, 'k');
    a.MAXBannerAdUnitIdAndroid = a.MAXBannerAdUnitIdIOS = "00000000000000b1";
    a.MAXInterstitialAdUnitIdAndroid = a.MAXInterstitialAdUnitIdIOS = "00000000000000a1";
    a.MAXRewardVideoAdUnitIdAndroid = a.MAXRewardVideoAdUnitIdIOS = "00000000000000c1";
    return settings;
}

/// A quick, always-filling network: ready 0.1 s after initialisation, loads in 0.5 s, ads of 1 s
/// (interstitial) and 2 s (rewarded video) that close by themselves.
inline TavrinSDKSlim::StandIns::AdNetworkSettings QuickNetwork()
{
    TavrinSDKSlim::StandIns::AdNetworkSettings s;
    s.initDelaySeconds = 0.1f;
    s.loadLatencySeconds = 0.5f;
    s.interstitialSeconds = 1.0f;
    s.rewardedSeconds = 2.0f;
    return s;
}

class AdsScene
{
  public:
    enum class eNetwork
    {
        Max,
        Fake,
    };

    explicit AdsScene(eNetwork i_Network = eNetwork::Max,
                      TavrinSDKSlim::StandIns::AdNetworkSettings i_Settings = QuickNetwork())
    {
        using namespace TavrinSDKSlim;
        Network().Reset();
        MaxSdkCallbacks::ClearAll();
        FullScreenAdPause::Reset();
        Network().Configure(i_Settings);
        Network().Seed(7);
        GameSettings::SetInstance(ValidAdSettings());
        // Real (simulated) ads: development builds would otherwise show the dummy ones.
        auto config = std::make_shared<GameConfig>(GameConfig::Get());
        config->AdsMediation.m_UseDummyAdsOnDevice = false;
        GameConfig::SetInstance(config);

        engine::GameObject& managers = t.Scene().CreateObject("Managers");
        t.Scene().CreateObject("StorageManager", &managers).AddComponent<StorageManager>();
        t.Scene().CreateObject("AnalyticsManager", &managers).AddComponent<AnalyticsManager>();
        t.Scene().CreateObject("RemoteSettingsManager", &managers).AddComponent<RemoteSettingsManager>();
        engine::GameObject& adsObject = t.Scene().CreateObject("AdsManager", &managers);
        if (i_Network == eNetwork::Max)
        {
            engine::GameObject& max = t.Scene().CreateObject("MAXMediation", &adsObject);
            max.AddComponent<MAXMediation>();
            t.Scene().CreateObject("MAXBanner", &max).AddComponent<MAXBanner>();
            t.Scene().CreateObject("MAXInterstitial", &max).AddComponent<MAXInterstitial>();
            t.Scene().CreateObject("MAXRewardVideo", &max).AddComponent<MAXRewardVideo>();
            max.GetComponent<MAXMediation>()->SetRefs();
        }
        ads = &adsObject.AddComponent<AdsManager>();
        if (i_Network == eNetwork::Fake)
        {
            fake = &t.Scene().CreateObject("Fake", &adsObject).AddComponent<FakeNetwork>();
            ads->m_MediationNetwork = fake;
        }
        max = adsObject.GetComponentInChildren<MAXMediation>(true);
        t.Tick();
    }
    ~AdsScene()
    {
        using namespace TavrinSDKSlim;
        Network().WaitForDeliveries();
        Network().Reset();
        MaxSdkCallbacks::ClearAll();
        FullScreenAdPause::Reset();
        GameSettings::SetInstance(nullptr);
        GameConfig::SetInstance(nullptr);
        AdsManagerBase::OnAdRequest.Clear();
    }
    AdsScene(const AdsScene&) = delete;
    AdsScene& operator=(const AdsScene&) = delete;

    static TavrinSDKSlim::StandIns::SimulatedAdNetwork& Network()
    {
        return TavrinSDKSlim::StandIns::SimulatedAdNetwork::Instance();
    }
    TavrinSDKSlim::FirebaseRemoteConfig& Remote()
    {
        return TavrinSDKSlim::RemoteSettingsManager::Instance().FirebaseRemoteConfig;
    }
    TavrinSDKSlim::StorageManager& Storage() { return TavrinSDKSlim::StorageManager::Instance(); }

    /// The remote settings arrive: mediation starts (when it may).
    void RemoteSettingsArrive() { TavrinSDKSlim::RemoteSettingsManager::OnFirebaseRemotConfigUpdated.Raise(true); }
    /// Frames of 0.02 s for `i_Seconds` of real time.
    void Run(double i_Seconds) { t.TickUntil(t.Clock().UnscaledTime() + i_Seconds, 0.02); }
    /// Starts mediation and runs until it is initialised, its first loads are in and DelayedStart ran.
    void StartAndLoad()
    {
        RemoteSettingsArrive();
        if (fake) fake->FinishInit();
        Run(2.0);
    }

    /// The SDK calls of one name, in order.
    std::vector<TavrinSDKSlim::StandIns::SdkCall> Calls(const std::string& i_Name) const
    {
        std::vector<TavrinSDKSlim::StandIns::SdkCall> out;
        for (const auto& call : Network().Calls())
            if (call.name == i_Name) out.push_back(call);
        return out;
    }

    TestEngine t;
    TavrinSDKSlim::AdsManager* ads = nullptr;
    TavrinSDKSlim::MAXMediation* max = nullptr;
    FakeNetwork* fake = nullptr;
};

} // namespace test
