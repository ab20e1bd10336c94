// Sections: [Keys and posting] [MAXMediation] [MAXBanner] [MAXInterstitial] [MAXRewardVideo]

#include "ads/MAXMediation.h"

#include "ads/FullScreenAdPause.h"
#include "analytics/AnalyticsManager.h"
#include "core/GameConfig.h"
#include "core/GameEvents.h"
#include "core/GameSettings.h"
#include "core/MainThreadDispatcher.h"
#include "core/StorageManager.h"
#include "engine/assets/Reflector.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace TavrinSDKSlim
{

// =================================================================================================
// [Keys and posting]
// =================================================================================================

bool IsRunningOnAndroid()
{
#ifdef __ANDROID__
    // The answer is fixed at compile time by the __ANDROID__ macro, so one build works with a
    // single platform's set of ad-unit identifiers for its whole run.
    return true;
#else
    return false;
#endif
}

// Tests the form and nothing more: a mistyped key that still has 86 allowed characters passes. The
// length is compared first, so an empty key is refused before any character is looked at.
bool IsValidMaxSdkKey(std::string_view i_Key)
{
    // The cast matters: std::isalnum has undefined behaviour for a negative value, which a plain
    // char can hold for a non-ASCII byte.
    return i_Key.size() == 86 && std::all_of(i_Key.begin(), i_Key.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
           });
}

// Either letter case passes, as std::isxdigit takes a-f and A-F. "0123456789abcdef" is accepted;
// the same text with a "g" in it, or one digit shorter, is not.
bool IsValidMaxAdUnitId(std::string_view i_AdUnitId)
{
    return i_AdUnitId.size() == 16 && std::all_of(i_AdUnitId.begin(), i_AdUnitId.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c)) != 0;
           });
}

namespace
{
// When true, the full-screen show calls skip the SDK's readiness check, and the consent condition
// holds whatever dialog state the SDK reports.
bool InEditor() { return AnalyticsManagerBase::IsRunningInAuthoringTool; }

/// The keys of the installed settings; without settings, the defaults (which are refused as keys).
const AdsMediationEditor& Keys()
{
    // Static because the function returns a reference, which must stay valid after the call. The
    // installed settings are looked up again on every call, so settings that arrive later are
    // picked up.
    static const AdsMediationEditor s_Defaults;
    const GameSettings* settings = GameSettings::Instance();
    return settings ? settings->AdsMediation : s_Defaults;
}

/// The back-off of the `i_Attempt`-th failed load in a row: 2, 4, 8, 16, 16, ... seconds.
double RetryDelayFor(int i_Attempt) { return std::pow(2.0, std::min(4, i_Attempt)); }

/// An SDK handler: on the SDK's thread it only posts `i_Step` to the game thread, where it runs if the
/// component still exists and the callback is about this component's ad unit.
template <class T, class... Args>
std::function<void(const std::string&, Args...)> Posting(T* i_Self, void (T::*i_Step)(const std::string&, Args...))
{
    // A Ref and not the raw pointer, because the component can be destroyed between the SDK's
    // callback and the queued step. The test is therefore made when the step runs, not when it is
    // posted.
    engine::Ref<T> self(i_Self);
    return [self, i_Step](const std::string& i_AdUnitId, Args... i_Args) {
        // The identifier and the arguments are captured by value: the string the SDK passed by
        // reference need not exist any more when the queue is drained.
        MainThreadDispatcher::Post([self, i_Step, i_AdUnitId, i_Args...] {
            if (T* live = self.Get())
                if (i_AdUnitId == T::AdUnitId()) (live->*i_Step)(i_AdUnitId, i_Args...);
        });
    };
}

/// Schedules `i_Load` after the back-off of one more failed load; the retry belongs to `i_Owner` and
/// survives game resets.
void ScheduleRetry(engine::Component& i_Owner, engine::Tween& io_Retry, int& io_Attempt, double& o_Delay,
                   std::function<void()> i_Load)
{
    // Counting comes before the delay is worked out, so the first failure after a successful load
    // gives attempt 1 and 2 s. The third gives 8 s; the fifth gives min(4, 5) = 4 and so 16 s. The
    // counter itself keeps rising; only the exponent is capped.
    ++io_Attempt;
    o_Delay = RetryDelayFor(io_Attempt);
    // Ends a retry that is still waiting, so two failures close together leave one pending load
    // instead of two.
    io_Retry.Kill();
    io_Retry = engine::Tweens()
                   .DelayedCall(static_cast<float>(o_Delay), std::move(i_Load), true)
                   .SetId(GameManagerV1::TweenIDs::NoKillOnReset)
                   .SetTarget(engine::ObjectRef(&i_Owner));
}

/// The placement a full-screen request is shown with: its own, else the component's default.
const std::string& PlacementOr(const std::string& i_Placement, const std::string& i_Default)
{
    // The result refers to one of the two arguments, so both must outlive its use. The callers
    // here pass it straight into an SDK call.
    return i_Placement == k_NoPlacement ? i_Default : i_Placement;
}
} // namespace

