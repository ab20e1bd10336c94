#pragma once
// Internals of PhysicsWorld shared by its source files; only PhysicsWorld*.cpp include it.
//   PhysicsWorld.cpp          construction, destruction, the scene-to-world lookup, queries
//   PhysicsWorldRegistry.cpp  the hooks components call when enabled, disabled or changed
//   PhysicsWorldBuild.cpp     owners of colliders, compounds, standalone colliders, joint binding
//   PhysicsWorldStep.cpp      the step, as its stages: poses in, solve, poses out, notify
//   PhysicsWorldContacts.cpp  pairs, their differences from the last step, and delivery
//
// Sections: [Records] [Contacts] [World]

#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsBackend.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine
{

class Transform;

namespace detail
{

// =================================================================================================
// [Records]
// =================================================================================================

/// Common head of body and collider records: the backend hands it back as the user pointer.
struct PhysicsRecordHead
{
    bool isBody = false;
};

struct PhysicsBodyRecord : PhysicsRecordHead
{
    Rigidbody* body = nullptr;
    Transform* transform = nullptr; // the body's object's, fixed for the component's life
    PhysicsHandle handle = k_NoPhysicsHandle;
    std::vector<PhysicsColliderRecord*> solids;  // the compound, in child order once built
    std::vector<PhysicsColliderRecord*> members; // every collider whose owner this is
    std::vector<PhysicsJointRecord*> joints;     // joints bound to this body, either side
    std::uint32_t group = 0;
    std::uint64_t sequence = 0;
    int depth = 0;
    std::size_t index = 0; // in Impl::bodies
    bool shapesDirty = true;
    bool propertiesDirty = true;
    bool sleeping = false;
    bool wake = false;
    glm::vec3 inertia{1.0f};
    glm::vec3 worldScale{1.0f};
    glm::vec3 enteredVelocity{0.0f}; // linear velocity handed to the solver in the last step

    // Transform state written by the last pull; a difference means code moved the object.
    bool cacheValid = false;
    bool hasParent = false;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    glm::mat4 parentMatrix{1.0f};
};

struct PhysicsColliderRecord : PhysicsRecordHead
{
    Collider* collider = nullptr;
    std::uint64_t id = 0;  // instance id: orders pairs and compound children
    std::size_t index = 0; // in Impl::colliders
    bool alive = true;
    bool resolved = false;
    bool standalone = false; // its own simulation object (a trigger, or static)
    bool builtAsTrigger = false;
    bool dirty = true; // standalone object to (re)build
    PhysicsBodyRecord* owner = nullptr;
    PhysicsHandle handle = k_NoPhysicsHandle;
    glm::mat4 world{0.0f}; // world matrix of the object when last placed
    glm::vec3 worldScale{1.0f};
};

struct PhysicsJointRecord
{
    Joint* joint = nullptr;
    PhysicsHandle handle = k_NoPhysicsHandle;
    PhysicsBodyRecord* a = nullptr;
    PhysicsBodyRecord* b = nullptr;
    std::size_t index = 0;
    bool pending = true;
    bool pivotsDirty = false;
    glm::vec3 pivotA{0.0f};
    glm::vec3 pivotB{0.0f};
};

/// Per world axis, 0 where the constraints freeze motion along it.
glm::vec3 LinearFactor(RigidbodyConstraints c);
/// Per world axis, 0 where the constraints freeze rotation about it.
glm::vec3 AngularFactor(RigidbodyConstraints c);

/// Takes a collider out of its owner's compound or destroys its own object.
void Detach(PhysicsBackend& io_Backend, PhysicsColliderRecord& io_Collider, bool& o_BodiesDirty);

// =================================================================================================
// [Contacts]
// =================================================================================================

/// Two colliders in touch after a step, lower id first.
struct PhysicsPair
{
    PhysicsColliderRecord* a = nullptr;
    PhysicsColliderRecord* b = nullptr;
    std::uint64_t idA = 0, idB = 0;
    bool trigger = false;
    std::uint32_t first = 0, count = 0; // range in PhysicsContacts::keys
};

/// A raw contact point sorted by its pair.
struct PhysicsPointKey
{
    std::uint64_t idA, idB;
    std::uint32_t raw;
    bool flipped; // the pair's `a` is the raw contact's B side
    PhysicsColliderRecord* a;
    PhysicsColliderRecord* b;
};

enum class PhysicsNoticeKind : std::uint8_t
{
    TriggerEnter,
    TriggerStay,
    TriggerExit,
    CollisionEnter,
};

struct PhysicsNotice
{
    PhysicsNoticeKind kind;
    PhysicsColliderRecord* a;
    PhysicsColliderRecord* b;
    std::uint32_t pair;         // in PhysicsContacts::pairs (collision notices)
    glm::vec3 relativeVelocity; // a's minus b's
};

/// What the notification stage works on. Every list is cleared, never shrunk, so a steady step
/// allocates nothing.
struct PhysicsContacts
{
    std::vector<RawContact> raw;
    std::vector<PhysicsPointKey> keys;
    std::vector<PhysicsPair> pairs;    // this step's
    std::vector<PhysicsPair> previous; // the last step's
    std::vector<PhysicsNotice> notices;
    std::vector<PhysicsNotice> collisionNotices;
    Collision collision; // reused by every collision notice, so its point list keeps its storage
};

/// The collider record behind a backend user pointer and compound child index; nullptr for none.
PhysicsColliderRecord* ColliderOf(void* i_User, int i_Child);

} // namespace detail

// =================================================================================================
// [World]
// =================================================================================================

struct PhysicsWorld::Impl
{
    Scene* scene = nullptr;
    PhysicsSettings settings;
    std::unique_ptr<detail::PhysicsBackend> backend;

    std::vector<std::unique_ptr<detail::PhysicsBodyRecord>> bodies;
    std::vector<detail::PhysicsBodyRecord*> pullOrder; // parents before children
    std::vector<std::unique_ptr<detail::PhysicsColliderRecord>> colliders;
    std::vector<std::unique_ptr<detail::PhysicsColliderRecord>>
        graveyard; // dead, maybe still in `contacts.previous`
    std::vector<std::unique_ptr<detail::PhysicsJointRecord>> joints;
    std::vector<detail::PhysicsJointRecord*> pendingJoints;

    bool ownersDirty = false;
    bool bodiesDirty = false;
    bool collidersDirty = false;
    bool pivotsDirty = false;
    bool orderDirty = false;
    std::uint32_t nextGroup = 1;
    std::uint64_t nextSequence = 1;

    std::vector<detail::ShapeDesc> shapes; // scratch
    detail::PhysicsContacts contacts;
    std::vector<std::unique_ptr<detail::PhysicsColliderRecord>> spareColliders; // released, for reuse
};

} // namespace engine
