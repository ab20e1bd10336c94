/*
 * Adds anchored movement to AnimatorBase: each start returns the rectangle to its captured
 * position and hands a new tween to FinishTween.
 */
#include "ui/animators/AnchorMover.h"

#include "engine/assets/Reflector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace TavrinSDKSlim
{

void AnchorMover::init()
{
    // Captures once, whichever entry point runs first; a later capture could take a half-moved
    // position as the start.
    if (m_WasInit) return;
    m_uiRect = GetComponent<engine::RectTransform>();
    if (engine::RectTransform* rect = m_uiRect.Get()) m_InitialPosition = rect->AnchoredPosition3D();
    m_WasInit = true;
}

void AnchorMover::Awake()
{
    AnimatorBase::Awake();
    init();
}

void AnchorMover::ResetValues()
{
    init();
    AnimatorBase::ResetValues();
    if (engine::RectTransform* rect = m_uiRect.Get()) rect->SetAnchoredPosition3D(m_InitialPosition);
}

void AnchorMover::StartAnimation()
{
    init();
    AnimatorBase::StartAnimation();
    // Must run before the tween is created, because it stops the current Tween and restores the
    // starting position.
    ResetValues();
    engine::RectTransform* rect = m_uiRect.Get();
    if (!rect) return;
    FinishTween(engine::DOAnchorPos3D(*rect, FinalPosition, Duration));
}

void AnchorMover::Reflect(engine::Reflector& r)
{
    AnimatorBase::Reflect(r);
    r.Field("IsLocal", IsLocal);
    r.Field("FinalPosition", FinalPosition);
}

} // namespace TavrinSDKSlim
