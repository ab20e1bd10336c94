#pragma once
// An extended button that appears after a delay: the decline buttons of the result screens.
//
// Setup(tweenData, ...) binds the callbacks like the plain Setup, but leaves the button invisible
// (canvas-group alpha 0) and not clickable. After `Delay` seconds of real time the delay callback
// makes it interactable, and at the same moment its fade-in starts (`Duration` seconds with `Ease`),
// so the button is clickable from the start of its fade, not from its end.
//
// The two tweens stand for the button's two tween ids: FadeDelayID() (the decimal text of the
// object's instance id) tags the delay, FadeAnimID() (that text twice) the fade. A reset completes
// both, running the delay callback first if it was still pending, before the base reset makes the
// button non-interactable.

#include "core/config/TweenData.h"
#include "engine/tween/Tween.h"
#include "ui/widgets/ExtendedButton.h"

#include <string>

namespace TavrinSDKSlim
{

class ExtendedButton_FadeAnim : public ExtendedButton
{
  public:
    using ExtendedButton::Setup;

    /// The fading set-up; ignored while the button is already set up. `i_TweenData`: delay and
    /// duration in seconds of real time, ease by number; its loop count is not used.
    void Setup(const Animation::TweenData& i_TweenData, std::function<void()> i_OnClick = {},
               PointerCallback i_OnDownEvent = {}, PointerCallback i_OnUpEvent = {},
               PointerCallback i_OnBeginDragEvent = {}, PointerCallback i_OnDragEvent = {},
               PointerCallback i_OnEndDragEvent = {},
               InteractivityChangedCallback i_OnInteractivityChanged = {});

    /// The delay has elapsed: SetInteractable(true).
    virtual void OnFadeAnimDelayCallback();
    /// Stops the running fade; fades the canvas group to 1 (`i_Enable`) or 0 after `Delay`, over
    /// `Duration` with `Ease`; `i_OnComplete` (may be empty) runs when the fade ends.
    virtual void FadeButton(bool i_Enable, const Animation::TweenData& i_TweenData,
                            std::function<void()> i_OnComplete);
    /// Completes the pending delay and the fade, then the base reset.
    void ResetState() override;

    std::string FadeDelayID() const { return std::to_string(GetGameObject().InstanceId()); }
    std::string FadeAnimID() const { return FadeDelayID() + FadeDelayID(); }

  protected:
    /// Starts the delay whose end runs OnFadeAnimDelayCallback.
    void StartFadeDelay(float i_Delay);

  private:
    engine::Tween m_FadeDelayTween;
    engine::Tween m_FadeAnimTween;
};

} // namespace TavrinSDKSlim