// =================================================================================================
// [MAXMediation]
// =================================================================================================

void MAXMediation::SetRefs()
{
    // References that are already set are kept, and the search below this object fills only the
    // empty ones. That makes repeated calls harmless to earlier assignments: Awake, ValidateRefs
    // and Init all come through here.
    engine::GameObject& self = GetGameObject();
    if (!m_MAXBanner) m_MAXBanner = self.GetComponentInChildren<MAXBanner>(true);
    if (!m_MAXInterstitial) m_MAXInterstitial = self.GetComponentInChildren<MAXInterstitial>(true);
    if (!m_MAXRewardVideo) m_MAXRewardVideo = self.GetComponentInChildren<MAXRewardVideo>(true);
}

// Stops at the first wrong setting: the SDK key, then banner, interstitial and rewarded video.
// With two wrong values the second is reported only on a run after the first was corrected.
bool MAXMediation::CheckKeys()
{
    const AdsMediationEditor& keys = Keys();
    const bool android = IsRunningOnAndroid();
    struct Named
    {
        const char* field;
        const std::string& value;
    };
    // AdUnitId returns its string by value. Brace-initialising the reference member of an
    // aggregate extends that temporary's life to the life of the array; giving Named a constructor
    // would end this and leave the references dangling.
    const Named units[] = {
        {android ? "MAXBannerAdUnitIdAndroid" : "MAXBannerAdUnitIdIOS", MAXBanner::AdUnitId()},
        {android ? "MAXInterstitialAdUnitIdAndroid" : "MAXInterstitialAdUnitIdIOS", MAXInterstitial::AdUnitId()},
        {android ? "MAXRewardVideoAdUnitIdAndroid" : "MAXRewardVideoAdUnitIdIOS", MAXRewardVideo::AdUnitId()},
    };
    std::string problem;
    if (!IsValidMaxSdkKey(keys.MAXSDKKey))
        problem = "AdsMediation.MAXSDKKey is not an SDK key (86 letters, digits, '-' or '_')";
    else
        for (const Named& unit : units)
            if (!IsValidMaxAdUnitId(unit.value))
            {
                problem = std::string("AdsMediation.") + unit.field + " \"" + unit.value +
                          "\" is not an ad-unit identifier (16 hexadecimal digits)";
                break;
            }
    if (problem.empty()) return true;
    // The key itself is never printed: only which setting is wrong.
    std::fprintf(stderr, "arena: ads are off: GameSettings %s\n", problem.c_str());
    return false;
}

// Starts the SDK and returns before it is ready. The rest of the start-up happens in
// OnSdkInitialized, once the SDK's report has passed through the dispatcher.
void MAXMediation::Init(std::function<void()> i_InitializedCallback)
{
    // Registered ahead of the early return below, so a second Init made while the SDK is still
    // starting gets its callback run too.
    if (i_InitializedCallback) m_OnInitializedCallback.Add(this, std::move(i_InitializedCallback));
    if (m_InitStarted) return; // the SDK is started once
    m_InitStarted = true;
    SetRefs();
    m_KeysValid = CheckKeys();
    // m_InitStarted is already true here, so a later Init does not check the keys again. No SDK
    // handler has been added at this point, and the initialized callbacks are not raised on this
    // path.
    if (!m_KeysValid) return;

    // Both handlers are added before InitializeSdk, so a report that comes during the start finds
    // them in place.
    engine::Ref<MAXMediation> self(this);
    MaxSdkCallbacks::OnSdkInitializedEvent.Add(this, [self](const MaxSdk::SdkConfiguration& i_Configuration) {
        // Only the state is taken from the configuration, by value, so the queued step does not
        // depend on the SDK's object.
        const MaxSdk::ConsentDialogState state = i_Configuration.ConsentDialogState;
        MainThreadDispatcher::Post([self, state] {
            if (MAXMediation* live = self.Get()) live->OnSdkInitialized(state);
        });
    });
    // Passes "interstitial ready" on to the network's listeners. MAXInterstitial adds its own
    // handler to the same SDK event, to reset its retry count.
    MaxSdkCallbacks::OnInterstitialLoadedEvent.Add(this, [self](const std::string& i_AdUnitId) {
        MainThreadDispatcher::Post([self, i_AdUnitId] {
            if (MAXMediation* live = self.Get())
                if (i_AdUnitId == MAXInterstitial::AdUnitId()) live->m_OnInterstitialAdReadyEvent.Raise();
        });
    });
    MaxSdk::SetSdkKey(Keys().MAXSDKKey);
    MaxSdk::InitializeSdk();
}

