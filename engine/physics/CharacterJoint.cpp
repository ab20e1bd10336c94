/*
 * Holds the twist and swing settings of a ragdoll joint and converts them into the joint
 * description used by the physics layer. Settings stay in degrees and as raw axes; DescribeJoint()
 * alone builds the frame and the radians. Each effective change goes through SettingsChanged(),
 * which rebuilds the joint if it is in a world.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/assets/Reflector.h"
#include "engine/physics/PhysicsBackend.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine
{

void CharacterJoint::SetAxis(const glm::vec3& i_Axis)
{
    if (m_Axis == i_Axis) return;
    m_Axis = i_Axis;
    SettingsChanged();
}

void CharacterJoint::SetSwingAxis(const glm::vec3& i_Axis)
{
    if (m_SwingAxis == i_Axis) return;
    m_SwingAxis = i_Axis;
    SettingsChanged();
}

void CharacterJoint::SetTwistLimits(float i_LowDegrees, float i_HighDegrees)
{
    // The order of the pair is kept as given, since low above high is a meaningful setting.
    m_LowTwistLimit = i_LowDegrees;
    m_HighTwistLimit = i_HighDegrees;
    SettingsChanged();
}

void CharacterJoint::SetSwing1Limit(float i_Degrees)
{
    // The limit is symmetric, so the sign is dropped before clamping: -30 is stored as 30 and 120
    // as 87.
    m_Swing1Limit = std::clamp(std::abs(i_Degrees), 0.0f, 87.0f);
    SettingsChanged();
}

void CharacterJoint::SetSwing2Limit(float i_Degrees)
{
    m_Swing2Limit = std::clamp(std::abs(i_Degrees), 0.0f, 180.0f);
    SettingsChanged();
}

void CharacterJoint::SetSpring(float i_Spring)
{
    m_Spring = std::max(i_Spring, 0.0f);
    SettingsChanged();
}

void CharacterJoint::SetDamper(float i_Damper)
{
    m_Damper = std::max(i_Damper, 0.0f);
    SettingsChanged();
}

void CharacterJoint::ReflectJoint(Reflector& io_Reflector)
{
    io_Reflector.Field("Axis", m_Axis);
    io_Reflector.Field("SwingAxis", m_SwingAxis);
    io_Reflector.Field("LowTwistLimit", m_LowTwistLimit);
    io_Reflector.Field("HighTwistLimit", m_HighTwistLimit);
    io_Reflector.Field("Swing1Limit", m_Swing1Limit);
    io_Reflector.Field("Swing2Limit", m_Swing2Limit);
    io_Reflector.Field("Spring", m_Spring);
    io_Reflector.Field("Damper", m_Damper);
    if (io_Reflector.IsReading())
    {
        // Loaded values bypass the setters and need the same clamps. No SettingsChanged() here,
        // because Joint::Reflect() calls it after this method returns.
        m_Swing1Limit = std::clamp(std::abs(m_Swing1Limit), 0.0f, 87.0f);
        m_Swing2Limit = std::clamp(std::abs(m_Swing2Limit), 0.0f, 180.0f);
        m_Spring = std::max(m_Spring, 0.0f);
        m_Damper = std::max(m_Damper, 0.0f);
    }
}

void CharacterJoint::DescribeJoint(detail::JointDesc& o_Desc) const
{
    // Orthonormal frame from the two authored axes; degenerate input falls back to the defaults.
    glm::vec3 x = glm::length(m_Axis) > 1e-6f ? glm::normalize(m_Axis) : glm::vec3(1, 0, 0);
    // Removes the part of the swing axis that lies along x: with x = (1, 0, 0), a swing axis of
    // (1, 1, 0) becomes (0, 1, 0).
    glm::vec3 y = m_SwingAxis - glm::dot(m_SwingAxis, x) * x;
    // A zero swing axis, or one parallel to x, leaves nothing to normalize. Y made perpendicular
    // to x replaces it, or Z once x is within about 26 degrees of Y, so the remainder keeps a
    // usable length.
    if (glm::length(y) < 1e-6f)
        y = std::abs(x.y) < 0.9f ? glm::vec3(0, 1, 0) - x.y * x : glm::vec3(0, 0, 1) - x.z * x;
    y = glm::normalize(y);
    const glm::vec3 z = glm::cross(x, y);
    // The columns x, y, z form a right-handed orthonormal matrix, which quat_cast needs to give a
    // pure rotation.
    o_Desc.basisA = glm::quat_cast(glm::mat3(x, y, z));

    o_Desc.twistLow = glm::radians(m_LowTwistLimit);
    o_Desc.twistHigh = glm::radians(m_HighTwistLimit);
    o_Desc.swing1 = glm::radians(m_Swing1Limit);
    o_Desc.swing2 = glm::radians(m_Swing2Limit);
    o_Desc.spring = m_Spring;
    o_Desc.damper = m_Damper;
    o_Desc.collide = EnableCollision();
}

} // namespace engine
