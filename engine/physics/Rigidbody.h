#pragma once
// Rigidbody: puts its object under the physics world's control.
//
// The body is made of the colliders on its own object and on its descendants, down to the next
// object that carries its own Rigidbody; without colliders it moves but touches nothing. Its
// centre of mass is its object's origin; its inertia comes from those colliders (see
// detail::ComputeLocalInertia). Sleep is off by default: gameplay bodies stay awake.
//
// Forces and impulses are collected and take effect at the next physics step, in this order
// (per step of dt seconds, m the mass, I the world inertia, g the world gravity):
//   v += dt·(g + ΣF/m + Σa) + ΣJ/m + ΣΔv      ω += dt·(I⁻¹Στ + Σα) + I⁻¹ΣL + ΣΔω
//   v *= 1 / (1 + Drag·dt)                    ω *= 1 / (1 + AngularDrag·dt)
// then frozen axes are zeroed and the solver corrects the result for contacts and joints. So with no
// force and no contact a body's speed after n steps is v₀ · (1 / (1 + Drag·dt))ⁿ exactly.
// Velocity() reads the value after the last step (or the last SetVelocity); queued forces do not show
// until the step runs.
//
// A kinematic body ignores forces and gravity: it follows MovePosition/MoveRotation or its Transform
// and pushes dynamic bodies with the velocity its moves imply. It reaches each target at the start
// of the step that solves it, so a body jointed to a moving kinematic body is read one step of that
// motion ahead of it after the step.