void MAXMediation::OnSdkInitialized(MaxSdk::ConsentDialogState i_ConsentDialogState)
{
    // A repeated ready report must not add the components' handlers again or raise the callbacks
    // twice.
    if (m_IsInit) return;
    MaxSdk::SetHasUserConsent(true);
    // Worked cases, with consent required and not yet given: Unknown opens the screen,
    // DoesNotApply does not, and DoesNotApply in the authoring tool does. OpenConsentScreen is
    // tested last because calling an empty std::function throws.
    const bool consentMayApply = i_ConsentDialogState != MaxSdk::ConsentDialogState::DoesNotApply || InEditor();
    if (GameConfig::Get().Menus.GDPR.IsGDPRRequired && !StorageManager::Instance().IsGDPRConsentGiven() &&
        consentMayApply && OpenConsentScreen)
        OpenConsentScreen();
    // The components add their SDK handlers first, then the flag is set, then the callbacks are
    // raised. A callback that loads or shows an ad right away thus finds IsInit true and the
    // handlers listening.
    if (MAXBanner* banner = m_MAXBanner.Get()) banner->Initialize();
    if (MAXInterstitial* interstitial = m_MAXInterstitial.Get()) interstitial->Initialize();
    if (MAXRewardVideo* rewardVideo = m_MAXRewardVideo.Get()) rewardVideo->Initialize();
    m_IsInit = true;
    m_OnInitializedCallback.Raise();
}

// A missing child counts as "not available", so callers need no test of their own before asking.
bool MAXMediation::IsInterstitialAvailable()
{
    MAXInterstitial* interstitial = m_MAXInterstitial.Get();
    return interstitial && interstitial->IsInterstitialAvailable();
}

bool MAXMediation::IsRewardVideoAvailable()
{
    MAXRewardVideo* rewardVideo = m_MAXRewardVideo.Get();
    return rewardVideo && rewardVideo->IsRewardVideoAvailable();
}

// Without a banner child the request is dropped and none of its events is raised. The other
// forwarding calls below treat a missing child the same way.
void MAXMediation::ShowBanner(const BannerEvents& i_BannerEvents)
{
    if (MAXBanner* banner = m_MAXBanner.Get()) banner->ShowBanner(i_BannerEvents);
}

void MAXMediation::ShowInterstitial(const InterstitialEvents& i_InterstitialEvents, bool i_IsDummyAd)
{
    if (MAXInterstitial* interstitial = m_MAXInterstitial.Get())
        interstitial->ShowInterstitial(i_InterstitialEvents, i_IsDummyAd);
}

void MAXMediation::ShowRewardVideo(const RewardVideoEvents& i_RewardVideoEvents, bool i_IsDummyAd)
{
    if (MAXRewardVideo* rewardVideo = m_MAXRewardVideo.Get())
        rewardVideo->ShowRewardVideo(i_RewardVideoEvents, i_IsDummyAd);
}

void MAXMediation::HideBanner()
{
    if (MAXBanner* banner = m_MAXBanner.Get()) banner->HideBanner();
}

void MAXMediation::DestroyBanner()
{
    if (MAXBanner* banner = m_MAXBanner.Get()) banner->DestroyBanner();
}

void MAXMediation::LoadInterstitial()
{
    if (MAXInterstitial* interstitial = m_MAXInterstitial.Get()) interstitial->LoadInterstitial();
}

