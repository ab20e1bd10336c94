/*
 * Captures the local scale in Awake, restores it on reset, and tweens from the current scale, or
 * from InitialScale on request, to FinalScale.
 */
#include "ui/animators/Scaler.h"

#include "engine/assets/Reflector.h"
#include "engine/tween/TransformTweens.h"

namespace TavrinSDKSlim
{

void Scaler::Awake()
{
    AnimatorBase::Awake();
    m_InitialScale = GetTransform().LocalScale();
}

void Scaler::ResetValues()
{
    AnimatorBase::ResetValues();
    GetTransform().SetLocalScale(m_InitialScale);
}

void Scaler::StartAnimation()
{
    AnimatorBase::StartAnimation();
    // Must follow the base call: completing a running tween writes its end scale and would
    // overwrite this jump. InitialScale serves starts only; resets use m_InitialScale.
    if (SetInitialScaleStart) GetTransform().SetLocalScale(InitialScale);
    engine::Tween tween = engine::DOScale(GetTransform(), FinalScale, Duration);
    tween.SetUpdate(UpdateType, UpdateFrameIndependant);
    FinishTween(tween);
}

void Scaler::Reflect(engine::Reflector& r)
{
    AnimatorBase::Reflect(r);
    r.Field("FinalScale", FinalScale);
    r.Field("SetInitialScaleStart", SetInitialScaleStart);
    r.Field("InitialScale", InitialScale);
}

} // namespace TavrinSDKSlim
