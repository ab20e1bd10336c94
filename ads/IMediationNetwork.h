#pragma once
// The seam between the ads manager and the ad-network adapters: the network interface with its three
// ad-type components, and the names of the networks a build can carry.
//
// A request travels as an event record (core/AdEventRecords.h): the ads manager prepares one per ad
// type from the global record and the caller's callbacks, hands it to the adapter, and the adapter
// raises the record's callbacks as the network reports. Contract of every adapter:
// - A show operation keeps (a copy of) the record it is given; every later callback of that ad type
//   goes to the kept record until the next show.
// - With `i_IsDummyAd` the component does not contact the network: it raises only the open step
//   (interstitial: OnOpened; rewarded video: the displayed step, which also mutes the game); the
//   dummy ad screens finish the ad through the simulate operations.
// - SimulateShownSuccessAndClose plays the success path without the network (interstitial: shown,
//   then closed; rewarded video: reward, then dismissed, so the close callbacks get true).
//   SimulateFailedInterstitialLoad plays a load failure (which schedules a reload);
//   SimulateFailedRewardVideoLoad plays a display failure with code 100 and then a dismissal;
//   SimulateFailedBannerLoad plays a banner load failure with code 100.
// - A simulate operation before any show of its type first makes a record of its own holding the
//   global record's callbacks (EnsureRecord), so the global listeners still hear it.
// - Callbacks are raised on the game thread only.

#include "core/AdEventRecords.h"
#include "engine/assets/Reflector.h"
#include "engine/core/Event.h"

#include <functional>
#include <optional>

namespace TavrinSDKSlim
{

/// The mediation networks a build can be made with.
enum class eMediationNetworks : int
{
    None = 0,
    ironSource = 1,
    MAX = 2,
    /// The publisher's own mediation network.
    VELMORA = 3,
};

/// The publishing partner's network.
enum class ePPNetworks : int
{
    None = 0,
    ORLEND = 1,
    /// The maker's own label.
    TAVIC = 2,
};

static_assert(static_cast<int>(eMediationNetworks::VELMORA) == 3 && static_cast<int>(ePPNetworks::TAVIC) == 2);

} // namespace TavrinSDKSlim

ENGINE_ENUM_NAMES(TavrinSDKSlim::eMediationNetworks, {TavrinSDKSlim::eMediationNetworks::None, "None"},
                  {TavrinSDKSlim::eMediationNetworks::ironSource, "ironSource"},
                  {TavrinSDKSlim::eMediationNetworks::MAX, "MAX"},
                  {TavrinSDKSlim::eMediationNetworks::VELMORA, "VELMORA"});
ENGINE_ENUM_NAMES(TavrinSDKSlim::ePPNetworks, {TavrinSDKSlim::ePPNetworks::None, "None"},
                  {TavrinSDKSlim::ePPNetworks::ORLEND, "ORLEND"}, {TavrinSDKSlim::ePPNetworks::TAVIC, "TAVIC"});

namespace TavrinSDKSlim
{

class IBanner
{
  public:
    virtual ~IBanner() = default;
    virtual void Initialize() = 0;
    virtual void ShowBanner(const BannerEvents& i_BannerEvents) = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual void SimulateFailedBannerLoad() = 0;
    virtual void OnAppPause(bool i_Pause) = 0;
};

class IInterstitial
{
  public:
    virtual ~IInterstitial() = default;
    virtual void Initialize() = 0;
    /// An interstitial is loaded and ready.
    virtual bool IsInterstitialAvailable() = 0;
    virtual void ShowInterstitial(const InterstitialEvents& i_InterstitialEvents, bool i_IsDummyAd) = 0;
    virtual void LoadInterstitial() = 0;
    virtual void SimulateShownSuccessAndClose() = 0;
    virtual void SimulateFailedInterstitialLoad() = 0;
};

class IRewardVideo
{
  public:
    virtual ~IRewardVideo() = default;
    virtual void Initialize() = 0;
    /// A rewarded video is loaded and ready.
    virtual bool IsRewardVideoAvailable() = 0;
    virtual void ShowRewardVideo(const RewardVideoEvents& i_RewardVideoEvents, bool i_IsDummyAd) = 0;
    virtual void SimulateShownSuccessAndClose() = 0;
    virtual void SimulateFailedRewardVideoLoad() = 0;
};

class IMediationNetwork
{
  public:
    virtual ~IMediationNetwork() = default;

    /// The network has finished initialising.
    virtual bool IsInit() const = 0;
    virtual void SetIsInit(bool i_Value) = 0;
    /// Adds `i_InitializedCallback` to OnInitializedCallback and starts the network; when it is ready the
    /// adapter initialises its banner, interstitial and rewarded-video components (in this order), sets
    /// IsInit and raises OnInitializedCallback.
    virtual void Init(std::function<void()> i_InitializedCallback) = 0;
    /// Configuration-time check: resolves the references (SetRefs).
    virtual void ValidateRefs() = 0;
    /// Finds the three components among the adapter's children where they are not set.
    virtual void SetRefs() = 0;
    virtual bool IsInterstitialAvailable() = 0;
    virtual bool IsRewardVideoAvailable() = 0;
    virtual void ShowBanner(const BannerEvents& i_BannerEvents) = 0;
    virtual void ShowInterstitial(const InterstitialEvents& i_InterstitialEvents, bool i_IsDummyAd) = 0;
    virtual void ShowRewardVideo(const RewardVideoEvents& i_RewardVideoEvents, bool i_IsDummyAd) = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual void LoadInterstitial() = 0;
    /// Opens the network's own diagnostics screen.
    virtual void ShowMediationDebugger() = 0;
    virtual void OnAppPause(bool i_Pause) = 0;
    /// Raised each time an interstitial finishes loading (game thread).
    virtual engine::Event<>& OnInterstitialAdReadyEvent() = 0;
    /// Raised once the network is initialised.
    virtual engine::Event<>& OnInitializedCallback() = 0;
    virtual IBanner* Banner() = 0;
    virtual IInterstitial* Interstitial() = 0;
    virtual IRewardVideo* RewardVideo() = 0;
};

/// A component's kept record: the given one on a show, or one holding the global callbacks when a
/// simulated event comes before any show (the "ensure a record" rule).
template <class Record> class KeptRecord
{
  public:
    void Keep(const Record& i_Record) { m_Record = i_Record; }
    bool Has() const { return m_Record.has_value(); }
    /// The kept record; null when none was kept.
    const Record* Get() const { return m_Record ? &*m_Record : nullptr; }
    /// The kept record, made from `i_Global`'s callbacks when there was none.
    const Record& Ensure(const Record& i_Global)
    {
        if (!m_Record)
        {
            m_Record.emplace();
            m_Record->InjectCallBacks(i_Global, true);
        }
        return *m_Record;
    }

  private:
    std::optional<Record> m_Record;
};

} // namespace TavrinSDKSlim
