#pragma once
// The physics world: rigid bodies, colliders and joints of one scene, advanced one fixed step at
// a time by the engine (frame step 3, right after the FixedUpdate hooks).
//
// One physics step, in order:
//   1. Build what changed since the last step: objects of newly enabled components, compounds whose
//      colliders changed, joints whose bodies now exist.
//   2. Push poses into the simulation: kinematic bodies go to their MovePosition target or their
//      Transform; a dynamic body whose Transform was moved by code (or whose parent moved) is
//      teleported there; static colliders and triggers follow their Transforms.
//   3. Velocities of awake dynamic bodies: v += dt·g (if the body uses gravity) + dt·F/m + J/m, and
//      the same for angular velocity with the world inverse inertia; then the drag of the body:
//      v *= 1 / (1 + drag·dt), ω *= 1 / (1 + angularDrag·dt). Frozen axes are zeroed.
//   4. Exactly one solver step of dt seconds (contacts and joints), no sub-steps.
//   5. Dynamic poses and velocities are pulled back into the Rigidbody and its Transform, parents
//      before children.
//   6. Notifications: trigger enter/stay/exit, then collision enter, each in ascending order of the
//      pair's collider ids (lower id first), each side in turn (the lower id first). A side's
//      notifications go to the enabled components of the collider's object and, when it differs,
//      of its rigidbody's object.
//
// Pairs: a pair touches when the step found a point at zero or negative separation, or one on which
// the solver pushed. A pair with a trigger on either side gives trigger notifications, any other pair
// collision notifications. Colliders of one rigidbody never pair with each other. A collider that is
// disabled or destroyed leaves its pairs without an exit; enabled again inside a trigger, it enters it
// at the next step.
//
// Ownership: the world belongs to whoever created it and registers itself with the engine; it must be
// destroyed before the engine. Components find the world of their scene; a component enabled before
// the world exists joins it when the world is created, and keeps its settings when the world goes.

#include "engine/runtime/Engine.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <memory>

namespace engine
{

class Collider;
class GameObject;
class Joint;
class Rigidbody;
class Scene;
namespace detail
{
struct PhysicsBodyRecord;
struct PhysicsColliderRecord;
struct PhysicsJointRecord;
} // namespace detail

enum class PhysicsBackendKind
{
    Bullet, ///< the real simulation
    Null,   ///< bodies move by their velocities only: no contacts, triggers, joints or ray hits
};

/// Authoring data of a world.
struct PhysicsSettings
{
    glm::vec3 gravity{0.0f, -9.81f, 0.0f}; ///< m/s², applied to bodies that use gravity
    int solverIterations = 10;             ///< contact and joint iterations per step
    PhysicsBackendKind backend = PhysicsBackendKind::Bullet;
};

/// The closest hit of a ray.
struct RaycastHit
{
    Collider* collider = nullptr; ///< valid until the collider is disabled or destroyed
    glm::vec3 point{0.0f};        ///< world position, metres
    glm::vec3 normal{0.0f};       ///< world surface normal at the hit
    float distance = 0.0f;        ///< metres from the ray's origin
};

class PhysicsWorld final : public Subsystem
{
  public:
    /// Creates the world of `io_Engine`'s scene, registers it with the engine and adopts the physics
    /// components already enabled in that scene.
    explicit PhysicsWorld(Engine& io_Engine, const PhysicsSettings& i_Settings = {});
    /// Releases every simulation object; the components keep their settings.
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world of `i_Scene`, or nullptr.
    static PhysicsWorld* ForScene(const Scene& i_Scene);

    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& i_Gravity);

    /// Runs one physics step of `i_Dt` seconds (see the top of this header).
    void PhysicsStep(float i_Dt) override;

    /// Builds at once what would otherwise be built at the start of the next step (queries call it).
    void Sync();

    /// The closest collider hit by the ray within `i_MaxDistance` metres; triggers only on request.
    /// Builds ahead of time the simulation objects the rigidbodies and colliders under `i_Root`
    /// (active or not) will need when first enabled, and keeps them for then: a pool that builds
    /// its copies while a level loads then pays no allocation when it hands them out in play.
    /// Covers bodies and colliders of at most one centred shape; others are built when enabled.
    void Prepare(const GameObject& i_Root);

    bool Raycast(const glm::vec3& i_Origin, const glm::vec3& i_Direction, float i_MaxDistance,
                 RaycastHit& o_Hit, bool i_HitTriggers = false);

    // -- counts of simulation objects (after the last build) ----------------------------------------
    std::size_t BodyCount() const;
    /// Enabled colliders known to the world, whether built yet or not.
    std::size_t ColliderCount() const;
    /// Joints currently bound between two bodies (or a body and the world).
    std::size_t BoundJointCount() const;

  private:
    friend class Rigidbody;
    friend class Collider;
    friend class Joint;
    struct Impl;

    // Component-facing hooks: register on enable, unregister on disable, and report changes.
    void Add(Rigidbody& io_Body);
    void Remove(Rigidbody& io_Body);
    void BodyPropertiesChanged(Rigidbody& io_Body);
    void WakeUp(Rigidbody& io_Body);
    bool IsSleeping(const Rigidbody& i_Body) const;
    glm::vec3 InertiaOf(const Rigidbody& i_Body) const;
    void Add(Collider& io_Collider);
    void Remove(Collider& io_Collider);
    void ColliderShapeChanged(Collider& io_Collider);
    void ColliderKindChanged(Collider& io_Collider);
    void Add(Joint& io_Joint);
    void Remove(Joint& io_Joint);
    void JointAnchorsChanged(Joint& io_Joint);
    void JointRebuild(Joint& io_Joint);
    bool IsBound(const Joint& i_Joint) const;

    void BuildBody(detail::PhysicsBodyRecord& io_Body);
    void BuildStandalone(detail::PhysicsColliderRecord& io_Collider);
    bool BindJoint(detail::PhysicsJointRecord& io_Joint);
    detail::PhysicsBodyRecord* FindOwner(const Collider& i_Collider) const;

    // The stages of PhysicsStep after Sync, in order (steps 2 to 6 at the top of this header).
    void PushBodies(float i_Dt);
    void PushStandalones();
    void PushJointPivots();
    void PullBodies();
    void Notify();

    Engine* m_Engine;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace engine
