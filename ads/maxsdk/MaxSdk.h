#pragma once
// The ad-mediation SDK's calls and callbacks, as its engine plug-in offers them: the static classes
// MaxSdk (calls, game thread) and MaxSdkCallbacks (events the SDK raises). This build has no vendor
// SDK, so the calls reach the simulated ad network of SimulatedAdNetwork.h, which honours exactly
// these calls and raises exactly these events.
//
// Threads: every call is made on the game thread. Every callback arrives on the SDK's own worker
// thread, as a real SDK delivers them; a handler must not touch game state there, only hand the work
// to the game thread (the main-thread dispatcher).

#include "engine/math/Color.h"

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class MaxSdk
{
  public:
    /// Where a banner sits on the screen; the values are the SDK's.
    enum class BannerPosition : int
    {
        TopLeft = 0,
        TopCenter = 1,
        TopRight = 2,
        Centered = 3,
        CenterLeft = 4,
        CenterRight = 5,
        BottomLeft = 6,
        BottomCenter = 7,
        BottomRight = 8,
    };

    /// Whether the consent dialog applies to this user, as the SDK judges it at initialisation.
    enum class ConsentDialogState : int
    {
        Unknown = 0,
        Applies = 1,
        DoesNotApply = 2,
    };

    /// What initialisation reports.
    struct SdkConfiguration
    {
        MaxSdk::ConsentDialogState ConsentDialogState = MaxSdk::ConsentDialogState::Unknown;
    };

    /// A granted reward; the adapter ignores both fields.
    struct Reward
    {
        std::string Label;
        int Amount = 0;
    };

    /// Must precede InitializeSdk.
    static void SetSdkKey(const std::string& i_SdkKey);
    /// Starts initialisation; ends in MaxSdkCallbacks::OnSdkInitializedEvent.
    static void InitializeSdk();
    static bool IsInitialized();
    static void SetHasUserConsent(bool i_HasUserConsent);
    /// Opens the SDK's diagnostics screen.
    static void ShowMediationDebugger();

    static void LoadInterstitial(const std::string& i_AdUnitId);
    /// True when a show will display.
    static bool IsInterstitialReady(const std::string& i_AdUnitId);
    static void ShowInterstitial(const std::string& i_AdUnitId, const std::string& i_Placement = {});

    static void LoadRewardedAd(const std::string& i_AdUnitId);
    static bool IsRewardedAdReady(const std::string& i_AdUnitId);
    static void ShowRewardedAd(const std::string& i_AdUnitId, const std::string& i_Placement = {});

    static void CreateBanner(const std::string& i_AdUnitId, BannerPosition i_Position);
    static void SetBannerBackgroundColor(const std::string& i_AdUnitId, const engine::Color& i_Color);
    static void SetBannerPlacement(const std::string& i_AdUnitId, const std::string& i_Placement);
    static void ShowBanner(const std::string& i_AdUnitId);
    static void HideBanner(const std::string& i_AdUnitId);
    static void DestroyBanner(const std::string& i_AdUnitId);
};

/// One SDK event: handlers added and removed by owner on the game thread, called in the order added on
/// the SDK's worker thread. The list is the SDK's own, guarded by the SDK's own lock.
template <class... Args> class MaxSdkEvent
{
  public:
    using Handler = std::function<void(Args...)>;

    void Add(const void* i_Owner, Handler i_Handler)
    {
        std::lock_guard lock(m_Lock);
        if (i_Handler) m_Handlers.emplace_back(i_Owner, std::move(i_Handler));
    }
    void Remove(const void* i_Owner)
    {
        std::lock_guard lock(m_Lock);
        std::erase_if(m_Handlers, [&](const auto& h) { return h.first == i_Owner; });
    }
    void Clear()
    {
        std::lock_guard lock(m_Lock);
        m_Handlers.clear();
    }
    std::size_t Count() const
    {
        std::lock_guard lock(m_Lock);
        return m_Handlers.size();
    }
    /// Calls a copy of the list taken under the lock, so a handler may add or remove handlers.
    void Invoke(Args... i_Args) const
    {
        std::vector<std::pair<const void*, Handler>> handlers;
        {
            std::lock_guard lock(m_Lock);
            handlers = m_Handlers;
        }
        for (const auto& h : handlers) h.second(i_Args...);
    }

  private:
    mutable std::mutex m_Lock;
    std::vector<std::pair<const void*, Handler>> m_Handlers;
};

class MaxSdkCallbacks
{
  public:
    static inline MaxSdkEvent<const MaxSdk::SdkConfiguration&> OnSdkInitializedEvent;

    static inline MaxSdkEvent<const std::string&> OnInterstitialLoadedEvent;
    /// Ad unit, error code.
    static inline MaxSdkEvent<const std::string&, int> OnInterstitialLoadFailedEvent;
    static inline MaxSdkEvent<const std::string&, int> OnInterstitialAdFailedToDisplayEvent;
    static inline MaxSdkEvent<const std::string&> OnInterstitialDisplayedEvent;
    static inline MaxSdkEvent<const std::string&> OnInterstitialHiddenEvent;

    static inline MaxSdkEvent<const std::string&> OnRewardedAdLoadedEvent;
    static inline MaxSdkEvent<const std::string&, int> OnRewardedAdLoadFailedEvent;
    static inline MaxSdkEvent<const std::string&, int> OnRewardedAdFailedToDisplayEvent;
    static inline MaxSdkEvent<const std::string&> OnRewardedAdDisplayedEvent;
    static inline MaxSdkEvent<const std::string&> OnRewardedAdClickedEvent;
    static inline MaxSdkEvent<const std::string&> OnRewardedAdHiddenEvent;
    static inline MaxSdkEvent<const std::string&, const MaxSdk::Reward&> OnRewardedAdReceivedRewardEvent;

    static inline MaxSdkEvent<const std::string&, int> OnBannerAdLoadFailedEvent;

    /// Drops every handler (tests start from an SDK nobody listens to).
    static void ClearAll();
};
