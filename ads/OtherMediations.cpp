// Sections: [Choosing an adapter] [ironSource] [Publisher]

#include "ads/OtherMediations.h"

#include "ads/AdsManager.h"
#include "ads/FullScreenAdPause.h"
#include "ads/MAXMediation.h"
#include "core/MainThreadDispatcher.h"
#include "engine/assets/Reflector.h"
#include "engine/core/GameObject.h"

namespace TavrinSDKSlim
{

// =================================================================================================
// [Choosing an adapter]
// =================================================================================================

IMediationNetwork* FindMediation(const engine::GameObject& i_Root, eMediationNetworks i_Mediation, ePPNetworks i_PPNetwork)
{
    // Tested before the switch because either value alone selects this adapter: ORLEND together
    // with MAX still gives OrlendMediation, not MAXMediation.
    if (i_PPNetwork == ePPNetworks::ORLEND || i_Mediation == eMediationNetworks::VELMORA)
        return i_Root.GetComponentInChildren<OrlendMediation>(true);
    switch (i_Mediation)
    {
    case eMediationNetworks::MAX: return i_Root.GetComponentInChildren<MAXMediation>(true);
    case eMediationNetworks::ironSource: return i_Root.GetComponentInChildren<IronSourceMediation>(true);
    // Null also comes back from the cases above when no such component lies below the root, so
    // callers must test the result.
    default: return nullptr;
    }
}

// =================================================================================================
// [ironSource]
// =================================================================================================

namespace
{
/// Runs `i_Step` on the game thread (now, or `i_Delay` seconds of real time after the next drain) if the
/// component still exists.
template <class T> void OnGameThread(T* i_Self, void (T::*i_Step)(), float i_Delay = 0.0f)
{
    // The step runs later, when the component may already be destroyed. The Ref is therefore
    // resolved inside the queued function, and a vanished component turns the step into nothing.
    engine::Ref<T> self(i_Self);
    auto run = [self, i_Step] {
        if (T* live = self.Get()) (live->*i_Step)();
    };
    if (i_Delay > 0.0f) MainThreadDispatcher::Post(run, i_Delay);
    else MainThreadDispatcher::Post(run);
}
} // namespace

// The record is empty until a banner request has been kept; a failure before that goes unreported.
void IronSourceBanner::onBannerAdLoadFailed(const IronSourceError& i_Error)
{
    if (const BannerEvents* record = m_BannerEventsDummy.Get()) record->OnFailed(i_Error.ToAdNetworkError());
}
void IronSourceBanner::onBannerAdScreenDismissed()
{
    if (const BannerEvents* record = m_BannerEventsDummy.Get()) record->OnHidden();
}
void IronSourceBanner::onBannerAdDestroyed()
{
    // One SDK report becomes two events, destruction before hiding, in the same order as
    // MAXBanner::DestroyBanner raises them.
    if (const BannerEvents* record = m_BannerEventsDummy.Get())
    {
        record->OnDestroyed();
        record->OnHidden();
    }
}
void IronSourceBanner::onBannerAdScreenPresented()
{
    if (const BannerEvents* record = m_BannerEventsDummy.Get()) record->OnShown();
}
// Feeds a made-up error through the same handler a real failure uses, so the conversion to the
// common error type is exercised as well. The event is raised before this returns.
void IronSourceBanner::SimulateFailedBannerLoad()
{
    m_BannerEventsDummy.Ensure(BannerEventsGlobal);
    onBannerAdLoadFailed(IronSourceError(100, "Simulated Banner Error"));
}
void IronSourceBanner::Reflect(engine::Reflector& r)
{
    r.Field("AndroidPlacementId", AndroidPlacementId);
    r.Field("IOSPlacementId", IOSPlacementId);
}

void IronSourceInterstitial::onInterstitialAdShowFailed(const IronSourceError& i_Error)
{
    if (const InterstitialEvents* record = m_InterstitialEventsDummy.Get())
        record->OnShownFailed(i_Error.ToAdNetworkError());
}
void IronSourceInterstitial::onInterstitialAdOpened()
{
    if (const InterstitialEvents* record = m_InterstitialEventsDummy.Get()) record->OnOpened();
}
// The shown and closed reports are both queued, so the pause is held and released on the game
// thread, in the order they were posted.
void IronSourceInterstitial::onInterstitialAdShowSucceeded() { OnGameThread(this, &IronSourceInterstitial::ShownStep); }
void IronSourceInterstitial::onInterstitialAdClosed() { OnGameThread(this, &IronSourceInterstitial::ClosedStep); }
void IronSourceInterstitial::ShownStep()
{
    const InterstitialEvents* record = m_InterstitialEventsDummy.Get();
    // Without a record the pause is not held either. ClosedStep makes the same test, so neither
    // half of the pair runs when there was no request.
    if (!record) return;
    record->OnShownSuccess();
    FullScreenAdPause::Hold();
}
void IronSourceInterstitial::ClosedStep()
{
    const InterstitialEvents* record = m_InterstitialEventsDummy.Get();
    if (!record) return;
    // The game is released before the listener hears of the close, since that listener may carry
    // the game on.
    FullScreenAdPause::Release();
    record->OnClosed();
}
// Both steps are posted, so nothing has happened yet when this returns. The next drain runs
// ShownStep and then ClosedStep, giving OnShownSuccess, hold, release and OnClosed.
void IronSourceInterstitial::SimulateShownSuccessAndClose()
{
    m_InterstitialEventsDummy.Ensure(InterstitialEventsGlobal);
    onInterstitialAdShowSucceeded();
    onInterstitialAdClosed();
}
void IronSourceInterstitial::SimulateFailedInterstitialLoad()
{
    m_InterstitialEventsDummy.Ensure(InterstitialEventsGlobal);
    // The error is made and goes no further: ironSource's load failures raise nothing.
    onInterstitialAdLoadFailed(IronSourceError(100, "Simulated Interstitial Error"));
}
void IronSourceInterstitial::Reflect(engine::Reflector& r)
{
    r.Field("AndroidPlacementId", AndroidPlacementId);
    r.Field("IOSPlacementId", IOSPlacementId);
}

void IronSourceRewardVideo::onRewardedVideoAdOpened() { OnGameThread(this, &IronSourceRewardVideo::OpenedStep); }
// The placement is ignored: RewardedStep reports success without saying which placement or amount
// it was for.
void IronSourceRewardVideo::onRewardedVideoAdRewarded(const IronSourcePlacement&)
{
    OnGameThread(this, &IronSourceRewardVideo::RewardedStep);
}
void IronSourceRewardVideo::onRewardedVideoAdClosed()
{
    // The close waits the same 0.05 s as the MAX adapter, so a reward reported just after the
    // dismissal is handled first. With a reward 0.02 s behind, RewardedStep sets the flag and
    // ClosedStep then reports true.
    OnGameThread(this, &IronSourceRewardVideo::ClosedStep, MAXRewardVideo::k_CloseDelaySeconds);
}
void IronSourceRewardVideo::onRewardedVideoAdShowFailed(const IronSourceError& i_Error)
{
    // OnGameThread carries only steps without arguments, so this handler posts its own function to
    // bring the error along.
    engine::Ref<IronSourceRewardVideo> self(this);
    // Converted here, and captured by value, so the queued function does not depend on the SDK's
    // error object still existing.
    const IAdNetworkError error = i_Error.ToAdNetworkError();
    MainThreadDispatcher::Post([self, error] {
        IronSourceRewardVideo* live = self.Get();
        // Two tests in one: the component may be gone, or it may have no request to answer. In
        // either case the failure is dropped and the pause left as it is.
        const RewardVideoEvents* record = live ? live->m_RewardVideoEventsDummy.Get() : nullptr;
        if (!record) return;
        FullScreenAdPause::Release();
        record->OnFailed(error);
    });
}
void IronSourceRewardVideo::OpenedStep()
{
    const RewardVideoEvents* record = m_RewardVideoEventsDummy.Get();
    if (!record) return;
    // The pause is held before OnOpened, so a listener already finds the game stopped.
    FullScreenAdPause::Hold();
    record->OnOpened();
}
void IronSourceRewardVideo::RewardedStep()
{
    const RewardVideoEvents* record = m_RewardVideoEventsDummy.Get();
    if (!record || m_IsRVSuccess) return; // one reward per showing
    // Set before the event, so a further reward raised from within OnSuccess is turned away by the
    // test above. ClosedStep clears it for the next showing.
    m_IsRVSuccess = true;
    record->OnSuccess();
}
void IronSourceRewardVideo::ClosedStep()
{
    const RewardVideoEvents* record = m_RewardVideoEventsDummy.Get();
    if (!record) return;
    // The flag is copied and cleared before the callback, so whatever OnClosed starts begins
    // without an old reward.
    const bool success = m_IsRVSuccess;
    m_IsRVSuccess = false;
    FullScreenAdPause::Release();
    record->OnClosed(success);
}
// OpenedStep is not part of this run. The reward step is queued for the next drain and the close
// step 0.05 s later, so listeners hear OnSuccess and then OnClosed(true).
void IronSourceRewardVideo::SimulateShownSuccessAndClose()
{
    m_RewardVideoEventsDummy.Ensure(RewardVideoEventsGlobal);
    onRewardedVideoAdRewarded(IronSourcePlacement("Simulated", "Simulated", 1));
    onRewardedVideoAdClosed();
}
// The failure step runs at the next drain and the delayed close follows it. Listeners thus get
// OnFailed first and, with no reward recorded, OnClosed(false).
void IronSourceRewardVideo::SimulateFailedRewardVideoLoad()
{
    m_RewardVideoEventsDummy.Ensure(RewardVideoEventsGlobal);
    onRewardedVideoAdShowFailed(IronSourceError(100, "Simulated RewardVideo Error"));
    onRewardedVideoAdClosed();
}

// Fills only the references that are still empty, so one assigned beforehand is not replaced by
// the search.
void IronSourceMediation::SetRefs()
{
    engine::GameObject& self = GetGameObject();
    if (!m_IronSourceBanner) m_IronSourceBanner = self.GetComponentInChildren<IronSourceBanner>(true);
    if (!m_IronSourceInterstitial) m_IronSourceInterstitial = self.GetComponentInChildren<IronSourceInterstitial>(true);
    if (!m_IronSourceRewardVideo) m_IronSourceRewardVideo = self.GetComponentInChildren<IronSourceRewardVideo>(true);
}
bool IronSourceMediation::IsInterstitialAvailable()
{
    // In the editor the answer is yes before the component is even looked up, so game flows that
    // wait for an ad can be played through there. IsRewardVideoAvailable does the same.
    if (AdsManagerBase::IsRunningInEditor()) return true;
    IronSourceInterstitial* interstitial = m_IronSourceInterstitial.Get();
    return interstitial && interstitial->IsInterstitialAvailable();
}
bool IronSourceMediation::IsRewardVideoAvailable()
{
    if (AdsManagerBase::IsRunningInEditor()) return true;
    IronSourceRewardVideo* video = m_IronSourceRewardVideo.Get();
    return video && video->IsRewardVideoAvailable();
}
// Each call from here to LoadInterstitial hands the request to its child component; when that
// child is missing, the request ends without any event.
void IronSourceMediation::ShowBanner(const BannerEvents& i_Events)
{
    if (IronSourceBanner* banner = m_IronSourceBanner.Get()) banner->ShowBanner(i_Events);
}
void IronSourceMediation::ShowInterstitial(const InterstitialEvents& i_Events, bool i_IsDummyAd)
{
    if (IronSourceInterstitial* interstitial = m_IronSourceInterstitial.Get()) interstitial->ShowInterstitial(i_Events, i_IsDummyAd);
}
void IronSourceMediation::ShowRewardVideo(const RewardVideoEvents& i_Events, bool i_IsDummyAd)
{
    if (IronSourceRewardVideo* video = m_IronSourceRewardVideo.Get()) video->ShowRewardVideo(i_Events, i_IsDummyAd);
}
void IronSourceMediation::HideBanner()
{
    if (IronSourceBanner* banner = m_IronSourceBanner.Get()) banner->HideBanner();
}
void IronSourceMediation::DestroyBanner()
{
    if (IronSourceBanner* banner = m_IronSourceBanner.Get()) banner->DestroyBanner();
}
void IronSourceMediation::LoadInterstitial()
{
    if (IronSourceInterstitial* interstitial = m_IronSourceInterstitial.Get()) interstitial->LoadInterstitial();
}

// =================================================================================================
// [Publisher]
// =================================================================================================

void OrlendBanner::ShowBanner(const BannerEvents& i_BannerEvents)
{
    // Kept first, so the Get() two lines down has a record to return and needs no null test.
    m_BannerEventsDummy.Keep(i_BannerEvents);
    m_IsBannerRequested = true;
    m_BannerEventsDummy.Get()->OnShown();
}
// Hiding is reported as destruction followed by hiding, and before a first ShowBanner there is no
// record and so no event.
void OrlendBanner::HideBanner()
{
    if (const BannerEvents* record = m_BannerEventsDummy.Get())
    {
        record->OnDestroyed();
        record->OnHidden();
    }
}
void OrlendBanner::Reflect(engine::Reflector& r)
{
    r.Field("AndroidPlacementId", AndroidPlacementId);
    r.Field("IOSPlacementId", IOSPlacementId);
}

void OrlendMediation::SetRefs()
{
    // Looks up the three children by type and leaves references that are already set alone.
    engine::GameObject& self = GetGameObject();
    if (!VelmoraBanner) VelmoraBanner = self.GetComponentInChildren<OrlendBanner>(true);
    if (!VelmoraInterstitial) VelmoraInterstitial = self.GetComponentInChildren<OrlendInterstitial>(true);
    if (!VelmoraRewardVideo) VelmoraRewardVideo = self.GetComponentInChildren<OrlendRewardVideo>(true);
}
// Runs from start to finish within the call: no SDK report is awaited, so the callback has been
// raised by the time Init returns.
void OrlendMediation::Init(std::function<void()> i_InitializedCallback)
{
    // Added before the Raise at the end, otherwise this caller's own callback would miss it.
    if (i_InitializedCallback) m_OnInitializedCallback.Add(this, std::move(i_InitializedCallback));
    // The children must be found before they can be initialized; one that is missing is skipped
    // and does not stop the start.
    SetRefs();
    if (OrlendBanner* banner = VelmoraBanner.Get()) banner->Initialize();
    if (OrlendInterstitial* interstitial = VelmoraInterstitial.Get()) interstitial->Initialize();
    if (OrlendRewardVideo* video = VelmoraRewardVideo.Get()) video->Initialize();
    // Set before the callbacks are raised, so a listener that asks IsInit from its callback gets
    // true.
    m_IsInit = true;
    m_OnInitializedCallback.Raise();
}
// From here down, requests go to the matching child, and a request for an absent one is dropped
// without an event.
void OrlendMediation::ShowBanner(const BannerEvents& i_Events)
{
    if (OrlendBanner* banner = VelmoraBanner.Get()) banner->ShowBanner(i_Events);
}
void OrlendMediation::ShowInterstitial(const InterstitialEvents& i_Events, bool i_IsDummyAd)
{
    if (OrlendInterstitial* interstitial = VelmoraInterstitial.Get()) interstitial->ShowInterstitial(i_Events, i_IsDummyAd);
}
void OrlendMediation::ShowRewardVideo(const RewardVideoEvents& i_Events, bool i_IsDummyAd)
{
    if (OrlendRewardVideo* video = VelmoraRewardVideo.Get()) video->ShowRewardVideo(i_Events, i_IsDummyAd);
}
void OrlendMediation::HideBanner()
{
    if (OrlendBanner* banner = VelmoraBanner.Get()) banner->HideBanner();
}
void OrlendMediation::DestroyBanner()
{
    if (OrlendBanner* banner = VelmoraBanner.Get()) banner->DestroyBanner();
}
void OrlendMediation::LoadInterstitial()
{
    if (OrlendInterstitial* interstitial = VelmoraInterstitial.Get()) interstitial->LoadInterstitial();
}

} // namespace TavrinSDKSlim
