/*
 * Captures the object's rotation in Awake, restores it on reset, and has each start add
 * FinalLocalRotation to the rotation it finds.
 */
#include "ui/animators/Rotator.h"

#include "engine/assets/Reflector.h"
#include "engine/tween/TransformTweens.h"

namespace TavrinSDKSlim
{

void Rotator::Awake()
{
    AnimatorBase::Awake();
    m_InitialRotation = IsLocal ? GetTransform().LocalRotation() : GetTransform().Rotation();
}

void Rotator::ResetValues()
{
    AnimatorBase::ResetValues();
    if (IsLocal)
        GetTransform().SetLocalRotation(m_InitialRotation);
    else
        GetTransform().SetRotation(m_InitialRotation);
}

void Rotator::StartAnimation()
{
    // There is no reset here, so a start over a running tween turns on from that tween's end. With
    // a single pass of 90 degrees begun at 0, the old tween completes at 90 and the new one heads
    // for 180.
    AnimatorBase::StartAnimation();
    engine::Transform& t = GetTransform();
    FinishTween(IsLocal
                    ? engine::DOLocalRotate(t, FinalLocalRotation, Duration, engine::RotateMode::LocalAxisAdd)
                    : engine::DORotate(t, FinalLocalRotation, Duration, engine::RotateMode::LocalAxisAdd));
}

void Rotator::Reflect(engine::Reflector& r)
{
    AnimatorBase::Reflect(r);
    r.Field("IsLocal", IsLocal);
    r.Field("FinalLocalRotation", FinalLocalRotation);
}

} // namespace TavrinSDKSlim