// `this` is the key under which Init added both handlers. The child components remove their own in
// their OnDestroy.
void MAXMediation::OnDestroy()
{
    MaxSdkCallbacks::OnSdkInitializedEvent.Remove(this);
    MaxSdkCallbacks::OnInterstitialLoadedEvent.Remove(this);
}

void MAXMediation::Reflect(engine::Reflector& r)
{
    r.Field("MAXBanner", m_MAXBanner);
    r.Field("MAXInterstitial", m_MAXInterstitial);
    r.Field("MAXRewardVideo", m_MAXRewardVideo);
}

// =================================================================================================
// [MAXBanner]
// =================================================================================================

std::string MAXBanner::AdUnitId()
{
    return IsRunningOnAndroid() ? Keys().MAXBannerAdUnitIdAndroid : Keys().MAXBannerAdUnitIdIOS;
}

// A failed banner load is only passed to the kept record; unlike the two full-screen formats, no
// retry is scheduled here.
void MAXBanner::Initialize()
{
    MaxSdkCallbacks::OnBannerAdLoadFailedEvent.Add(this, Posting(this, &MAXBanner::OnLoadFailed));
}

void MAXBanner::ShowBanner(const BannerEvents& i_BannerEvents)
{
    // The record is kept before anything else, which is why the Get() at the end is used without a
    // null test.
    m_BannerEventsDummy.Keep(i_BannerEvents);
    const std::string unit = AdUnitId();
    // Creation happens once until DestroyBanner clears the flag. A second show in between skips
    // this block, so its PlacementId is not sent to the SDK.
    if (!m_IsBannerRequested)
    {
        m_IsBannerRequested = true;
        MaxSdk::DestroyBanner(unit);
        MaxSdk::CreateBanner(unit, MaxSdk::BannerPosition::BottomCenter);
        MaxSdk::SetBannerBackgroundColor(unit, engine::colors::White);
        MaxSdk::SetBannerPlacement(unit, PlacementOr(i_BannerEvents.PlacementId, AndroidPlacementId));
    }
    MaxSdk::ShowBanner(unit);
    // Reported as soon as the show is requested, without waiting for the ad to load; a load
    // failure can still follow through OnLoadFailed.
    m_BannerEventsDummy.Get()->OnShown();
}

// The request flag stays set, so the next ShowBanner brings back the existing banner instead of
// creating another.
void MAXBanner::HideBanner()
{
    MaxSdk::HideBanner(AdUnitId());
    if (const BannerEvents* record = m_BannerEventsDummy.Get()) record->OnHidden();
}

void MAXBanner::DestroyBanner()
{
    MaxSdk::DestroyBanner(AdUnitId());
    // Clearing the flag makes the next ShowBanner create the banner anew, with that request's
    // placement.
    m_IsBannerRequested = false;
    // There is no record when the banner is destroyed before it was first shown. Otherwise
    // listeners hear of the destruction first and the hiding second.
    if (const BannerEvents* record = m_BannerEventsDummy.Get())
    {
        record->OnDestroyed();
        record->OnHidden();
    }
}

void MAXBanner::OnLoadFailed(const std::string& i_AdUnitId, int i_ErrorCode)
{
    if (const BannerEvents* record = m_BannerEventsDummy.Get()) record->OnFailed(IAdNetworkError(i_ErrorCode, i_AdUnitId));
}

// Runs the failure step directly, with no SDK call and no queue, so OnFailed is raised before this
// returns.
void MAXBanner::SimulateFailedBannerLoad()
{
    m_BannerEventsDummy.Ensure(BannerEventsGlobal);
    OnLoadFailed(AdUnitId(), 100);
}

void MAXBanner::OnDestroy() { MaxSdkCallbacks::OnBannerAdLoadFailedEvent.Remove(this); }

void MAXBanner::Reflect(engine::Reflector& r) { r.Field("AndroidPlacementId", AndroidPlacementId); }

// =================================================================================================
// [MAXInterstitial]
// =================================================================================================

std::string MAXInterstitial::AdUnitId()
{
    return IsRunningOnAndroid() ? Keys().MAXInterstitialAdUnitIdAndroid : Keys().MAXInterstitialAdUnitIdIOS;
}

