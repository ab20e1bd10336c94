/*
 * Brings a button in late by running two separate tweens from the same delay: one turns
 * interactivity on, the other fades the canvas group in. Setup binds the callbacks and hides the
 * button before starting either, and ResetState finishes both before handing over to the base
 * class.
 */
#include "ui/widgets/ExtendedButton_FadeAnim.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

namespace TavrinSDKSlim
{

void ExtendedButton_FadeAnim::Setup(const Animation::TweenData& i_TweenData, std::function<void()> i_OnClick,
                                    PointerCallback i_OnDownEvent, PointerCallback i_OnUpEvent,
                                    PointerCallback i_OnBeginDragEvent, PointerCallback i_OnDragEvent,
                                    PointerCallback i_OnEndDragEvent,
                                    InteractivityChangedCallback i_OnInteractivityChanged)
{
    if (m_IsSetup) return;
    setIsSetup(true);
    // Bound before the delay starts, so the interactivity handler hears the delay callback's
    // SetInteractable(true), with reason Manual.
    SetEvents(std::move(i_OnClick), std::move(i_OnDownEvent), std::move(i_OnUpEvent),
              std::move(i_OnBeginDragEvent), std::move(i_OnDragEvent), std::move(i_OnEndDragEvent),
              std::move(i_OnInteractivityChanged));
    // Hidden and not clickable until the delay has passed; neither the look nor the callback changes.
    SetToolkitInteractable(false);
    SetGraphicsVisibility(false);
    StartFadeDelay(i_TweenData.Delay);
    // With a Delay of 2 and a Duration of 0.5 the button takes clicks at 2 s and is fully opaque
    // at 2.5 s.
    FadeButton(true, i_TweenData, {});
}

void ExtendedButton_FadeAnim::StartFadeDelay(float i_Delay)
{
    m_FadeDelayTween = engine::Tweens()
                           .DelayedCall(
                               i_Delay, [this] { OnFadeAnimDelayCallback(); }, true)
                           .SetTarget(engine::ObjectRef(this));
}

void ExtendedButton_FadeAnim::OnFadeAnimDelayCallback()
{
    SetInteractable(true);
}

void ExtendedButton_FadeAnim::FadeButton(bool i_Enable, const Animation::TweenData& i_TweenData,
                                         std::function<void()> i_OnComplete)
{
    m_FadeAnimTween.Kill();
    engine::CanvasGroup* group = ButtonCanvasGroup();
    // Without a canvas group no fade starts and i_OnComplete is dropped without being called.
    if (!group) return;
    m_FadeAnimTween = engine::DOFade(*group, i_Enable ? 1.0f : 0.0f, i_TweenData.Duration)
                          .SetEase(static_cast<engine::Ease>(i_TweenData.Ease))
                          .SetDelay(i_TweenData.Delay)
                          .SetUpdate(true);
    if (i_OnComplete) m_FadeAnimTween.OnComplete(std::move(i_OnComplete));
}

void ExtendedButton_FadeAnim::ResetState()
{
    // Must precede the base reset: a pending delay callback makes the button interactable, and
    // only the reset after it turns that off again.
    m_FadeDelayTween.Complete();
    m_FadeAnimTween.Complete();
    ExtendedButton::ResetState();
}

} // namespace TavrinSDKSlim
