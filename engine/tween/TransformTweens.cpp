// Transform shortcuts: getter/setter pairs over a transform, targeted at its game object.
// The lambdas hold a raw transform pointer; that is safe only because the target check kills
// the tween before it could run on a destroyed object.

#include "engine/tween/TransformTweens.h"

#include "engine/core/GameObject.h"

namespace engine
{

namespace
{
// Builds tweens that animate a transform's position, scale or rotation. Each shortcut gives the
// current manager a getter and a setter for one property, and the manager reads and writes the
// transform only through them. The chain then ends by tying the tween to the transform's game
// object through this helper, so the target is in place before the caller gets the handle and well
// before the first update runs a lambda.
ObjectRef TargetOf(Transform& i_Transform) { return ObjectRef(&i_Transform.GetGameObject()); }
} // namespace

Tween DOMove(Transform& i_Transform, glm::vec3 i_End, float i_Duration, bool i_Snapping)
{
    // The lambdas copy this pointer, so they do not depend on anything in this function's scope
    // once it has returned.
    Transform* t = &i_Transform;
    return Tweens()
        .To([t] { return t->Position(); }, [t](glm::vec3 v) { t->SetPosition(v); }, i_End, i_Duration)
        .SetSnapping(i_Snapping)
        .SetTarget(TargetOf(i_Transform));
}

Tween DOLocalMove(Transform& i_Transform, glm::vec3 i_End, float i_Duration, bool i_Snapping)
{
    Transform* t = &i_Transform;
    return Tweens()
        .To([t] { return t->LocalPosition(); }, [t](glm::vec3 v) { t->SetLocalPosition(v); }, i_End, i_Duration)
        .SetSnapping(i_Snapping)
        .SetTarget(TargetOf(i_Transform));
}

Tween DOScale(Transform& i_Transform, glm::vec3 i_End, float i_Duration)
{
    Transform* t = &i_Transform;
    return Tweens()
        .To([t] { return t->LocalScale(); }, [t](glm::vec3 v) { t->SetLocalScale(v); }, i_End, i_Duration)
        .SetTarget(TargetOf(i_Transform));
}

Tween DOScale(Transform& i_Transform, float i_End, float i_Duration)
{
    // The single number fills all three components, so 2 becomes (2, 2, 2); the vector overload
    // then sets the target.
    return DOScale(i_Transform, glm::vec3(i_End), i_Duration);
}

Tween DORotate(Transform& i_Transform, glm::vec3 i_EulerDegrees, float i_Duration, RotateMode i_Mode)
{
    Transform* t = &i_Transform;
    // The mode is resolved inside Rotate when the tween is created, so changing i_Mode later means
    // making a new tween.
    return Tweens()
        .Rotate([t] { return t->Rotation(); }, [t](glm::quat q) { t->SetRotation(q); }, i_EulerDegrees, i_Duration,
                i_Mode)
        .SetTarget(TargetOf(i_Transform));
}

Tween DOLocalRotate(Transform& i_Transform, glm::vec3 i_EulerDegrees, float i_Duration, RotateMode i_Mode)
{
    Transform* t = &i_Transform;
    return Tweens()
        .Rotate([t] { return t->LocalRotation(); }, [t](glm::quat q) { t->SetLocalRotation(q); }, i_EulerDegrees,
                i_Duration, i_Mode)
        .SetTarget(TargetOf(i_Transform));
}

Tween DORotateQuaternion(Transform& i_Transform, glm::quat i_End, float i_Duration)
{
    Transform* t = &i_Transform;
    // The quat lambdas and end value select the quaternion overload of To, so no RotateMode
    // applies here.
    return Tweens()
        .To([t] { return t->Rotation(); }, [t](glm::quat q) { t->SetRotation(q); }, i_End, i_Duration)
        .SetTarget(TargetOf(i_Transform));
}

Tween DOLocalRotateQuaternion(Transform& i_Transform, glm::quat i_End, float i_Duration)
{
    Transform* t = &i_Transform;
    return Tweens()
        .To([t] { return t->LocalRotation(); }, [t](glm::quat q) { t->SetLocalRotation(q); }, i_End, i_Duration)
        .SetTarget(TargetOf(i_Transform));
}

Tween DOPunchScale(Transform& i_Transform, glm::vec3 i_Punch, float i_Duration, int i_Vibrato, float i_Elasticity)
{
    Transform* t = &i_Transform;
    // Punch takes an offset, not an end value. With a vibrato of 10 and 0.5 s it makes 5
    // half-swings.
    return Tweens()
        .Punch([t] { return t->LocalScale(); }, [t](glm::vec3 v) { t->SetLocalScale(v); }, i_Punch, i_Duration,
               i_Vibrato, i_Elasticity)
        .SetTarget(TargetOf(i_Transform));
}

} // namespace engine
