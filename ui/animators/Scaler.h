#pragma once
// Scales its object's local scale to FinalScale (the revive timer's pop, counter pops, pulsing
// groups). Its tween also takes the animator's update phase and time-scale independence.

#include "ui/animators/AnimatorBase.h"

#include <glm/glm.hpp>

namespace TavrinSDKSlim
{

class Scaler : public AnimatorBase
{
  public:
    /// Local scale when the component was created; ResetValues returns to it.
    glm::vec3 m_InitialScale{1.0f};
    glm::vec3 FinalScale{0.0f};
    /// Jump to InitialScale before each start.
    bool SetInitialScaleStart = false;
    glm::vec3 InitialScale{0.0f};

    void Awake() override;
    void ResetValues() override;
    void StartAnimation() override;
    /// The animator's fields, then "FinalScale", "SetInitialScaleStart", "InitialScale".
    void Reflect(engine::Reflector& r) override;
};

} // namespace TavrinSDKSlim
