#pragma once
// A rewarded-video button: a fading extended button that asks for a rewarded video when clicked,
// is clickable only while a video is available (it follows the availability by itself), blocks
// itself while the video plays and reports the outcome to the screen that owns it (the revive
// button, the level-completed claim button).
//
// A click asks the ads manager for a rewarded video; the result callback hears its answer at once
// and, when it was accepted, one of the two close callbacks follows when the video closes. A request
// that is not accepted blocks the button and no close callback follows, so the owner's decline path
// is then the way on.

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
    void OnDestroy() override;
    /// Stops following availability, then the fading button's reset.
    void ResetState() override;

    /// True while a video requested by this button is playing.
    bool IsShowingAd() const { return m_IsShowingAd; }
    bool IsFollowingAvailability() const { return m_IsAutoInteractivityEventSetup; }
    const std::string& PlacementID() const { return m_PlacementID; }

    /// Whether the ads manager has a rewarded video loaded.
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
