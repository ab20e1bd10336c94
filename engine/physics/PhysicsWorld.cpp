// The physics layer over a backend: registration of components, lazy building of simulation
// objects, the step (poses in, velocities, solve, poses out) and the notifications.
//
// Sections:
//   [Records]       what the world keeps per body, collider and joint
//   [Registry]      scene-to-world lookup, construction and destruction
//   [Components]    the hooks components call when enabled, disabled or changed
//   [Build]         owners of colliders, compounds, standalone colliders, joint binding
//   [Step]          the physics step
//   [Notify]        pairs, their differences from the last step, and delivery
//   [Queries]       rays and counts

#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletBackend.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/NullPhysicsBackend.h"
#include "engine/physics/PhysicsBackend.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine
{

// =================================================================================================
// [Records]
// =================================================================================================

namespace detail
{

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

} // namespace detail

using detail::k_NoPhysicsHandle;
using detail::PhysicsBodyRecord;
using detail::PhysicsColliderRecord;
using detail::PhysicsHandle;
using detail::PhysicsJointRecord;

namespace
{

/// Two colliders in touch after a step, lower id first.
struct Pair
{
    PhysicsColliderRecord* a = nullptr;
    PhysicsColliderRecord* b = nullptr;
    std::uint64_t idA = 0, idB = 0;
    bool trigger = false;
    std::uint32_t first = 0, count = 0; // range in Impl::keys
};

/// A raw contact point sorted by its pair.
struct PointKey
{
    std::uint64_t idA, idB;
    std::uint32_t raw;
    bool flipped; // the pair's `a` is the raw contact's B side
    PhysicsColliderRecord* a;
    PhysicsColliderRecord* b;
};

enum class NoticeKind : std::uint8_t
{
    TriggerEnter,
    TriggerStay,
    TriggerExit,
    CollisionEnter,
};

struct Notice
{
    NoticeKind kind;
    PhysicsColliderRecord* a;
    PhysicsColliderRecord* b;
    std::uint32_t pair;         // in Impl::pairs (collision notices)
    glm::vec3 relativeVelocity; // a's minus b's
};

bool KeyLess(std::uint64_t a1, std::uint64_t b1, std::uint64_t a2, std::uint64_t b2)
{
    return a1 != a2 ? a1 < a2 : b1 < b2;
}

glm::vec3 LinearFactor(RigidbodyConstraints c)
{
    return {HasAny(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            HasAny(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            HasAny(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

glm::vec3 AngularFactor(RigidbodyConstraints c)
{
    return {HasAny(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            HasAny(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            HasAny(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

int DepthOf(const GameObject& i_Object)
{
    int depth = 0;
    for (const GameObject* o = i_Object.Parent(); o; o = o->Parent())
        ++depth;
    return depth;
}

template <class T> void SwapErase(std::vector<std::unique_ptr<T>>& io_List, std::size_t i_Index)
{
    if (i_Index + 1 != io_List.size())
    {
        io_List[i_Index] = std::move(io_List.back());
        io_List[i_Index]->index = i_Index;
    }
    io_List.pop_back();
}

std::vector<std::pair<const Scene*, PhysicsWorld*>>& Registry()
{
    static std::vector<std::pair<const Scene*, PhysicsWorld*>> s_Worlds;
    return s_Worlds;
}

} // namespace

struct PhysicsWorld::Impl
{
    Scene* scene = nullptr;
    PhysicsSettings settings;
    std::unique_ptr<detail::PhysicsBackend> backend;

    std::vector<std::unique_ptr<PhysicsBodyRecord>> bodies;
    std::vector<PhysicsBodyRecord*> pullOrder; // parents before children
    std::vector<std::unique_ptr<PhysicsColliderRecord>> colliders;
    std::vector<std::unique_ptr<PhysicsColliderRecord>> graveyard; // dead, maybe still in `previous`
    std::vector<std::unique_ptr<PhysicsJointRecord>> joints;
    std::vector<PhysicsJointRecord*> pendingJoints;

    bool ownersDirty = false;
    bool bodiesDirty = false;
    bool collidersDirty = false;
    bool pivotsDirty = false;
    bool orderDirty = false;
    std::uint32_t nextGroup = 1;
    std::uint64_t nextSequence = 1;

    std::vector<detail::ShapeDesc> shapes; // scratch
    std::vector<detail::RawContact> raw;
    std::vector<PointKey> keys;
    std::vector<Pair> pairs;    // this step's
    std::vector<Pair> previous; // the last step's
    std::vector<Notice> notices;
    std::vector<Notice> collisionNotices;
    std::vector<std::unique_ptr<PhysicsColliderRecord>> buried; // scratch for the graveyard
    Collision collision; // reused by every collision notice, so its point list keeps its storage
};

// =================================================================================================
// [Registry]
// =================================================================================================

PhysicsWorld::PhysicsWorld(Engine& io_Engine, const PhysicsSettings& i_Settings)
    : m_Engine(&io_Engine), m_Impl(std::make_unique<Impl>())
{
    Impl& w = *m_Impl;
    w.scene = &io_Engine.GetScene();
    w.settings = i_Settings;
    w.backend = i_Settings.backend == PhysicsBackendKind::Null
                    ? detail::CreateNullPhysicsBackend()
                    : detail::CreateBulletBackend(i_Settings.solverIterations);
    auto& registry = Registry();
    std::erase_if(registry, [&](const auto& e) { return e.first == w.scene; });
    registry.emplace_back(w.scene, this);
    io_Engine.AddSubsystem(*this);

    // Adopt what is already live, bodies first so that colliders find their owners at once.
    std::vector<Rigidbody*> bodies;
    w.scene->FindObjectsOfType(bodies);
    for (Rigidbody* b : bodies)
        if (b->IsActiveAndEnabled()) Add(*b);
    std::vector<Collider*> colliders;
    w.scene->FindObjectsOfType(colliders);
    for (Collider* c : colliders)
        if (c->IsActiveAndEnabled()) Add(*c);
    std::vector<Joint*> joints;
    w.scene->FindObjectsOfType(joints);
    for (Joint* j : joints)
        if (j->IsActiveAndEnabled()) Add(*j);
}

PhysicsWorld::~PhysicsWorld()
{
    Impl& w = *m_Impl;
    for (auto& j : w.joints)
    {
        if (j->handle != k_NoPhysicsHandle) w.backend->DestroyJoint(j->handle);
        j->joint->m_World = nullptr;
        j->joint->m_Record = nullptr;
    }
    for (auto& c : w.colliders)
    {
        if (c->handle != k_NoPhysicsHandle) w.backend->DestroyObject(c->handle);
        c->collider->m_World = nullptr;
        c->collider->m_Record = nullptr;
    }
    for (auto& b : w.bodies)
    {
        if (b->handle != k_NoPhysicsHandle) w.backend->DestroyObject(b->handle);
        b->body->m_World = nullptr;
        b->body->m_Record = nullptr;
        b->body->m_HasPose = false;
    }
    w.backend.reset();
    std::erase_if(Registry(), [&](const auto& e) { return e.second == this; });
    m_Engine->RemoveSubsystem(*this);
}

PhysicsWorld* PhysicsWorld::ForScene(const Scene& i_Scene)
{
    for (const auto& [scene, world] : Registry())
        if (scene == &i_Scene) return world;
    return nullptr;
}

glm::vec3 PhysicsWorld::Gravity() const
{
    return m_Impl->settings.gravity;
}

void PhysicsWorld::SetGravity(const glm::vec3& i_Gravity)
{
    m_Impl->settings.gravity = i_Gravity;
}

// =================================================================================================
// [Components]
// =================================================================================================

void PhysicsWorld::Add(Rigidbody& io_Body)
{
    if (io_Body.m_World) return;
    Impl& w = *m_Impl;
    auto record = std::make_unique<PhysicsBodyRecord>();
    record->isBody = true;
    record->body = &io_Body;
    record->transform = &io_Body.GetTransform();
    record->group = w.nextGroup++;
    record->sequence = w.nextSequence++;
    record->index = w.bodies.size();
    io_Body.m_World = this;
    io_Body.m_Record = record.get();
    w.bodies.push_back(std::move(record));
    w.ownersDirty = w.bodiesDirty = w.orderDirty = true;
}

namespace
{
void UnbindJoint(detail::PhysicsBackend& io_Backend, PhysicsJointRecord& io_Joint)
{
    if (io_Joint.handle != k_NoPhysicsHandle) io_Backend.DestroyJoint(io_Joint.handle);
    io_Joint.handle = k_NoPhysicsHandle;
    for (PhysicsBodyRecord* body : {io_Joint.a, io_Joint.b})
        if (body) std::erase(body->joints, &io_Joint);
    io_Joint.a = io_Joint.b = nullptr;
}
} // namespace

void PhysicsWorld::Remove(Rigidbody& io_Body)
{
    PhysicsBodyRecord* b = io_Body.m_Record;
    if (!b || io_Body.m_World != this) return;
    Impl& w = *m_Impl;
    while (!b->joints.empty())
    {
        PhysicsJointRecord* j = b->joints.back();
        UnbindJoint(*w.backend, *j);
        if (!j->pending)
        {
            j->pending = true;
            w.pendingJoints.push_back(j);
        }
    }
    for (PhysicsColliderRecord* c : b->members)
    {
        if (c->handle != k_NoPhysicsHandle) w.backend->DestroyObject(c->handle);
        c->handle = k_NoPhysicsHandle;
        c->owner = nullptr;
        c->resolved = false;
    }
    if (b->handle != k_NoPhysicsHandle) w.backend->DestroyObject(b->handle);
    io_Body.m_World = nullptr;
    io_Body.m_Record = nullptr;
    io_Body.m_HasPose = false;
    SwapErase(w.bodies, b->index);
    w.ownersDirty = w.orderDirty = true;
}

void PhysicsWorld::BodyPropertiesChanged(Rigidbody& io_Body)
{
    if (!io_Body.m_Record) return;
    io_Body.m_Record->propertiesDirty = true;
    m_Impl->bodiesDirty = true;
}

void PhysicsWorld::WakeUp(Rigidbody& io_Body)
{
    if (io_Body.m_Record) io_Body.m_Record->wake = true;
}

bool PhysicsWorld::IsSleeping(const Rigidbody& i_Body) const
{
    return i_Body.m_Record && i_Body.m_Record->sleeping;
}

glm::vec3 PhysicsWorld::InertiaOf(const Rigidbody& i_Body) const
{
    return i_Body.m_Record ? i_Body.m_Record->inertia : glm::vec3(0.0f);
}

void PhysicsWorld::Add(Collider& io_Collider)
{
    if (io_Collider.m_World) return;
    Impl& w = *m_Impl;
    auto record = std::make_unique<PhysicsColliderRecord>();
    record->collider = &io_Collider;
    record->id = io_Collider.InstanceId();
    record->index = w.colliders.size();
    io_Collider.m_World = this;
    io_Collider.m_Record = record.get();
    w.colliders.push_back(std::move(record));
    w.ownersDirty = true;
}

namespace
{
/// Takes a collider out of its owner's compound or destroys its own object.
void Detach(detail::PhysicsBackend& io_Backend, PhysicsColliderRecord& io_Collider, bool& o_BodiesDirty)
{
    if (io_Collider.handle != k_NoPhysicsHandle) io_Backend.DestroyObject(io_Collider.handle);
    io_Collider.handle = k_NoPhysicsHandle;
    if (PhysicsBodyRecord* owner = io_Collider.owner)
    {
        std::erase(owner->members, &io_Collider);
        if (!io_Collider.standalone)
        {
            std::erase(owner->solids, &io_Collider);
            owner->shapesDirty = true;
            o_BodiesDirty = true;
        }
    }
    io_Collider.owner = nullptr;
    io_Collider.resolved = false;
}

/// Forgets the pairs of a collider without exit notifications.
void ForgetPairs(std::vector<Pair>& io_Pairs, const PhysicsColliderRecord& i_Collider)
{
    std::erase_if(io_Pairs, [&](const Pair& p) { return p.a == &i_Collider || p.b == &i_Collider; });
}
} // namespace

void PhysicsWorld::Remove(Collider& io_Collider)
{
    PhysicsColliderRecord* c = io_Collider.m_Record;
    if (!c || io_Collider.m_World != this) return;
    Impl& w = *m_Impl;
    Detach(*w.backend, *c, w.bodiesDirty);
    c->alive = false;
    io_Collider.m_World = nullptr;
    io_Collider.m_Record = nullptr;
    // The record stays until the next step has compared its pairs: `previous` may point at it.
    const std::size_t index = c->index;
    w.graveyard.push_back(std::move(w.colliders[index]));
    SwapErase(w.colliders, index);
}

void PhysicsWorld::ColliderShapeChanged(Collider& io_Collider)
{
    PhysicsColliderRecord* c = io_Collider.m_Record;
    if (!c || !c->resolved) return;
    Impl& w = *m_Impl;
    if (c->standalone)
    {
        c->dirty = true;
        w.collidersDirty = true;
    }
    else if (c->owner)
    {
        c->owner->shapesDirty = true;
        w.bodiesDirty = true;
    }
}

void PhysicsWorld::ColliderKindChanged(Collider& io_Collider)
{
    PhysicsColliderRecord* c = io_Collider.m_Record;
    if (!c) return;
    Impl& w = *m_Impl;
    Detach(*w.backend, *c, w.bodiesDirty);
    ForgetPairs(w.previous, *c);
    w.ownersDirty = true;
}

void PhysicsWorld::Add(Joint& io_Joint)
{
    if (io_Joint.m_World) return;
    Impl& w = *m_Impl;
    auto record = std::make_unique<PhysicsJointRecord>();
    record->joint = &io_Joint;
    record->index = w.joints.size();
    io_Joint.m_World = this;
    io_Joint.m_Record = record.get();
    w.pendingJoints.push_back(record.get());
    w.joints.push_back(std::move(record));
}

void PhysicsWorld::Remove(Joint& io_Joint)
{
    PhysicsJointRecord* j = io_Joint.m_Record;
    if (!j || io_Joint.m_World != this) return;
    Impl& w = *m_Impl;
    UnbindJoint(*w.backend, *j);
    std::erase(w.pendingJoints, j);
    io_Joint.m_World = nullptr;
    io_Joint.m_Record = nullptr;
    SwapErase(w.joints, j->index);
}

void PhysicsWorld::JointAnchorsChanged(Joint& io_Joint)
{
    PhysicsJointRecord* j = io_Joint.m_Record;
    if (!j || j->pending) return;
    j->pivotsDirty = true;
    m_Impl->pivotsDirty = true;
}

void PhysicsWorld::JointRebuild(Joint& io_Joint)
{
    PhysicsJointRecord* j = io_Joint.m_Record;
    if (!j || j->pending) return;
    UnbindJoint(*m_Impl->backend, *j);
    j->pending = true;
    m_Impl->pendingJoints.push_back(j);
}

bool PhysicsWorld::IsBound(const Joint& i_Joint) const
{
    return i_Joint.m_Record && i_Joint.m_Record->handle != k_NoPhysicsHandle;
}

// =================================================================================================
// [Build]
// =================================================================================================

namespace
{

detail::ObjectDesc BodyDesc(const PhysicsBodyRecord& i_Body)
{
    const Rigidbody& rb = *i_Body.body;
    detail::ObjectDesc d;
    d.kind = rb.IsKinematic() ? detail::ObjectKind::Kinematic : detail::ObjectKind::Dynamic;
    d.mass = rb.Mass();
    d.linearFactor = LinearFactor(rb.Constraints());
    d.angularFactor = AngularFactor(rb.Constraints());
    d.sleepEnabled = rb.SleepEnabled();
    if (!i_Body.solids.empty())
    {
        d.friction = i_Body.solids.front()->collider->Friction();
        d.restitution = i_Body.solids.front()->collider->Bounciness();
    }
    d.filterGroup = i_Body.group;
    d.user = const_cast<PhysicsBodyRecord*>(&i_Body);
    return d;
}

} // namespace

detail::PhysicsBodyRecord* PhysicsWorld::FindOwner(const Collider& i_Collider) const
{
    for (GameObject* o = &i_Collider.GetGameObject(); o; o = o->Parent())
        if (Rigidbody* body = o->GetComponent<Rigidbody>(); body && body->m_World == this)
            return body->m_Record;
    return nullptr;
}

void PhysicsWorld::Sync()
{
    Impl& w = *m_Impl;

    if (w.ownersDirty)
    {
        w.ownersDirty = false;
        for (auto& record : w.colliders)
        {
            PhysicsColliderRecord& c = *record;
            PhysicsBodyRecord* owner = FindOwner(*c.collider);
            const bool trigger = c.collider->IsTrigger();
            const bool standalone = trigger || owner == nullptr;
            if (c.resolved && owner == c.owner && standalone == c.standalone && trigger == c.builtAsTrigger)
                continue;
            Detach(*w.backend, c, w.bodiesDirty);
            c.owner = owner;
            c.standalone = standalone;
            c.builtAsTrigger = trigger;
            c.resolved = true;
            if (owner) owner->members.push_back(&c);
            if (standalone)
            {
                c.dirty = true;
                w.collidersDirty = true;
            }
            else
            {
                owner->solids.push_back(&c);
                owner->shapesDirty = true;
                w.bodiesDirty = true;
            }
        }
    }

    if (w.orderDirty)
    {
        w.orderDirty = false;
        w.pullOrder.clear();
        for (auto& b : w.bodies)
        {
            b->depth = DepthOf(b->body->GetGameObject());
            w.pullOrder.push_back(b.get());
        }
        std::sort(w.pullOrder.begin(), w.pullOrder.end(),
                  [](const PhysicsBodyRecord* a, const PhysicsBodyRecord* b)
                  { return a->depth != b->depth ? a->depth < b->depth : a->sequence < b->sequence; });
    }

    if (w.bodiesDirty)
    {
        w.bodiesDirty = false;
        for (auto& record : w.bodies)
            if (record->handle == k_NoPhysicsHandle || record->shapesDirty || record->propertiesDirty)
                BuildBody(*record);
    }

    if (w.collidersDirty)
    {
        w.collidersDirty = false;
        for (auto& record : w.colliders)
            if (record->standalone && record->dirty) BuildStandalone(*record);
    }

    if (!w.pendingJoints.empty())
    {
        std::erase_if(w.pendingJoints, [&](PhysicsJointRecord* j) { return BindJoint(*j); });
    }
}

void PhysicsWorld::BuildBody(detail::PhysicsBodyRecord& io_Body)
{
    Impl& w = *m_Impl;
    Rigidbody& rb = *io_Body.body;
    Transform& t = rb.GetTransform();
    const bool created = io_Body.handle == k_NoPhysicsHandle;
    glm::vec3 position;
    glm::quat rotation;
    if (created || !rb.m_HasPose)
    {
        position = t.Position();
        rotation = t.Rotation();
    }
    else
    {
        position = rb.m_Position;
        rotation = rb.m_Rotation;
    }

    if (created || io_Body.shapesDirty)
    {
        std::sort(io_Body.solids.begin(), io_Body.solids.end(),
                  [](const PhysicsColliderRecord* a, const PhysicsColliderRecord* b)
                  { return a->id < b->id; });
        io_Body.worldScale = t.LossyScale();
        w.shapes.clear();
        const glm::quat inverse = glm::inverse(rotation);
        for (PhysicsColliderRecord* c : io_Body.solids)
        {
            const Collider& collider = *c->collider;
            detail::ShapeDesc& shape = w.shapes.emplace_back();
            if (&collider.GetGameObject() == &rb.GetGameObject())
            {
                collider.DescribeShape(shape, io_Body.worldScale);
                shape.position = collider.Center() * io_Body.worldScale;
            }
            else
            {
                const Transform& ct = collider.GetTransform();
                collider.DescribeShape(shape, ct.LossyScale());
                shape.position = inverse * (ct.TransformPoint(collider.Center()) - position);
                shape.rotation = glm::normalize(inverse * ct.Rotation());
            }
        }
    }

    const detail::ObjectDesc desc = BodyDesc(io_Body);
    if (created)
    {
        io_Body.handle = w.backend->CreateObject(desc, position, rotation, w.shapes.data(), w.shapes.size());
        rb.m_Position = position;
        rb.m_Rotation = rotation;
        rb.m_HasPose = true;
        io_Body.cacheValid = false;
    }
    else
    {
        if (io_Body.shapesDirty) w.backend->SetShapes(io_Body.handle, w.shapes.data(), w.shapes.size());
        w.backend->SetProperties(io_Body.handle, desc);
    }
    if (!rb.IsKinematic()) w.backend->SetVelocity(io_Body.handle, rb.m_Velocity, rb.m_AngularVelocity);
    io_Body.inertia = w.backend->LocalInertia(io_Body.handle);
    if (io_Body.shapesDirty)
    {
        for (PhysicsJointRecord* j : io_Body.joints)
            j->pivotsDirty = true;
        w.pivotsDirty = w.pivotsDirty || !io_Body.joints.empty();
    }
    io_Body.shapesDirty = false;
    io_Body.propertiesDirty = false;
    // A trigger of this body carries its group, which may be new.
    for (PhysicsColliderRecord* c : io_Body.members)
        if (c->standalone && c->handle == k_NoPhysicsHandle)
        {
            c->dirty = true;
            w.collidersDirty = true;
        }
}

void PhysicsWorld::BuildStandalone(detail::PhysicsColliderRecord& io_Collider)
{
    Impl& w = *m_Impl;
    if (io_Collider.handle != k_NoPhysicsHandle) w.backend->DestroyObject(io_Collider.handle);
    const Collider& collider = *io_Collider.collider;
    const Transform& t = collider.GetTransform();
    io_Collider.world = t.LocalToWorldMatrix();
    io_Collider.worldScale = t.LossyScale();
    detail::ShapeDesc shape;
    collider.DescribeShape(shape, io_Collider.worldScale);
    detail::ObjectDesc d;
    d.kind = collider.IsTrigger() ? detail::ObjectKind::Trigger : detail::ObjectKind::Static;
    d.friction = collider.Friction();
    d.restitution = collider.Bounciness();
    d.filterGroup = io_Collider.owner ? io_Collider.owner->group : 0;
    d.user = &io_Collider;
    // The object's origin sits at the shape's centre, so the shape itself needs no offset.
    const glm::vec3 centre = glm::vec3(io_Collider.world * glm::vec4(collider.Center(), 1.0f));
    io_Collider.handle = w.backend->CreateObject(d, centre, t.Rotation(), &shape, 1);
    io_Collider.dirty = false;
}

bool PhysicsWorld::BindJoint(detail::PhysicsJointRecord& io_Joint)
{
    Impl& w = *m_Impl;
    Joint& joint = *io_Joint.joint;
    Rigidbody* own = joint.Body();
    if (!own || own->m_World != this || !own->m_Record || own->m_Record->handle == k_NoPhysicsHandle)
        return false;
    Rigidbody* other = joint.m_ConnectedBody.Get();
    if (joint.m_ConnectedBody.IsDestroyed()) return false; // the connected body is gone: wait for a new one
    if (other == own) return false;
    if (other && (other->m_World != this || !other->m_Record || other->m_Record->handle == k_NoPhysicsHandle))
        return false;

    PhysicsBodyRecord* a = own->m_Record;
    PhysicsBodyRecord* b = other ? other->m_Record : nullptr;
    if (joint.m_AutoConfigureConnectedAnchor) joint.m_ConnectedAnchor = joint.DerivedConnectedAnchor();

    detail::JointDesc desc;
    joint.DescribeJoint(desc);
    desc.bodyA = a->handle;
    desc.bodyB = b ? b->handle : k_NoPhysicsHandle;
    const glm::quat rotationA = own->m_Rotation;
    const glm::quat rotationB = other ? other->m_Rotation : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    desc.basisB = glm::normalize(glm::inverse(rotationB) * rotationA * desc.basisA);
    io_Joint.pivotA = desc.pivotA = joint.m_Anchor * a->worldScale;
    io_Joint.pivotB = desc.pivotB = b ? joint.m_ConnectedAnchor * b->worldScale : joint.m_ConnectedAnchor;
    io_Joint.handle = w.backend->CreateJoint(desc);
    io_Joint.a = a;
    io_Joint.b = b;
    a->joints.push_back(&io_Joint);
    if (b) b->joints.push_back(&io_Joint);
    io_Joint.pending = false;
    io_Joint.pivotsDirty = false;
    return true;
}

// =================================================================================================
// [Step]
// =================================================================================================

namespace
{

/// True when code moved the object (or its parent) since the last pull wrote its Transform.
/// The world matrix of the last parent asked for, with its inverse and rotation. Sibling parts of a
/// soft body are visited one after another and share their parent, so one walk up the chain serves
/// them all. Valid for one pass over the bodies: nothing the pass writes moves a parent it already
/// read (the pull writes parents before children).
struct ParentCache
{
    const Transform* parent = nullptr;
    glm::mat4 matrix{1.0f};
    glm::mat4 inverse{1.0f};
    glm::quat inverseRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool hasInverse = false;

    const glm::mat4& Matrix(const Transform& i_Parent)
    {
        if (parent != &i_Parent)
        {
            parent = &i_Parent;
            matrix = i_Parent.LocalToWorldMatrix();
            hasInverse = false;
        }
        return matrix;
    }
    void NeedInverse(const Transform& i_Parent)
    {
        Matrix(i_Parent);
        if (hasInverse) return;
        inverse = glm::inverse(matrix);
        inverseRotation = glm::inverse(i_Parent.Rotation());
        hasInverse = true;
    }
};

/// True when code moved the object (or its parent) since the last pull wrote its Transform.
bool TransformMoved(const PhysicsBodyRecord& i_Body, const Transform& i_Transform, ParentCache& io_Parents)
{
    if (!i_Body.cacheValid) return true;
    if (i_Transform.LocalPosition() != i_Body.localPosition ||
        i_Transform.LocalRotation() != i_Body.localRotation || i_Transform.LocalScale() != i_Body.localScale)
        return true;
    const Transform* parent = i_Transform.Parent();
    if (!parent) return i_Body.hasParent;
    return !i_Body.hasParent || io_Parents.Matrix(*parent) != i_Body.parentMatrix;
}

/// Writes a world pose into a Transform and remembers what it wrote.
void WritePose(PhysicsBodyRecord& io_Body, Transform& io_Transform, const glm::vec3& i_Position,
               const glm::quat& i_Rotation, ParentCache& io_Parents)
{
    const Transform* parent = io_Transform.Parent();
    if (parent)
    {
        io_Parents.NeedInverse(*parent);
        io_Transform.SetLocalPosition(glm::vec3(io_Parents.inverse * glm::vec4(i_Position, 1.0f)));
        io_Transform.SetLocalRotation(io_Parents.inverseRotation * i_Rotation);
        io_Body.parentMatrix = io_Parents.matrix;
    }
    else
    {
        io_Transform.SetLocalPosition(i_Position);
        io_Transform.SetLocalRotation(i_Rotation);
    }
    io_Body.hasParent = parent != nullptr;
    io_Body.localPosition = io_Transform.LocalPosition();
    io_Body.localRotation = io_Transform.LocalRotation();
    io_Body.localScale = io_Transform.LocalScale();
    io_Body.cacheValid = true;
}

} // namespace

void PhysicsWorld::PhysicsStep(float i_Dt)
{
    Impl& w = *m_Impl;
    Sync();
    detail::PhysicsBackend& backend = *w.backend;
    const glm::vec3 gravity = w.settings.gravity;

    // -- poses and velocities in ------------------------------------------------------------------
    ParentCache parents;
    for (auto& record : w.bodies)
    {
        PhysicsBodyRecord& b = *record;
        Rigidbody& rb = *b.body;
        Transform& t = *b.transform;
        if (rb.IsKinematic())
        {
            rb.m_Position = rb.m_HasMove ? rb.m_MoveTarget : t.Position();
            rb.m_Rotation = rb.m_HasRotate ? rb.m_RotateTarget : t.Rotation();
            backend.SetPose(b.handle, rb.m_Position, rb.m_Rotation, false);
            rb.ClearQueued();
            b.enteredVelocity = rb.m_Velocity;
            continue;
        }

        const bool moved = TransformMoved(b, t, parents);
        if (moved || rb.m_HasMove || rb.m_HasRotate)
        {
            if (moved)
            {
                rb.m_Position = t.Position();
                rb.m_Rotation = t.Rotation();
                if (t.LossyScale() != b.worldScale)
                {
                    b.shapesDirty = true;
                    BuildBody(b);
                }
            }
            if (rb.m_HasMove) rb.m_Position = rb.m_MoveTarget;
            if (rb.m_HasRotate) rb.m_Rotation = rb.m_RotateTarget;
            rb.m_HasMove = rb.m_HasRotate = false;
            backend.SetPose(b.handle, rb.m_Position, rb.m_Rotation, true);
            b.wake = true;
        }

        if (b.sleeping && !b.wake) continue;
        if (b.sleeping) backend.WakeUp(b.handle);
        b.sleeping = false;

        glm::vec3 v = rb.m_Velocity;
        glm::vec3 omega = rb.m_AngularVelocity;
        v += i_Dt * (rb.m_LinearAcceleration + (rb.m_UseGravity ? gravity : glm::vec3(0.0f))) +
             rb.m_LinearVelocityChange;
        if (rb.m_HasQueued)
        {
            const glm::vec3 angularImpulse = rb.m_AngularImpulse + i_Dt * rb.m_Torque;
            if (angularImpulse != glm::vec3(0.0f))
            {
                // I⁻¹ in world space is R · diag(1/I) · Rᵀ with R the body's rotation.
                const glm::mat3 r = glm::mat3_cast(rb.m_Rotation);
                omega += r * ((glm::transpose(r) * angularImpulse) / b.inertia);
            }
            omega += i_Dt * rb.m_AngularAcceleration + rb.m_AngularVelocityChange;
            rb.ClearQueued();
        }
        else
            rb.m_LinearAcceleration = rb.m_LinearVelocityChange = glm::vec3(0.0f);
        const RigidbodyConstraints constraints = rb.Constraints();
        if (constraints != RigidbodyConstraints::None)
        {
            v *= LinearFactor(constraints);
            omega *= AngularFactor(constraints);
        }
        v *= 1.0f / (1.0f + rb.m_Drag * i_Dt);
        omega *= 1.0f / (1.0f + rb.m_AngularDrag * i_Dt);
        backend.SetVelocity(b.handle, v, omega);
        b.enteredVelocity = v;
    }

    // Static colliders and triggers follow their Transforms.
    for (auto& record : w.colliders)
    {
        PhysicsColliderRecord& c = *record;
        if (!c.standalone || c.handle == k_NoPhysicsHandle) continue;
        const Transform& t = c.collider->GetTransform();
        const glm::mat4 world = t.LocalToWorldMatrix();
        if (world == c.world) continue;
        c.world = world;
        const glm::vec3 scale = t.LossyScale();
        if (scale != c.worldScale)
        {
            c.worldScale = scale;
            detail::ShapeDesc shape;
            c.collider->DescribeShape(shape, scale);
            backend.SetShapes(c.handle, &shape, 1);
        }
        backend.SetPose(c.handle, glm::vec3(world * glm::vec4(c.collider->Center(), 1.0f)), t.Rotation(),
                        true);
    }

    // Joint pivots follow their anchors and the bodies' scales.
    if (w.pivotsDirty)
    {
        w.pivotsDirty = false;
        for (auto& record : w.joints)
        {
            PhysicsJointRecord& j = *record;
            if (!j.pivotsDirty || j.handle == k_NoPhysicsHandle) continue;
            j.pivotsDirty = false;
            Joint& joint = *j.joint;
            if (joint.m_AutoConfigureConnectedAnchor)
                joint.m_ConnectedAnchor = joint.DerivedConnectedAnchor();
            const glm::vec3 pivotA = joint.m_Anchor * j.a->worldScale;
            const glm::vec3 pivotB =
                j.b ? joint.m_ConnectedAnchor * j.b->worldScale : joint.m_ConnectedAnchor;
            if (pivotA == j.pivotA && pivotB == j.pivotB) continue;
            j.pivotA = pivotA;
            j.pivotB = pivotB;
            backend.SetJointPivots(j.handle, pivotA, pivotB);
        }
    }

    // -- solve --------------------------------------------------------------------------------------
    backend.Step(i_Dt);

    // -- poses and velocities out, parents first ---------------------------------------------------
    ParentCache pulled;
    for (PhysicsBodyRecord* record : w.pullOrder)
    {
        PhysicsBodyRecord& b = *record;
        Rigidbody& rb = *b.body;
        Transform& t = *b.transform;
        if (rb.IsKinematic())
        {
            glm::vec3 unusedAngular;
            backend.GetVelocity(b.handle, rb.m_Velocity, unusedAngular);
            rb.m_AngularVelocity = unusedAngular;
            if (rb.m_HasMove || rb.m_HasRotate)
            {
                WritePose(b, t, rb.m_Position, rb.m_Rotation, pulled);
                rb.m_HasMove = rb.m_HasRotate = false;
            }
            continue;
        }
        if (rb.m_SleepEnabled)
        {
            // Bullet may have woken the body (a contact) or put it to sleep during the step.
            const bool asleep = backend.IsSleeping(b.handle);
            if (asleep && b.sleeping) continue;
            b.sleeping = asleep;
        }
        b.wake = false;
        backend.GetPose(b.handle, rb.m_Position, rb.m_Rotation);
        backend.GetVelocity(b.handle, rb.m_Velocity, rb.m_AngularVelocity);
        WritePose(b, t, rb.m_Position, rb.m_Rotation, pulled);
    }

    Notify();
}

// =================================================================================================
// [Notify]
// =================================================================================================

namespace
{

PhysicsColliderRecord* ColliderOf(void* i_User, int i_Child)
{
    auto* head = static_cast<detail::PhysicsRecordHead*>(i_User);
    if (!head) return nullptr;
    if (!head->isBody) return static_cast<PhysicsColliderRecord*>(head);
    auto* body = static_cast<PhysicsBodyRecord*>(head);
    if (i_Child < 0 || static_cast<std::size_t>(i_Child) >= body->solids.size()) return nullptr;
    return body->solids[static_cast<std::size_t>(i_Child)];
}

glm::vec3 VelocityOf(const PhysicsColliderRecord& i_Collider)
{
    return i_Collider.owner ? i_Collider.owner->enteredVelocity : glm::vec3(0.0f);
}

/// Calls `f` on every enabled component of the collider's object and of its rigidbody's object.
template <class F> void ForEachReceiver(Collider& i_Collider, F&& f)
{
    GameObject* own = &i_Collider.GetGameObject();
    Rigidbody* body = i_Collider.AttachedRigidbody();
    GameObject* bodyObject = body && &body->GetGameObject() != own ? &body->GetGameObject() : nullptr;
    ObjectRef bodyRef(bodyObject);
    for (GameObject* object : {own, bodyObject})
    {
        if (!object) continue;
        if (object == bodyObject && !bodyRef) continue;
        ObjectRef alive(object);
        for (std::size_t i = 0; alive && i < object->ComponentCount(); ++i)
        {
            Component& c = object->ComponentAt(i);
            if (c.IsActiveAndEnabled()) f(c);
        }
    }
}

} // namespace

void PhysicsWorld::Notify()
{
    Impl& w = *m_Impl;

    // Group this step's touching points by collider pair.
    w.raw.clear();
    w.backend->CollectContacts(w.raw);
    w.keys.clear();
    for (std::uint32_t i = 0; i < w.raw.size(); ++i)
    {
        const detail::RawContact& rc = w.raw[i];
        PhysicsColliderRecord* ca = ColliderOf(rc.userA, rc.childA);
        PhysicsColliderRecord* cb = ColliderOf(rc.userB, rc.childB);
        if (!ca || !cb || ca == cb || !ca->alive || !cb->alive) continue;
        if (ca->owner && ca->owner == cb->owner) continue;
        const bool flipped = ca->id > cb->id;
        if (flipped) std::swap(ca, cb);
        w.keys.push_back({ca->id, cb->id, i, flipped, ca, cb});
    }
    std::sort(w.keys.begin(), w.keys.end(),
              [](const PointKey& x, const PointKey& y)
              {
                  if (x.idA != y.idA) return x.idA < y.idA;
                  if (x.idB != y.idB) return x.idB < y.idB;
                  return x.raw < y.raw;
              });
    w.pairs.clear();
    for (std::uint32_t i = 0; i < w.keys.size();)
    {
        std::uint32_t end = i + 1;
        while (end < w.keys.size() && w.keys[end].idA == w.keys[i].idA && w.keys[end].idB == w.keys[i].idB)
            ++end;
        Pair& p = w.pairs.emplace_back();
        p.a = w.keys[i].a;
        p.b = w.keys[i].b;
        p.idA = w.keys[i].idA;
        p.idB = w.keys[i].idB;
        p.trigger = p.a->collider->IsTrigger() || p.b->collider->IsTrigger();
        p.first = i;
        p.count = end - i;
        i = end;
    }

    // Compare with the last step: both lists are sorted by (idA, idB).
    // Trigger notices first, then collision notices, each in pair order.
    w.notices.clear();
    std::vector<Notice>& collisions = w.collisionNotices;
    collisions.clear();
    for (std::size_t i = 0, j = 0; i < w.previous.size() || j < w.pairs.size();)
    {
        const bool takePrevious =
            j >= w.pairs.size() || (i < w.previous.size() && KeyLess(w.previous[i].idA, w.previous[i].idB,
                                                                     w.pairs[j].idA, w.pairs[j].idB));
        const bool takeCurrent =
            i >= w.previous.size() || (j < w.pairs.size() && KeyLess(w.pairs[j].idA, w.pairs[j].idB,
                                                                     w.previous[i].idA, w.previous[i].idB));
        if (takePrevious)
        {
            const Pair& p = w.previous[i++];
            if (p.trigger && p.a->alive && p.b->alive)
                w.notices.push_back({NoticeKind::TriggerExit, p.a, p.b, 0, {}});
        }
        else if (takeCurrent)
        {
            const Pair& p = w.pairs[j];
            if (p.trigger)
                w.notices.push_back({NoticeKind::TriggerEnter, p.a, p.b, 0, {}});
            else
                collisions.push_back({NoticeKind::CollisionEnter, p.a, p.b, static_cast<std::uint32_t>(j),
                                      VelocityOf(*p.a) - VelocityOf(*p.b)});
            ++j;
        }
        else
        {
            const Pair& before = w.previous[i++];
            const Pair& p = w.pairs[j];
            if (p.trigger && before.trigger)
                w.notices.push_back({NoticeKind::TriggerStay, p.a, p.b, 0, {}});
            else if (p.trigger)
                w.notices.push_back({NoticeKind::TriggerEnter, p.a, p.b, 0, {}});
            else if (before.trigger)
                collisions.push_back({NoticeKind::CollisionEnter, p.a, p.b, static_cast<std::uint32_t>(j),
                                      VelocityOf(*p.a) - VelocityOf(*p.b)});
            ++j;
        }
    }
    w.notices.insert(w.notices.end(), collisions.begin(), collisions.end());

    // Records of colliders removed before this comparison are no longer referenced.
    w.buried.swap(w.graveyard);
    w.buried.clear();
    w.previous = w.pairs;

    // Deliver. Handlers may enable, disable or destroy anything: every call is checked first.
    for (const Notice& n : w.notices)
    {
        for (int side = 0; side < 2; ++side)
        {
            PhysicsColliderRecord* self = side == 0 ? n.a : n.b;
            PhysicsColliderRecord* other = side == 0 ? n.b : n.a;
            if (!self->alive || !other->alive) break;
            Ref<Collider> otherRef(other->collider);
            if (n.kind == NoticeKind::CollisionEnter)
            {
                const Pair& p = w.pairs[n.pair];
                Collision& collision = w.collision;
                collision.contacts.clear();
                collision.impulse = glm::vec3(0.0f);
                collision.collider = otherRef;
                collision.rigidbody = Ref<Rigidbody>(other->collider->AttachedRigidbody());
                collision.thisCollider = Ref<Collider>(self->collider);
                collision.relativeVelocity = side == 0 ? n.relativeVelocity : -n.relativeVelocity;
                for (std::uint32_t k = p.first; k < p.first + p.count; ++k)
                {
                    const PointKey& key = w.keys[k];
                    const detail::RawContact& rc = w.raw[key.raw];
                    // The raw normal and impulse are for the raw A side; flip them to `self`.
                    const bool selfIsRawA = (side == 0) != key.flipped;
                    const float sign = selfIsRawA ? 1.0f : -1.0f;
                    collision.contacts.push_back(
                        {0.5f * (rc.pointA + rc.pointB), sign * rc.normal, rc.separation});
                    collision.impulse += sign * rc.impulseOnA;
                }
                ForEachReceiver(*self->collider,
                                [&](Component& c)
                                {
                                    if (otherRef) c.OnCollisionEnter(collision);
                                });
            }
            else
            {
                ForEachReceiver(*self->collider,
                                [&](Component& c)
                                {
                                    Collider* o = otherRef.Get();
                                    if (!o) return;
                                    switch (n.kind)
                                    {
                                    case NoticeKind::TriggerEnter:
                                        c.OnTriggerEnter(*o);
                                        break;
                                    case NoticeKind::TriggerStay:
                                        c.OnTriggerStay(*o);
                                        break;
                                    case NoticeKind::TriggerExit:
                                        c.OnTriggerExit(*o);
                                        break;
                                    case NoticeKind::CollisionEnter:
                                        break;
                                    }
                                });
            }
        }
    }
}

// =================================================================================================
// [Queries]
// =================================================================================================

bool PhysicsWorld::Raycast(const glm::vec3& i_Origin, const glm::vec3& i_Direction, float i_MaxDistance,
                           RaycastHit& o_Hit, bool i_HitTriggers)
{
    const float length = glm::length(i_Direction);
    if (length <= 0.0f || i_MaxDistance <= 0.0f) return false;
    Sync();
    const glm::vec3 to = i_Origin + i_Direction / length * i_MaxDistance;
    detail::RayHitDesc hit;
    if (!m_Impl->backend->Raycast(i_Origin, to, i_HitTriggers, hit)) return false;
    PhysicsColliderRecord* c = ColliderOf(hit.user, hit.child);
    if (!c || !c->alive) return false;
    o_Hit.collider = c->collider;
    o_Hit.point = hit.point;
    o_Hit.normal = hit.normal;
    o_Hit.distance = hit.fraction * i_MaxDistance;
    return true;
}

std::size_t PhysicsWorld::BodyCount() const
{
    return static_cast<std::size_t>(std::count_if(m_Impl->bodies.begin(), m_Impl->bodies.end(),
                                                  [](const auto& b)
                                                  { return b->handle != k_NoPhysicsHandle; }));
}

std::size_t PhysicsWorld::ColliderCount() const
{
    return m_Impl->colliders.size();
}

std::size_t PhysicsWorld::BoundJointCount() const
{
    return static_cast<std::size_t>(std::count_if(m_Impl->joints.begin(), m_Impl->joints.end(),
                                                  [](const auto& j)
                                                  { return j->handle != k_NoPhysicsHandle; }));
}

} // namespace engine
