#pragma once
// Tween shortcuts for transforms.
//
// Each shortcut creates a tween on the current manager (`Tweens()`) whose target is the
// transform's game object: destroying the object kills the tween silently at its next update,
// so the transform is never touched after it is gone. The returned handle takes the usual
// settings (ease, loops, relative, id, ...); the default ease is the library's (OutQuad) except
// for the punch, which is linear. Rotations take Euler degrees in the transform's convention
// (`EulerToQuat`).

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine
{

/// Moves the world position to `i_End` over `i_Duration` seconds; `i_Snapping` rounds each
/// coordinate to a whole number.
Tween DOMove(Transform& i_Transform, glm::vec3 i_End, float i_Duration, bool i_Snapping = false);
/// Moves the local position.
Tween DOLocalMove(Transform& i_Transform, glm::vec3 i_End, float i_Duration, bool i_Snapping = false);
/// Scales the local scale to `i_End`.
Tween DOScale(Transform& i_Transform, glm::vec3 i_End, float i_Duration);
/// Scales the local scale uniformly to `i_End` on every axis.
Tween DOScale(Transform& i_Transform, float i_End, float i_Duration);
/// Rotates the world rotation to `i_EulerDegrees` as `i_Mode` says; `RotateMode::LocalAxisAdd`
/// adds the rotation around the object's own axes instead (a "rotate by").
Tween DORotate(Transform& i_Transform, glm::vec3 i_EulerDegrees, float i_Duration,
               RotateMode i_Mode = RotateMode::Fast);
/// Rotates the local rotation, as DORotate.
Tween DOLocalRotate(Transform& i_Transform, glm::vec3 i_EulerDegrees, float i_Duration,
                    RotateMode i_Mode = RotateMode::Fast);
/// Rotates the world rotation to `i_End` along the shortest arc.
Tween DORotateQuaternion(Transform& i_Transform, glm::quat i_End, float i_Duration);
/// Rotates the local rotation to `i_End` along the shortest arc.
Tween DOLocalRotateQuaternion(Transform& i_Transform, glm::quat i_End, float i_Duration);
/// Punches the local scale: it swings around its start by up to `i_Punch` and settles back.
/// `i_Vibrato`: half-swings per second; `i_Elasticity` in [0, 1]: how far it swings below the
/// start (0: never). See `TweenManager::Punch`.
Tween DOPunchScale(Transform& i_Transform, glm::vec3 i_Punch, float i_Duration, int i_Vibrato = 10,
                   float i_Elasticity = 1.0f);

} // namespace engine
