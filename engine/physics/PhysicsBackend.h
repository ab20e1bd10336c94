#pragma once
// Internal to engine/physics: the service between the physics layer (PhysicsWorld and its
// components) and a simulation library. Game code never includes this header.
//
// The layer above owns everything a game can observe and test exactly: force accumulation,
// gravity, drag, the order of trigger and collision notifications. A backend only keeps collision
// objects, solves contacts and joints for one step of a given length and reports contact points.
// Two backends exist: Bullet (BulletBackend.cpp) and a null twin without collisions or joints
// (NullPhysicsBackend.cpp) for runs that need bodies to move but nothing to collide.
//
// Conventions: metres, kilograms, seconds, radians; poses are world poses of the object's origin,
// which is also a dynamic object's centre of mass.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::detail
{

/// Identifies an object or joint inside a backend; reused after destruction.
using PhysicsHandle = std::uint32_t;
inline constexpr PhysicsHandle k_NoPhysicsHandle = 0xFFFFFFFFu;

enum class ShapeKind : std::uint8_t
{
    Sphere,
    Box,
    Capsule,
};

/// One convex shape of an object, already scaled to world size.
struct ShapeDesc
{
    ShapeKind kind = ShapeKind::Sphere;
    /// Sphere: x = radius. Box: half extents. Capsule: x = radius, y = half length of the straight part.
    glm::vec3 size{0.5f};
    /// Capsule axis in the shape's frame: 0 = X, 1 = Y, 2 = Z.
    int axis = 1;
    /// Pose of the shape relative to the object's origin.
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

enum class ObjectKind : std::uint8_t
{
    Static,    ///< never moves by itself; moved only by SetPose
    Dynamic,   ///< moved by the solver
    Kinematic, ///< moved by SetPose; pushes dynamic objects with the velocity implied by its moves
    Trigger,   ///< reports overlaps, takes part in no contact response
};

/// Everything about an object except its pose and shapes.
struct ObjectDesc
{
    ObjectKind kind = ObjectKind::Static;
    float mass = 1.0f;             ///< kg, dynamic objects only
    glm::vec3 linearFactor{1.0f};  ///< per world axis: 0 freezes motion along it
    glm::vec3 angularFactor{1.0f}; ///< per world axis: 0 freezes rotation about it
    bool sleepEnabled = false;
    float friction = 0.5f;
    float restitution = 0.0f;
    /// Objects sharing a non-zero group never touch (the parts of one rigid body).
    std::uint32_t filterGroup = 0;
    /// Returned in contact reports and ray hits; the backend never reads it.
    void* user = nullptr;
};

/// A soft ball-and-socket joint: the pivots are held together, the relative rotation is pulled
/// back to the one at creation by an angular spring and bounded by twist and swing limits.
struct JointDesc
{
    PhysicsHandle bodyA = k_NoPhysicsHandle;
    PhysicsHandle bodyB = k_NoPhysicsHandle;  ///< k_NoPhysicsHandle: the static world
    glm::vec3 pivotA{0.0f};                   ///< in A's frame (metres from its origin)
    glm::vec3 pivotB{0.0f};                   ///< in B's frame, or a world point without B
    glm::quat basisA{1.0f, 0.0f, 0.0f, 0.0f}; ///< joint frame in A: x = twist axis, y = first swing axis
    glm::quat basisB{1.0f, 0.0f, 0.0f, 0.0f}; ///< the same frame in B at rest
    float twistLow = -1.0f, twistHigh = 1.0f; ///< radians about x; low > high means free
    float swing1 = 1.0f, swing2 = 1.0f;       ///< radians about y and z; at or above pi means free
    float spring = 0.0f;                      ///< N·m per radian towards the rest rotation
    float damper = 0.0f;                      ///< N·m per radian per second
    bool collide = false;                     ///< whether A and B still collide with each other
};

/// One touching contact point after a step, seen from object A.
struct RawContact
{
    void* userA = nullptr;
    void* userB = nullptr;
    int childA = 0; ///< index of the shape of A, in the order given at creation
    int childB = 0;
    glm::vec3 pointA{0.0f}; ///< world point on A's surface
    glm::vec3 pointB{0.0f};
    glm::vec3 normal{0.0f};     ///< world normal on B, pointing towards A
    float separation = 0.0f;    ///< metres, negative when penetrating
    glm::vec3 impulseOnA{0.0f}; ///< N·s the solver applied to A at this point in the last step
};

struct RayHitDesc
{
    void* user = nullptr;
    int child = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float fraction = 0.0f; ///< of the way from the ray's start to its end
};

class PhysicsBackend
{
  public:
    virtual ~PhysicsBackend() = default;

    /// Creates an object with at least zero shapes; the backend copies what it needs.
    virtual PhysicsHandle CreateObject(const ObjectDesc& i_Desc, const glm::vec3& i_Position,
                                       const glm::quat& i_Rotation, const ShapeDesc* i_Shapes,
                                       std::size_t i_ShapeCount) = 0;
    virtual void DestroyObject(PhysicsHandle i_Object) = 0;
    /// Replaces the shapes; forgets the object's contacts.
    virtual void SetShapes(PhysicsHandle i_Object, const ShapeDesc* i_Shapes, std::size_t i_ShapeCount) = 0;
    /// Applies everything in the description; the kind may change.
    virtual void SetProperties(PhysicsHandle i_Object, const ObjectDesc& i_Desc) = 0;
    /// Principal moments of inertia in the object's frame for its mass and shapes (kg·m²).
    virtual glm::vec3 LocalInertia(PhysicsHandle i_Object) const = 0;

    /// A teleport places the object without implying motion; without it a kinematic object moves
    /// there over the next step.
    virtual void SetPose(PhysicsHandle i_Object, const glm::vec3& i_Position, const glm::quat& i_Rotation,
                         bool i_Teleport) = 0;
    virtual void GetPose(PhysicsHandle i_Object, glm::vec3& o_Position, glm::quat& o_Rotation) const = 0;
    virtual void SetVelocity(PhysicsHandle i_Object, const glm::vec3& i_Linear,
                             const glm::vec3& i_Angular) = 0;
    virtual void GetVelocity(PhysicsHandle i_Object, glm::vec3& o_Linear, glm::vec3& o_Angular) const = 0;
    virtual bool IsSleeping(PhysicsHandle i_Object) const = 0;
    virtual void WakeUp(PhysicsHandle i_Object) = 0;

    virtual PhysicsHandle CreateJoint(const JointDesc& i_Desc) = 0;
    /// Moves the pivots only; keeps the bases, limits and accumulated solver state.
    virtual void SetJointPivots(PhysicsHandle i_Joint, const glm::vec3& i_PivotA,
                                const glm::vec3& i_PivotB) = 0;
    virtual void DestroyJoint(PhysicsHandle i_Joint) = 0;

    /// Exactly one solver step of `i_Dt` seconds. Dynamic objects move with the velocities set
    /// before the call (gravity and forces are the layer's business), corrected by contacts and joints.
    virtual void Step(float i_Dt) = 0;
    /// Appends the points of touching pairs found by the last step.
    virtual void CollectContacts(std::vector<RawContact>& o_Contacts) const = 0;
    /// The closest hit on the segment, or false.
    virtual bool Raycast(const glm::vec3& i_From, const glm::vec3& i_To, bool i_HitTriggers,
                         RayHitDesc& o_Hit) const = 0;
};

/// Principal moments of inertia of a body of `i_Mass` kg made of these shapes, about its origin and
/// along its own axes: exact for one centred shape, otherwise the shapes share the mass by volume and
/// each adds its own moments, moved by the parallel-axis rule (cross terms dropped). Without shapes,
/// a solid sphere of radius 0.5 m.
glm::vec3 ComputeLocalInertia(float i_Mass, const ShapeDesc* i_Shapes, std::size_t i_ShapeCount);

} // namespace engine::detail
