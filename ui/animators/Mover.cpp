/*
 * Captures the object's position in Awake and tweens it from there to FinalPosition, in the space
 * IsLocal picks.
 */
#include "ui/animators/Mover.h"

#include "engine/assets/Reflector.h"
#include "engine/tween/TransformTweens.h"

namespace TavrinSDKSlim
{

void Mover::Awake()
{
    AnimatorBase::Awake();
    // Resets write this value back in the space IsLocal names at that moment, so the flag must
    // keep its value after Awake.
    m_InitialPosition = IsLocal ? GetTransform().LocalPosition() : GetTransform().Position();
}

void Mover::ResetValues()
{
    AnimatorBase::ResetValues();
    if (IsLocal)
        GetTransform().SetLocalPosition(m_InitialPosition);
    else
        GetTransform().SetPosition(m_InitialPosition);
}

void Mover::StartAnimation()
{
    AnimatorBase::StartAnimation();
    // Completing the old tween leaves the object at its end value; without this the new one would
    // start there.
    ResetValues();
    engine::Transform& t = GetTransform();
    FinishTween(IsLocal ? engine::DOLocalMove(t, FinalPosition, Duration, false)
                        : engine::DOMove(t, FinalPosition, Duration, false));
}

void Mover::Reflect(engine::Reflector& r)
{
    AnimatorBase::Reflect(r);
    r.Field("IsLocal", IsLocal);
    r.Field("FinalPosition", FinalPosition);
}

} // namespace TavrinSDKSlim