// Adds the handlers but starts no load: the first one comes from a LoadInterstitial call, or from
// a show request that finds nothing ready.
void MAXInterstitial::Initialize()
{
    // Makes handlers for steps without parameters, where Posting needs a step that takes the
    // ad-unit identifier. The same two tests apply on the game thread: the component still exists
    // and the identifier is its own.
    auto step = [this](void (MAXInterstitial::*i_Step)()) {
        engine::Ref<MAXInterstitial> self(this);
        return [self, i_Step](const std::string& i_AdUnitId) {
            MainThreadDispatcher::Post([self, i_Step, i_AdUnitId] {
                if (MAXInterstitial* live = self.Get())
                    if (i_AdUnitId == AdUnitId()) (live->*i_Step)();
            });
        };
    };
    MaxSdkCallbacks::OnInterstitialLoadedEvent.Add(this, step(&MAXInterstitial::OnLoaded));
    // The SDK also hands over an error code, which OnLoadFailed does not take; the wrapper drops
    // it so that the signatures fit.
    MaxSdkCallbacks::OnInterstitialLoadFailedEvent.Add(this, [load = step(&MAXInterstitial::OnLoadFailed)](
                                                                 const std::string& i_AdUnitId, int) { load(i_AdUnitId); });
    MaxSdkCallbacks::OnInterstitialAdFailedToDisplayEvent.Add(this, Posting(this, &MAXInterstitial::OnFailedToDisplay));
    MaxSdkCallbacks::OnInterstitialDisplayedEvent.Add(this, step(&MAXInterstitial::OnDisplayed));
    MaxSdkCallbacks::OnInterstitialHiddenEvent.Add(this, step(&MAXInterstitial::OnHidden));
}

void MAXInterstitial::LoadInterstitial() { MaxSdk::LoadInterstitial(AdUnitId()); }

bool MAXInterstitial::IsInterstitialAvailable() { return MaxSdk::IsInterstitialReady(AdUnitId()); }

void MAXInterstitial::ShowInterstitial(const InterstitialEvents& i_InterstitialEvents, bool i_IsDummyAd)
{
    m_InterstitialEventsDummy.Keep(i_InterstitialEvents);
    if (i_IsDummyAd)
    {
        // A dummy showing makes no SDK call. It stays open until OnHidden or a display failure
        // clears the flag.
        m_InShowing = true;
        m_InterstitialEventsDummy.Get()->OnOpened();
        return;
    }
    // Nothing ready: a load is requested for a later try, and this request ends without an event
    // or a showing.
    if (!InEditor() && !MaxSdk::IsInterstitialReady(AdUnitId()))
    {
        LoadInterstitial();
        return;
    }
    // Set before the SDK call, because OnDisplayed and OnHidden ignore whatever reaches them while
    // the flag is false.
    m_InShowing = true;
    MaxSdk::ShowInterstitial(AdUnitId(), PlacementOr(i_InterstitialEvents.PlacementId, AndroidPlacementId));
    m_InterstitialEventsDummy.Get()->OnOpened();
}

void MAXInterstitial::OnLoaded() { m_RetryAttempt = 0; }

void MAXInterstitial::OnLoadFailed()
{
    ScheduleRetry(*this, m_Retry, m_RetryAttempt, m_RetryDelay, [this] { LoadInterstitial(); });
}

void MAXInterstitial::OnFailedToDisplay(const std::string& i_AdUnitId, int i_ErrorCode)
{
    // The showing ends before the record is told, and the next load is requested last, since the
    // ad that failed will not be dismissed.
    m_InShowing = false;
    FullScreenAdPause::Release();
    if (const InterstitialEvents* record = m_InterstitialEventsDummy.Get())
        record->OnShownFailed(IAdNetworkError(i_ErrorCode, i_AdUnitId));
    LoadInterstitial();
}

void MAXInterstitial::OnDisplayed()
{
    // A display report outside a showing must not hold the game, as OnHidden would then return
    // early and leave it held.
    if (!m_InShowing) return;
    if (const InterstitialEvents* record = m_InterstitialEventsDummy.Get()) record->OnShownSuccess();
    FullScreenAdPause::Hold();
}

void MAXInterstitial::OnHidden()
{
    if (!m_InShowing) return; // a repeated dismissal
    m_InShowing = false;
    LoadInterstitial();
    // The game runs again before the close callbacks, which may carry the game on.
    FullScreenAdPause::Release();
    if (const InterstitialEvents* record = m_InterstitialEventsDummy.Get()) record->OnClosed();
}

