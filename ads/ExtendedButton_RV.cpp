/*
 * Three inputs meet in one interactable state: the ads manager's availability event, the owner's
 * SetInteractable calls and the button's own clicks. Both Setup forms end in setup, which stores
 * the callbacks and hooks the click; they differ in when availability following starts. onClick
 * sends the request and blocks the button, and a later close callback settles what happens next.
 * The private setInteractable changes only state and look, whereas the public overloads also
 * switch the following on or off.
 */
#include "ads/ExtendedButton_RV.h"

#include "ads/AdsManager.h"
#include "engine/assets/Reflector.h"

namespace TavrinSDKSlim
{

// A missing ads manager counts as no video loaded, so the button is simply disabled.
bool ExtendedButton_RV::IsRewardVideoLoaded()
{
    return !AdsManager::IsInstanceNull() && AdsManager::Instance().IsRewardVideoLoaded();
}

void ExtendedButton_RV::Setup(RewardVideoCallResultCallback i_RewardVideoCallResult,
                              std::function<void()> i_CloseWithSuccessCallback,
                              std::function<void()> i_CloseWithFailCallback, std::string i_PlacementID,
                              InteractivityChangedCallback i_OnInteractivityChanged)
{
    // A second run would hook onClick again, and one tap could then request two videos.
    if (m_IsSetup) return;
    setup(true, std::move(i_RewardVideoCallResult), std::move(i_CloseWithSuccessCallback),
          std::move(i_CloseWithFailCallback), std::move(i_PlacementID), std::move(i_OnInteractivityChanged));
}

void ExtendedButton_RV::Setup(const Animation::TweenData& i_TweenData,
                              RewardVideoCallResultCallback i_RewardVideoCallResult,
                              std::function<void()> i_CloseWithSuccessCallback,
                              std::function<void()> i_CloseWithFailCallback, std::string i_PlacementID,
                              InteractivityChangedCallback i_OnInteractivityChanged)
{
    if (m_IsSetup) return;
    ExtendedButton_FadeAnim::Setup(i_TweenData);
    // Passing false leaves availability alone until OnFadeAnimDelayCallback, so a video that loads
    // during the delay does not enable the button early.
    setup(false, std::move(i_RewardVideoCallResult), std::move(i_CloseWithSuccessCallback),
          std::move(i_CloseWithFailCallback), std::move(i_PlacementID), std::move(i_OnInteractivityChanged));
}

void ExtendedButton_RV::setup(bool i_SetOnRewardVideoAvailabilityChange,
                              RewardVideoCallResultCallback i_RewardVideoCallResult,
                              std::function<void()> i_CloseWithSuccessCallback,
                              std::function<void()> i_CloseWithFailCallback, std::string i_PlacementID,
                              InteractivityChangedCallback i_OnInteractivityChanged)
{
    setIsSetup(true);
    m_IsShowingAd = false;
    m_PlacementID = std::move(i_PlacementID);
    m_RewardVideoCallResult = std::move(i_RewardVideoCallResult);
    m_CloseWithSuccessCallback = std::move(i_CloseWithSuccessCallback);
    m_CloseWithFailCallback = std::move(i_CloseWithFailCallback);
    if (i_SetOnRewardVideoAvailabilityChange)
    {
        setAutoInteractivityEvent(true);
        setInteractable(IsRewardVideoLoaded(), eButtonInteractivityChangeReason::RV_Availability);
    }
    OnClick().Add(this, [this] { onClick(); });
    // Added after the first availability step, which therefore does not reach it.
    if (i_OnInteractivityChanged) OnInteractivityChanged.Add(this, std::move(i_OnInteractivityChanged));
}

void ExtendedButton_RV::setInteractable(bool i_Value, eButtonInteractivityChangeReason i_Reason)
{
    ExtendedButton::SetInteractable(i_Value, i_Reason);
    // This follows the base call so that the normal look wins. With DisableVisualOnClick false it
    // covers Manual changes and any change while the ad plays; an availability change at other
    // times keeps the look the base call gave.
    if (!DisableVisualOnClick && (i_Reason == eButtonInteractivityChangeReason::Manual || m_IsShowingAd))
        SetAssetsState(eButtonState::Normal);
}

void ExtendedButton_RV::setAutoInteractivityEvent(bool i_Value)
{
    // Keeps this to one subscription: the fade delay and SetInteractable(true) may both ask for
    // it, and the second request stops here.
    if (i_Value == m_IsAutoInteractivityEventSetup) return;
    m_IsAutoInteractivityEventSetup = i_Value;
    if (!i_Value)
    {
        AdsManagerBase::OnRewardVideoAvailabilityChange.Remove(this);
        return;
    }
    engine::Ref<ExtendedButton_RV> self(this);
    AdsManagerBase::OnRewardVideoAvailabilityChange.Add(this, [self](bool i_Available) {
        if (ExtendedButton_RV* live = self.Get()) live->onRewardVideoAvailabilityChange(i_Available);
    });
}

void ExtendedButton_RV::OnDestroy()
{
    AdsManagerBase::OnRewardVideoAvailabilityChange.Remove(this);
    ExtendedButton_FadeAnim::OnDestroy();
}

void ExtendedButton_RV::SetInteractable(bool i_Value)
{
    SetInteractable(i_Value, eButtonInteractivityChangeReason::RV_Availability);
}

void ExtendedButton_RV::SetInteractable(bool i_Value, eButtonInteractivityChangeReason i_Reason)
{
    // SetInteractable(true) with no video loaded leaves the button disabled but following, so the
    // next load enables it. SetInteractable(false) must unsubscribe, or that load would undo it.
    setAutoInteractivityEvent(i_Value);
    setInteractable(i_Value && IsRewardVideoLoaded(), i_Reason);
}

void ExtendedButton_RV::onRewardVideoAvailabilityChange(bool i_Value)
{
    setInteractable(i_Value, eButtonInteractivityChangeReason::RV_Availability);
}

void ExtendedButton_RV::OnFadeAnimDelayCallback()
{
    setAutoInteractivityEvent(true);
    // Changes during the delay were not heard, so the current availability is read once after
    // subscribing.
    setInteractable(IsRewardVideoLoaded(), eButtonInteractivityChangeReason::RV_Availability);
}

void ExtendedButton_RV::ResetState()
{
    setAutoInteractivityEvent(false);
    ExtendedButton_FadeAnim::ResetState();
}

void ExtendedButton_RV::onClick()
{
    // A request that is accepted answers later through one of the two close paths; the button may be
    // gone by then.
    engine::Ref<ExtendedButton_RV> self(this);
    const eRewardVideoCallResult result =
        AdsManager::IsInstanceNull()
            ? eRewardVideoCallResult::AdsMediationNotInitialized
            : AdsManager::Instance().ShowRewardVideo(
                  [self] {
                      if (ExtendedButton_RV* live = self.Get()) live->onCloseWithSuccess();
                  },
                  [self] {
                      if (ExtendedButton_RV* live = self.Get()) live->onCloseWithoutSuccess();
                  },
                  m_PlacementID);
    // Set before the result callback, so an owner that reads IsShowingAd there gets the new value.
    m_IsShowingAd = result == eRewardVideoCallResult::Success;
    if (m_RewardVideoCallResult) m_RewardVideoCallResult(result);
    // Blocking last overrides an enable made by the owner in the result callback. The subscription
    // is untouched, so after a refused request a later availability change can enable the button
    // again.
    setInteractable(false, eButtonInteractivityChangeReason::Manual);
}

void ExtendedButton_RV::onCloseWithSuccess()
{
    m_IsShowingAd = false;
    if (m_CloseWithSuccessCallback) m_CloseWithSuccessCallback();
    if (DisableButtonAfterAdShown)
    {
        // Without unsubscribing, the next loaded video would enable the button again. When
        // DisableButtonAfterAdShown is false, following simply goes on.
        setAutoInteractivityEvent(false);
        setInteractable(false, eButtonInteractivityChangeReason::Manual);
    }
}

void ExtendedButton_RV::onCloseWithoutSuccess()
{
    m_IsShowingAd = false;
    if (m_CloseWithFailCallback) m_CloseWithFailCallback();
    // The player may try again if a video is loaded. Availability is read directly instead of
    // waiting for another change event.
    setInteractable(IsRewardVideoLoaded(), eButtonInteractivityChangeReason::RV_Availability);
}

void ExtendedButton_RV::Reflect(engine::Reflector& r)
{
    ExtendedButton_FadeAnim::Reflect(r);
    r.Field("DisableButtonAfterAdShown", DisableButtonAfterAdShown);
    r.Field("DisableVisualOnClick", DisableVisualOnClick);
}

} // namespace TavrinSDKSlim
