#pragma once
// A billboard: every physics step the object turns to look along the direction from itself to the
// main camera (CameraManager's), with world up as up. A set constraint flag zeroes that component of
// the direction first, so for example IsConstraintYRotation keeps a standing sign upright while it
// turns to the camera. Nothing happens while there is no main camera or the camera sits on the object.

#include "engine/core/Component.h"

namespace TavrinSDKSlim::Matchmaking
{

class FaceCamera : public engine::Component
{
  public:
    bool IsConstraintXRotation = false;
    bool IsConstraintYRotation = false;
    bool IsConstraintZRotation = false;

    void FixedUpdate() override;
    /// "IsConstraintXRotation", "IsConstraintYRotation", "IsConstraintZRotation".
    void Reflect(engine::Reflector& r) override;
};

} // namespace TavrinSDKSlim::Matchmaking
