#pragma once
// CharacterJoint: a soft ball-and-socket joint for ragdolls and soft bodies.
//
// Design: the two anchors are held together firmly (a ball socket), while the relative rotation is
// free within twist and swing limits and pulled back to the rest rotation by an angular spring with
// a damper. The rest rotation is the relative rotation of the two bodies when the joint binds, so a
// body built in its rest shape keeps coming back to it: about ten parts tied in a tree wobble when
// struck and settle back, instead of folding up as plain ball sockets would. The firm socket with a
// soft angle was chosen over soft linear springs because a chain of springs stretches under the
// game's constant upward force and impulses, while this keeps every joint's anchors together.
//
// Axes are in the own object's local space: twist is about Axis(), the first swing about SwingAxis()
// (made perpendicular to Axis()), the second swing about their cross product. Limits are per axis
// (a box, not a cone); the first swing limit stays below 90 degrees.

#include "engine/physics/Joint.h"

namespace engine
{

class CharacterJoint final : public Joint
{
  public:
    /// Twist axis, local to the own object (default X).
    glm::vec3 Axis() const { return m_Axis; }
    void SetAxis(const glm::vec3& i_Axis);
    /// First swing axis, local to the own object (default Y).
    glm::vec3 SwingAxis() const { return m_SwingAxis; }
    void SetSwingAxis(const glm::vec3& i_Axis);

    /// Degrees about the twist axis from the rest rotation (defaults −20 and 70); low above high frees it.
    float LowTwistLimit() const { return m_LowTwistLimit; }
    float HighTwistLimit() const { return m_HighTwistLimit; }
    void SetTwistLimits(float i_LowDegrees, float i_HighDegrees);
    /// Degrees either way about the first swing axis (default 40, at most 87).
    float Swing1Limit() const { return m_Swing1Limit; }
    void SetSwing1Limit(float i_Degrees);
    /// Degrees either way about the second swing axis (default 40; 180 frees it).
    float Swing2Limit() const { return m_Swing2Limit; }
    void SetSwing2Limit(float i_Degrees);

    /// Angular spring towards the rest rotation, N·m per radian (default 0: a plain limited socket).
    float Spring() const { return m_Spring; }
    void SetSpring(float i_Spring);
    /// Angular damping of the spring, N·m per radian per second (default 0).
    float Damper() const { return m_Damper; }
    void SetDamper(float i_Damper);

    void DescribeJoint(detail::JointDesc& o_Desc) const override;

  protected:
    /// Template fields: "Axis", "SwingAxis", "LowTwistLimit", "HighTwistLimit", "Swing1Limit",
    /// "Swing2Limit", "Spring", "Damper" (degrees and the units above).
    void ReflectJoint(Reflector& io_Reflector) override;

  private:
    glm::vec3 m_Axis{1.0f, 0.0f, 0.0f};
    glm::vec3 m_SwingAxis{0.0f, 1.0f, 0.0f};
    float m_LowTwistLimit = -20.0f;
    float m_HighTwistLimit = 70.0f;
    float m_Swing1Limit = 40.0f;
    float m_Swing2Limit = 40.0f;
    float m_Spring = 0.0f;
    float m_Damper = 0.0f;
};

} // namespace engine
