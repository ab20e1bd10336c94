#pragma once
// Turns its object by FinalLocalRotation (Euler degrees, added around the object's own axes) per
// pass: the claim button's swinging needle, spinning decorations.

#include "core/ExecutionOrder.h"
#include "ui/animators/AnimatorBase.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace TavrinSDKSlim
{

class Rotator : public AnimatorBase
{
    // Before ordinary components, so a needle's angle is settled before anything reads it.
    ENGINE_EXECUTION_ORDER(eExecutionOrder::Animator)

  public:
    /// Work on the local rotation (else the world rotation).
    bool IsLocal = true;
    /// Rotation when the component was created; ResetValues returns to it.
    glm::quat m_InitialRotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Euler degrees added by one pass.
    glm::vec3 FinalLocalRotation{0.0f};

    void Awake() override;
    void ResetValues() override;
    void StartAnimation() override;
    /// The animator's fields, then "IsLocal", "FinalLocalRotation".
    void Reflect(engine::Reflector& r) override;
};

} // namespace TavrinSDKSlim
