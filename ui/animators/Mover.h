#pragma once
// Moves its object to FinalPosition (local or world), starting each time from the captured start.

#include "ui/animators/AnimatorBase.h"

#include <glm/glm.hpp>

namespace TavrinSDKSlim
{

class Mover : public AnimatorBase
{
  public:
    /// Work on the local position (else the world position).
    bool IsLocal = false;
    /// Position when the component was created; ResetValues returns to it.
    glm::vec3 m_InitialPosition{0.0f};
    glm::vec3 FinalPosition{0.0f};

    void Awake() override;
    void ResetValues() override;
    /// Back to the start, then to FinalPosition (no snapping).
    void StartAnimation() override;
    /// The animator's fields, then "IsLocal", "FinalPosition".
    void Reflect(engine::Reflector& r) override;
};

} // namespace TavrinSDKSlim