#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine
{

class PhysicsWorld;
namespace detail
{
struct PhysicsBodyRecord;
}

/// How AddForce, AddTorque and their variants read their vector.
enum class ForceMode
{
    Force,          ///< newtons (N·m for torque), applied over the next step: Δv = F·dt/m
    Acceleration,   ///< m/s² (rad/s²), applied over the next step whatever the mass: Δv = a·dt
    Impulse,        ///< N·s (N·m·s), applied at once at the next step: Δv = J/m
    VelocityChange, ///< m/s (rad/s), applied at once whatever the mass: Δv = v
};

/// Axes a body may not move along or turn about (world axes), combined with `|`.
enum class RigidbodyConstraints : std::uint32_t
{
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b)
{
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b)
{
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints i_Set, RigidbodyConstraints i_Flags)
{
    return (i_Set & i_Flags) != RigidbodyConstraints::None;
}

class Rigidbody : public Component
{
  public:
    Rigidbody() = default;
    ~Rigidbody() override;

    // -- authored settings (kept across re-creation of the simulation body) -------------------------
    /// Kilograms, above zero (default 1).
    float Mass() const { return m_Mass; }
    void SetMass(float i_Kilograms);
    /// Linear drag per second (default 0); see the formula at the top of this header.
    float Drag() const { return m_Drag; }
    void SetDrag(float i_PerSecond);
    /// Angular drag per second (default 0.05).
    float AngularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float i_PerSecond);
    bool IsKinematic() const { return m_IsKinematic; }
    void SetIsKinematic(bool i_Kinematic);
    /// Whether the world's gravity accelerates the body (default true).
    bool UseGravity() const { return m_UseGravity; }
    void SetUseGravity(bool i_UseGravity) { m_UseGravity = i_UseGravity; }
    RigidbodyConstraints Constraints() const { return m_Constraints; }
    void SetConstraints(RigidbodyConstraints i_Constraints);
    /// Whether the body may fall asleep when it comes to rest (default false).
    bool SleepEnabled() const { return m_SleepEnabled; }
    void SetSleepEnabled(bool i_Enabled);

    // -- state ---------------------------------------------------------------------------------------
    /// World linear velocity, m/s.
    glm::vec3 Velocity() const { return m_Velocity; }
    void SetVelocity(const glm::vec3& i_Velocity);
    /// World angular velocity, rad/s.
    glm::vec3 AngularVelocity() const { return m_AngularVelocity; }
    void SetAngularVelocity(const glm::vec3& i_RadiansPerSecond);
    /// World position of the body as the physics world last placed it (its Transform's before that).
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    /// Principal moments of inertia along the object's axes, kg·m²; known once the world built the body.
    glm::vec3 InertiaTensor() const;
    bool IsSleeping() const;
    void WakeUp();

    // -- forces (queued for the next physics step) ---------------------------------------------------
    void AddForce(const glm::vec3& i_Force, ForceMode i_Mode = ForceMode::Force);
    /// AddForce plus the torque (p − Position()) × F. Acceleration and VelocityChange treat the vector
    /// as per kilogram: the torque is that of m·F as a force or an impulse.
    void AddForceAtPosition(const glm::vec3& i_Force, const glm::vec3& i_WorldPoint,
                            ForceMode i_Mode = ForceMode::Force);
    void AddTorque(const glm::vec3& i_Torque, ForceMode i_Mode = ForceMode::Force);
    /// A blast centred at `i_Centre`. With d = the distance from the centre to Position():
    /// nothing when `i_Radius` > 0 and d > `i_Radius`; otherwise the magnitude is
    /// `i_Force` · (1 − d / `i_Radius`) (the full force when the radius is 0), along the direction from
    /// the centre lowered by `i_UpwardsModifier` metres, c' = centre − (0, modifier, 0), to Position()
    /// (straight up when they coincide), applied at the centre of mass with `i_Mode`.
    void AddExplosionForce(float i_Force, const glm::vec3& i_Centre, float i_Radius,
                           float i_UpwardsModifier = 0.0f, ForceMode i_Mode = ForceMode::Force);

    // -- moves ----------------------------------------------------------------------------------------
    /// Places the body at `i_Position` at the next physics step: a kinematic body travels there over
    /// the step, a dynamic one is teleported and keeps its velocity.
    void MovePosition(const glm::vec3& i_Position);
    void MoveRotation(const glm::quat& i_Rotation);

    /// Template fields: "Mass", "Drag", "AngularDrag", "UseGravity", "IsKinematic", "Constraints" (the
    /// flag bits, or the name of a single flag or of FreezePosition/FreezeRotation/FreezeAll),
    /// "SleepEnabled".
    void Reflect(Reflector& io_Reflector) override;

    /// A count that moves on whenever any rigidbody is enabled or disabled (so also created or
    /// destroyed): with GameObject::HierarchyVersion it tells a collider when its attached body
    /// may have changed.
    static std::uint64_t EnabledVersion();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    void ClearQueued();

    float m_Mass = 1.0f;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    bool m_IsKinematic = false;
    bool m_UseGravity = true;
    bool m_SleepEnabled = false;
    RigidbodyConstraints m_Constraints = RigidbodyConstraints::None;

    glm::vec3 m_Velocity{0.0f};
    glm::vec3 m_AngularVelocity{0.0f};
    glm::vec3 m_Position{0.0f}; // last pose the world gave the body (valid with m_HasPose)
    glm::quat m_Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool m_HasPose = false;

    // Queued for the next step.
    glm::vec3 m_LinearAcceleration{0.0f};    // m/s²: forces over mass and accelerations
    glm::vec3 m_LinearVelocityChange{0.0f};  // m/s: impulses over mass and velocity changes
    glm::vec3 m_Torque{0.0f};                // N·m
    glm::vec3 m_AngularAcceleration{0.0f};   // rad/s²
    glm::vec3 m_AngularImpulse{0.0f};        // N·m·s
    glm::vec3 m_AngularVelocityChange{0.0f}; // rad/s
    bool m_HasQueued = false;
    bool m_HasMove = false;
    bool m_HasRotate = false;
    glm::vec3 m_MoveTarget{0.0f};
    glm::quat m_RotateTarget{1.0f, 0.0f, 0.0f, 0.0f};

    PhysicsWorld* m_World = nullptr; // the world this body is registered with, while enabled
    detail::PhysicsBodyRecord* m_Record = nullptr;
};

} // namespace engine
