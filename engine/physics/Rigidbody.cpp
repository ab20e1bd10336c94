/*
 * Holds a body's settings and collects the forces and moves requested between steps; the
 * simulation itself runs in PhysicsWorld. Enabling registers the body with its scene's world, and
 * m_World stays null while there is none, so the calls that need a world check it first. AddForce
 * and its variants reduce their input to a few sums, which PushBodies turns into velocity and then
 * clears through ClearQueued. Setters whose values are built into the simulation body report the
 * change, while values read anew in each step are just stored. Velocity and pose are written back
 * by the world after the solver has run.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/assets/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

using engine::RigidbodyConstraints;
ENGINE_ENUM_FLAG_NAMES(RigidbodyConstraints, {RigidbodyConstraints::None, "None"},
                  {RigidbodyConstraints::FreezePositionX, "FreezePositionX"},
                  {RigidbodyConstraints::FreezePositionY, "FreezePositionY"},
                  {RigidbodyConstraints::FreezePositionZ, "FreezePositionZ"},
                  {RigidbodyConstraints::FreezeRotationX, "FreezeRotationX"},
                  {RigidbodyConstraints::FreezeRotationY, "FreezeRotationY"},
                  {RigidbodyConstraints::FreezeRotationZ, "FreezeRotationZ"},
                  {RigidbodyConstraints::FreezePosition, "FreezePosition"},
                  {RigidbodyConstraints::FreezeRotation, "FreezeRotation"},
                  {RigidbodyConstraints::FreezeAll, "FreezeAll"});

namespace engine
{

// Reflect masks loaded values with FreezeAll, so that must cover exactly the six axis bits. A
// loaded 71 (64 + 7) becomes 7, which is FreezePosition.
static_assert(static_cast<std::uint32_t>(RigidbodyConstraints::FreezeAll) == 63,
              "six axis flags, bits 0 to 5");

Rigidbody::~Rigidbody() = default;

void Rigidbody::Reflect(Reflector& io_Reflector)
{
    io_Reflector.Field("Mass", m_Mass);
    io_Reflector.Field("Drag", m_Drag);
    io_Reflector.Field("AngularDrag", m_AngularDrag);
    io_Reflector.Field("UseGravity", m_UseGravity);
    io_Reflector.Field("IsKinematic", m_IsKinematic);
    io_Reflector.Field("Constraints", m_Constraints);
    io_Reflector.Field("SleepEnabled", m_SleepEnabled);
    // Reading writes the fields directly and bypasses the setters, so their limits are applied
    // again here and the world is told once for all fields.
    if (io_Reflector.IsReading())
    {
        m_Mass = std::max(m_Mass, 1e-6f);
        m_Drag = std::max(m_Drag, 0.0f);
        m_AngularDrag = std::max(m_AngularDrag, 0.0f);
        m_Constraints = m_Constraints & RigidbodyConstraints::FreezeAll;
        if (m_World) m_World->BodyPropertiesChanged(*this);
    }
}

namespace
{
// One counter for all rigidbodies, whatever their scene or world.
std::uint64_t s_EnabledVersion = 1;
}

std::uint64_t Rigidbody::EnabledVersion() { return s_EnabledVersion; }

void Rigidbody::OnEnable()
{
    ++s_EnabledVersion;
    // Without a world for the scene the body stays unregistered, but the version has still moved
    // on.
    if (PhysicsWorld* world = PhysicsWorld::ForScene(GetGameObject().GetScene())) world->Add(*this);
}

void Rigidbody::OnDisable()
{
    ++s_EnabledVersion;
    // Uses the stored world rather than looking it up by scene, so the body leaves the one that
    // registered it.
    if (m_World) m_World->Remove(*this);
}

void Rigidbody::SetMass(float i_Kilograms)
{
    // The lower limit keeps the divisions by mass in AddForce finite.
    m_Mass = std::max(i_Kilograms, 1e-6f);
    if (m_World) m_World->BodyPropertiesChanged(*this);
}

void Rigidbody::SetDrag(float i_PerSecond)
{
    // The world isn't notified because PushBodies reads the drag in each step.
    m_Drag = std::max(i_PerSecond, 0.0f);
}

void Rigidbody::SetAngularDrag(float i_PerSecond)
{
    m_AngularDrag = std::max(i_PerSecond, 0.0f);
}

void Rigidbody::SetIsKinematic(bool i_Kinematic)
{
    if (m_IsKinematic == i_Kinematic) return;
    m_IsKinematic = i_Kinematic;
    if (m_World) m_World->BodyPropertiesChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints i_Constraints)
{
    if (m_Constraints == i_Constraints) return;
    m_Constraints = i_Constraints;
    if (m_World) m_World->BodyPropertiesChanged(*this);
}

void Rigidbody::SetSleepEnabled(bool i_Enabled)
{
    if (m_SleepEnabled == i_Enabled) return;
    m_SleepEnabled = i_Enabled;
    if (m_World) m_World->BodyPropertiesChanged(*this);
}

void Rigidbody::SetVelocity(const glm::vec3& i_Velocity)
{
    // Replaces the velocity at once, and forces already queued are still added to it in the next
    // step. The wake-up matters because PushBodies skips sleeping bodies.
    m_Velocity = i_Velocity;
    WakeUp();
}

void Rigidbody::SetAngularVelocity(const glm::vec3& i_RadiansPerSecond)
{
    m_AngularVelocity = i_RadiansPerSecond;
    WakeUp();
}

glm::vec3 Rigidbody::Position() const
{
    return m_HasPose ? m_Position : GetTransform().Position();
}

glm::quat Rigidbody::Rotation() const
{
    return m_HasPose ? m_Rotation : GetTransform().Rotation();
}

glm::vec3 Rigidbody::InertiaTensor() const
{
    return m_World ? m_World->InertiaOf(*this) : glm::vec3(0.0f);
}

bool Rigidbody::IsSleeping() const
{
    return m_World && m_World->IsSleeping(*this);
}

void Rigidbody::WakeUp()
{
    if (m_World) m_World->WakeUp(*this);
}

void Rigidbody::AddForce(const glm::vec3& i_Force, ForceMode i_Mode)
{
    switch (i_Mode)
    {
    case ForceMode::Force:
        // Divided by the mass at the time of the call: 10 N on 2 kg queues 5 m/s², and a later
        // SetMass doesn't change that.
        m_LinearAcceleration += i_Force / m_Mass;
        break;
    case ForceMode::Acceleration:
        m_LinearAcceleration += i_Force;
        break;
    case ForceMode::Impulse:
        m_LinearVelocityChange += i_Force / m_Mass;
        break;
    case ForceMode::VelocityChange:
        m_LinearVelocityChange += i_Force;
        break;
    }
    m_HasQueued = true;
    WakeUp();
}

// Unlike AddForce, this keeps four separate sums. Torque and angular impulse need the inertia and
// the rotation at the time of the step, so PushBodies converts them.
void Rigidbody::AddTorque(const glm::vec3& i_Torque, ForceMode i_Mode)
{
    switch (i_Mode)
    {
    case ForceMode::Force:
        m_Torque += i_Torque;
        break;
    case ForceMode::Acceleration:
        m_AngularAcceleration += i_Torque;
        break;
    case ForceMode::Impulse:
        m_AngularImpulse += i_Torque;
        break;
    case ForceMode::VelocityChange:
        m_AngularVelocityChange += i_Torque;
        break;
    }
    m_HasQueued = true;
    WakeUp();
}

void Rigidbody::AddForceAtPosition(const glm::vec3& i_Force, const glm::vec3& i_WorldPoint, ForceMode i_Mode)
{
    AddForce(i_Force, i_Mode);
    // The arm is measured from the pose at the time of the call, not from where a queued move will
    // put the body.
    const glm::vec3 arm = i_WorldPoint - Position();
    switch (i_Mode)
    {
    case ForceMode::Force:
        AddTorque(glm::cross(arm, i_Force), ForceMode::Force);
        break;
    case ForceMode::Acceleration:
        // AddTorque would take an acceleration as rad/s², so the vector is first turned into a
        // force. With an arm of (2, 0, 0), an acceleration of (0, 3, 0) and a mass of 2, the
        // torque is (0, 0, 12).
        AddTorque(glm::cross(arm, i_Force * m_Mass), ForceMode::Force);
        break;
    case ForceMode::Impulse:
        AddTorque(glm::cross(arm, i_Force), ForceMode::Impulse);
        break;
    case ForceMode::VelocityChange:
        AddTorque(glm::cross(arm, i_Force * m_Mass), ForceMode::Impulse);
        break;
    }
}

void Rigidbody::AddExplosionForce(float i_Force, const glm::vec3& i_Centre, float i_Radius,
                                  float i_UpwardsModifier, ForceMode i_Mode)
{
    const glm::vec3 position = Position();
    const float distance = glm::length(position - i_Centre);
    if (i_Radius > 0.0f && distance > i_Radius) return;
    // The falloff uses the distance to the real centre, not the lowered one. Force 100 with radius
    // 10 gives 60 at distance 4 and 0 at distance 10; a radius of zero or less means full force at
    // any distance.
    const float magnitude = i_Radius > 0.0f ? i_Force * (1.0f - distance / i_Radius) : i_Force;
    // Lowering the centre tilts the push upwards: for a body 1 m to the side at the same height, a
    // modifier of 1 gives a 45° direction. The magnitude doesn't change.
    const glm::vec3 lowered = i_Centre - glm::vec3(0.0f, i_UpwardsModifier, 0.0f);
    const glm::vec3 offset = position - lowered;
    const float length = glm::length(offset);
    const glm::vec3 direction = length > 1e-6f ? offset / length : glm::vec3(0.0f, 1.0f, 0.0f);
    AddForce(direction * magnitude, i_Mode);
}

// Leaves the queued moves alone. PushBodies calls this for a kinematic body before PullBodies has
// read its move flags.
void Rigidbody::ClearQueued()
{
    m_LinearAcceleration = m_LinearVelocityChange = glm::vec3(0.0f);
    m_Torque = m_AngularAcceleration = glm::vec3(0.0f);
    m_AngularImpulse = m_AngularVelocityChange = glm::vec3(0.0f);
    m_HasQueued = false;
}

void Rigidbody::MovePosition(const glm::vec3& i_Position)
{
    // Moves don't add up: the last target set before the step wins.
    m_MoveTarget = i_Position;
    m_HasMove = true;
    WakeUp();
}

void Rigidbody::MoveRotation(const glm::quat& i_Rotation)
{
    // Normalised here because the step uses the target directly as the body's rotation.
    m_RotateTarget = glm::normalize(i_Rotation);
    m_HasRotate = true;
    WakeUp();
}

} // namespace engine