// Replays a whole showing in one call: the flag is raised by hand because both steps return at
// once without it, then OnShownSuccess and OnClosed follow with the pause held in between.
void MAXInterstitial::SimulateShownSuccessAndClose()
{
    m_InterstitialEventsDummy.Ensure(InterstitialEventsGlobal);
    m_InShowing = true;
    OnDisplayed();
    OnHidden();
}

void MAXInterstitial::SimulateFailedInterstitialLoad()
{
    m_InterstitialEventsDummy.Ensure(InterstitialEventsGlobal);
    OnLoadFailed();
}

void MAXInterstitial::OnDestroy()
{
    MaxSdkCallbacks::OnInterstitialLoadedEvent.Remove(this);
    MaxSdkCallbacks::OnInterstitialLoadFailedEvent.Remove(this);
    MaxSdkCallbacks::OnInterstitialAdFailedToDisplayEvent.Remove(this);
    MaxSdkCallbacks::OnInterstitialDisplayedEvent.Remove(this);
    MaxSdkCallbacks::OnInterstitialHiddenEvent.Remove(this);
    // Destroyed in the middle of a showing, the component can no longer receive the dismissal, so
    // it lets go of the pause itself.
    if (m_InShowing) FullScreenAdPause::Release();
}

void MAXInterstitial::Reflect(engine::Reflector& r) { r.Field("AndroidPlacementId", AndroidPlacementId); }

// =================================================================================================
// [MAXRewardVideo]
// =================================================================================================

std::string MAXRewardVideo::AdUnitId()
{
    return IsRunningOnAndroid() ? Keys().MAXRewardVideoAdUnitIdAndroid : Keys().MAXRewardVideoAdUnitIdIOS;
}

// Unlike the interstitial, this also requests the first load, at the end, once the handlers that
// receive its outcome are in place.
void MAXRewardVideo::Initialize()
{
    auto step = [this](void (MAXRewardVideo::*i_Step)()) {
        engine::Ref<MAXRewardVideo> self(this);
        return [self, i_Step](const std::string& i_AdUnitId) {
            MainThreadDispatcher::Post([self, i_Step, i_AdUnitId] {
                if (MAXRewardVideo* live = self.Get())
                    if (i_AdUnitId == AdUnitId()) (live->*i_Step)();
            });
        };
    };
    MaxSdkCallbacks::OnRewardedAdLoadedEvent.Add(this, step(&MAXRewardVideo::OnLoaded));
    MaxSdkCallbacks::OnRewardedAdLoadFailedEvent.Add(
        this, [load = step(&MAXRewardVideo::OnLoadFailed)](const std::string& i_AdUnitId, int) { load(i_AdUnitId); });
    MaxSdkCallbacks::OnRewardedAdFailedToDisplayEvent.Add(this, Posting(this, &MAXRewardVideo::OnFailedToDisplay));
    MaxSdkCallbacks::OnRewardedAdDisplayedEvent.Add(this, step(&MAXRewardVideo::OnDisplayed));
    MaxSdkCallbacks::OnRewardedAdClickedEvent.Add(this, [](const std::string&) {});
    MaxSdkCallbacks::OnRewardedAdHiddenEvent.Add(this, step(&MAXRewardVideo::OnHidden));
    // The reward's details are dropped; the step needs only the fact that one was reported.
    MaxSdkCallbacks::OnRewardedAdReceivedRewardEvent.Add(
        this, [reward = step(&MAXRewardVideo::OnRewardReceived)](const std::string& i_AdUnitId, const MaxSdk::Reward&) {
            reward(i_AdUnitId);
        });
    LoadRewardVideo();
}

void MAXRewardVideo::LoadRewardVideo() { MaxSdk::LoadRewardedAd(AdUnitId()); }

bool MAXRewardVideo::IsRewardVideoAvailable() { return MaxSdk::IsRewardedAdReady(AdUnitId()); }

void MAXRewardVideo::ShowRewardVideo(const RewardVideoEvents& i_RewardVideoCallbacks, bool i_IsDummyAd)
{
    m_RewardVideoEventsDummy.Keep(i_RewardVideoCallbacks);
    if (i_IsDummyAd)
    {
        m_InShowing = true;
        m_IsRVSuccess = false;
        // Stands in for the SDK's display report: the pause is held and OnOpened raised before the
        // call returns.
        OnDisplayed();
        return;
    }
    // Nothing ready: the request ends here without an event. The record has already been replaced
    // by the new one.
    if (!InEditor() && !MaxSdk::IsRewardedAdReady(AdUnitId())) return;
    m_InShowing = true;
    // Cleared at the start so that a reward from an earlier showing cannot count for this one.
    m_IsRVSuccess = false;
    MaxSdk::ShowRewardedAd(AdUnitId(), i_RewardVideoCallbacks.PlacementId);
}

