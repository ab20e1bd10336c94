/*
 * Rotates its object toward the main camera at each physics step, looking the camera up afresh
 * every time so that a replaced camera is followed.
 */
#include "gameplay/FaceCamera.h"

#include "engine/assets/Reflector.h"
#include "engine/core/Transform.h"
#include "engine/math/Geometry.h"
#include "engine/render/Camera.h"
#include "gameplay/CameraManager.h"

namespace TavrinSDKSlim::Matchmaking
{

void FaceCamera::FixedUpdate()
{
    if (CameraManager::IsInstanceNull()) return;
    engine::Camera* camera = CameraManager::Instance().MainCamera();
    if (!camera) return;
    glm::vec3 d = camera->GetTransform().Position() - GetTransform().Position();
    if (IsConstraintXRotation) d.x = 0.0f;
    if (IsConstraintYRotation) d.y = 0.0f;
    if (IsConstraintZRotation) d.z = 0.0f;
    // A zero direction defines no rotation, so the current one stays. Constraints can cause this
    // too: with Y constrained and the camera straight overhead, d becomes (0, 0, 0).
    if (glm::dot(d, d) < 1e-12f) return;
    GetTransform().SetRotation(engine::LookRotation(d));
}

void FaceCamera::Reflect(engine::Reflector& r)
{
    r.Field("IsConstraintXRotation", IsConstraintXRotation);
    r.Field("IsConstraintYRotation", IsConstraintYRotation);
    r.Field("IsConstraintZRotation", IsConstraintZRotation);
}

} // namespace TavrinSDKSlim::Matchmaking
