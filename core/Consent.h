#pragma once
// The privacy consent: whether the consent screen must still be shown, and the rule by which the ad
// network's start-up opens it.
//
// The screen ("Screen_GDPR") sits in the menus, above the foundation and above the ad network's
// adapter; the screens' room installs the opener when it registers its components, so the adapter
// only calls:
//
//   TavrinSDKSlim::Consent::ShowIfNotYetAccepted(answer);   // answer: what the network reports
//
// Once the player accepts, the stored "IsGDPRConsentGiven" keeps the screen closed on every later start.

#include <functional>
#include <utility>

namespace TavrinSDKSlim
{

/// What the ad network reports when asked whether consent rules apply to the player.
enum class eConsentApplies : int
{
    Unknown = 0,
    Applies = 1,
    DoesNotApply = 2,
};

class Consent
{
  public:
    /// GameConfig.Menus.GDPR.IsGDPRRequired is set and no consent is stored yet.
    static bool IsRequired();
    /// The ad network's start-up rule: when IsRequired() and the network reports that the rules apply
    /// or that it does not know (or `i_InAuthoringTool`), opens the consent screen. Returns whether the
    /// screen was asked to open.
    static bool ShowIfNotYetAccepted(eConsentApplies i_NetworkAnswer, bool i_InAuthoringTool = false);
    /// Installs what opens the consent screen (process-wide; empty: nothing opens); returns the one
    /// installed before, so a test can put it back.
    static std::function<void()> SetScreenOpener(std::function<void()> i_Open) { return std::exchange(s_Open, std::move(i_Open)); }

  private:
    static inline std::function<void()> s_Open;
};

} // namespace TavrinSDKSlim