void MAXRewardVideo::OnLoaded() { m_RetryAttempt = 0; }

void MAXRewardVideo::OnLoadFailed()
{
    ScheduleRetry(*this, m_Retry, m_RetryAttempt, m_RetryDelay, [this] { LoadRewardVideo(); });
}

void MAXRewardVideo::OnDisplayed()
{
    if (!m_InShowing) return;
    FullScreenAdPause::Hold();
    if (const RewardVideoEvents* record = m_RewardVideoEventsDummy.Get()) record->OnOpened();
}

void MAXRewardVideo::OnRewardReceived()
{
    // Once per showing: a repeated reward, or one after the showing closed, grants nothing.
    if (!m_InShowing || m_IsRVSuccess) return;
    m_IsRVSuccess = true;
    if (const RewardVideoEvents* record = m_RewardVideoEventsDummy.Get()) record->OnSuccess();
}

void MAXRewardVideo::OnHidden()
{
    if (!m_InShowing) return;
    // The next load does not wait for the close step. The showing stays open until Close runs: a
    // reward arriving 0.02 s after the dismissal still finds m_InShowing true and is granted.
    LoadRewardVideo();
    engine::Ref<MAXRewardVideo> self(this);
    MainThreadDispatcher::Post(
        [self] {
            if (MAXRewardVideo* live = self.Get()) live->Close();
        },
        k_CloseDelaySeconds);
}

void MAXRewardVideo::Close()
{
    if (!m_InShowing) return; // the showing already closed (a repeated dismissal)
    m_InShowing = false;
    // The result is copied and both flags are cleared before OnClosed is raised, so a listener
    // that starts another showing from it does not have its new state overwritten.
    const bool success = m_IsRVSuccess;
    m_IsRVSuccess = false;
    FullScreenAdPause::Release();
    if (const RewardVideoEvents* record = m_RewardVideoEventsDummy.Get()) record->OnClosed(success);
}

void MAXRewardVideo::OnFailedToDisplay(const std::string& i_AdUnitId, int i_ErrorCode)
{
    m_InShowing = false;
    m_IsRVSuccess = false;
    FullScreenAdPause::Release();
    if (const RewardVideoEvents* record = m_RewardVideoEventsDummy.Get())
        record->OnFailed(IAdNetworkError(i_ErrorCode, i_AdUnitId));
    LoadRewardVideo();
}

// OnSuccess is raised within this call, OnClosed(true) about 0.05 s later through the posted close
// step.
void MAXRewardVideo::SimulateShownSuccessAndClose()
{
    m_RewardVideoEventsDummy.Ensure(RewardVideoEventsGlobal);
    m_InShowing = true;
    OnRewardReceived();
    OnHidden();
}

// Listeners get OnFailed at once and then OnClosed(false) from the delayed close, because the
// failure step has cleared the reward flag.
void MAXRewardVideo::SimulateFailedRewardVideoLoad()
{
    m_RewardVideoEventsDummy.Ensure(RewardVideoEventsGlobal);
    OnFailedToDisplay(AdUnitId(), 100);
    m_InShowing = true; // the dismissal that follows closes this simulated showing without a reward
    OnHidden();
}

void MAXRewardVideo::OnDestroy()
{
    MaxSdkCallbacks::OnRewardedAdLoadedEvent.Remove(this);
    MaxSdkCallbacks::OnRewardedAdLoadFailedEvent.Remove(this);
    MaxSdkCallbacks::OnRewardedAdFailedToDisplayEvent.Remove(this);
    MaxSdkCallbacks::OnRewardedAdDisplayedEvent.Remove(this);
    MaxSdkCallbacks::OnRewardedAdClickedEvent.Remove(this);
    MaxSdkCallbacks::OnRewardedAdHiddenEvent.Remove(this);
    MaxSdkCallbacks::OnRewardedAdReceivedRewardEvent.Remove(this);
    // The delayed close step does nothing once the component is gone, so a showing still open has
    // to release the pause here.
    if (m_InShowing) FullScreenAdPause::Release();
}

} // namespace TavrinSDKSlim
