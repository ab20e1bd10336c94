#pragma once
// A rewarded-video button: a fading extended button that asks for a rewarded video when clicked,
// is clickable only while a video is available (it follows the availability by itself), blocks
// itself while the video plays and reports the outcome to the screen that owns it (the revive
// button, the level-completed claim button).
//
// The ads manager does not offer rewarded videos yet: no video is ever loaded, so the button never
// becomes clickable, and a request (a click that got through anyway) answers
// AdsMediationNotInitialized: the result callback hears it, the button blocks itself and no close
// callback follows. The owner's decline path is then the only way on, as on a device without an ad
// network. The screens use the full set of operations, so they keep working once videos exist.

#include "ads/RewardVideoCallResult.h"
#include "ui/widgets/ExtendedButton_FadeAnim.h"

#include <functional>
#include <string>

namespace TavrinSDKSlim
{

/// The result of a rewarded-video request, reported right after the click.
using RewardVideoCallResultCallback = std::function<void(eRewardVideoCallResult i_Result)>;

class ExtendedButton_RV : public ExtendedButton_FadeAnim
{
  public:
    using ExtendedButton_FadeAnim::Setup;

    /// After a video watched to success the button stays disabled and stops following availability.
    bool DisableButtonAfterAdShown = true;
    /// While disabled by a click or by missing availability, show the disabled look (false keeps the
    /// normal look).
    bool DisableVisualOnClick = true;

    /// Immediate form: set up with availability following on at once; ignored while set up.
    void Setup(RewardVideoCallResultCallback i_RewardVideoCallResult,
               std::function<void()> i_CloseWithSuccessCallback,
               std::function<void()> i_CloseWithFailCallback, std::string i_PlacementID,
               InteractivityChangedCallback i_OnInteractivityChanged = {});
    /// Fading form: the fading set-up, then availability following from the end of the delay.
    void Setup(const Animation::TweenData& i_TweenData, RewardVideoCallResultCallback i_RewardVideoCallResult,
               std::function<void()> i_CloseWithSuccessCallback,
               std::function<void()> i_CloseWithFailCallback, std::string i_PlacementID,
               InteractivityChangedCallback i_OnInteractivityChanged = {});

    /// SetInteractable(i_Value, RV_Availability).
    void SetInteractable(bool i_Value) override;
    /// Follows availability while `i_Value`; interactable only when `i_Value` and a video is loaded.
    void SetInteractable(bool i_Value, eButtonInteractivityChangeReason i_Reason) override;
    /// Availability changed: the button follows it.
    virtual void onRewardVideoAvailabilityChange(bool i_Value);
    void OnFadeAnimDelayCallback() override;
    /// Stops following availability, then the fading button's reset.
    void ResetState() override;

    /// True while a video requested by this button is playing.
    bool IsShowingAd() const { return m_IsShowingAd; }
    bool IsFollowingAvailability() const { return m_IsAutoInteractivityEventSetup; }
    const std::string& PlacementID() const { return m_PlacementID; }

    /// Whether a rewarded video is loaded (always false until the ads manager offers them).
    static bool IsRewardVideoLoaded();

    /// The toolkit button's and the extended button's fields, then "DisableButtonAfterAdShown",
    /// "DisableVisualOnClick".
    void Reflect(engine::Reflector& r) override;

  private:
    void setup(bool i_SetOnRewardVideoAvailabilityChange,
               RewardVideoCallResultCallback i_RewardVideoCallResult,
               std::function<void()> i_CloseWithSuccessCallback,
               std::function<void()> i_CloseWithFailCallback, std::string i_PlacementID,
               InteractivityChangedCallback i_OnInteractivityChanged);
    void setInteractable(bool i_Value, eButtonInteractivityChangeReason i_Reason);
    void setAutoInteractivityEvent(bool i_Value);
    void onClick();
    void onCloseWithSuccess();
    void onCloseWithoutSuccess();

    bool m_IsShowingAd = false;
    bool m_IsAutoInteractivityEventSetup = false;
    std::string m_PlacementID;
    RewardVideoCallResultCallback m_RewardVideoCallResult;
    std::function<void()> m_CloseWithSuccessCallback;
    std::function<void()> m_CloseWithFailCallback;
};

} // namespace TavrinSDKSlim
