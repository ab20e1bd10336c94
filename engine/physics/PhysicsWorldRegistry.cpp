// PhysicsWorld's registry of components: the hooks a rigidbody, collider or joint calls when it is
// enabled, disabled or changed. Registering only records the component and marks what is dirty; the
// simulation objects are built at the start of the next step (PhysicsWorldBuild.cpp), so a burst of
// changes builds once.

#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorldInternal.h"
#include "engine/physics/Rigidbody.h"

#include <utility>
#include <vector>

namespace engine
{

using detail::k_NoPhysicsHandle;
using detail::PhysicsBodyRecord;
using detail::PhysicsColliderRecord;
using detail::PhysicsJointRecord;
using detail::PhysicsPair;

namespace
{

// Constant-time removal that doesn't keep the list order: the last record moves into the hole and
// takes over its index. Removing index 1 of 4 moves record 3 to slot 1, sets its index to 1 and
// leaves 3 records. Raw pointers to the other records stay valid, since only the owning pointers
// move.
template <class T> void SwapErase(std::vector<std::unique_ptr<T>>& io_List, std::size_t i_Index)
{
    // Remove(Collider&) passes a slot it has already emptied. If that slot is the last one, back()
    // is null and writing its index would crash, so the last slot is just popped.
    if (i_Index + 1 != io_List.size())
    {
        io_List[i_Index] = std::move(io_List.back());
        io_List[i_Index]->index = i_Index;
    }
    io_List.pop_back();
}

// Leaves `pending` and pendingJoints alone: the caller decides whether the joint is queued again
// or dropped. Either body may be null.
void UnbindJoint(detail::PhysicsBackend& io_Backend, PhysicsJointRecord& io_Joint)
{
    if (io_Joint.handle != k_NoPhysicsHandle) io_Backend.DestroyJoint(io_Joint.handle);
    io_Joint.handle = k_NoPhysicsHandle;
    for (PhysicsBodyRecord* body : {io_Joint.a, io_Joint.b})
        if (body) std::erase(body->joints, &io_Joint);
    io_Joint.a = io_Joint.b = nullptr;
}

/// Forgets the pairs of a collider without exit notifications.
void ForgetPairs(std::vector<PhysicsPair>& io_Pairs, const PhysicsColliderRecord& i_Collider)
{
    std::erase_if(io_Pairs, [&](const PhysicsPair& p) { return p.a == &i_Collider || p.b == &i_Collider; });
}

} // namespace

namespace detail
{

// Takes a collider out of the simulation but keeps its record registered. A standalone collider
// has its own backend object, so its owner's shapes stay as they are; otherwise the owner has lost
// a solid and must be rebuilt.
void Detach(PhysicsBackend& io_Backend, PhysicsColliderRecord& io_Collider, bool& o_BodiesDirty)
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

} // namespace detail

// Does nothing for a body that already belongs to a world. The owners are marked dirty too,
// because colliders on this object or below it may now belong to this body.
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
    // The position the record is about to take, so it must be read before the push_back. SwapErase
    // may change it later, while `sequence` stays fixed.
    record->index = w.bodies.size();
    io_Body.m_World = this;
    io_Body.m_Record = record.get();
    w.bodies.push_back(std::move(record));
    w.ownersDirty = w.bodiesDirty = w.orderDirty = true;
}

void PhysicsWorld::Remove(Rigidbody& io_Body)
{
    PhysicsBodyRecord* b = io_Body.m_Record;
    if (!b || io_Body.m_World != this) return;
    Impl& w = *m_Impl;
    // UnbindJoint erases the joint from this same list, so the loop takes the back element until
    // none is left instead of iterating. The joints outlive the body: they go back to the pending
    // queue, and the flag keeps one from being queued twice.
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
    // Clears the fields by hand because Detach would erase from `members` during this loop. The
    // colliders stay registered without an owner, and ownersDirty below has them assigned again.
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
    // From here Position() and Rotation() read the Transform again.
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

// Only leaves a request. PushBodies acts on it in the next step, so IsSleeping can still return
// true right after this call.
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
    std::unique_ptr<PhysicsColliderRecord> record;
    // Reuses a spare record when there is one, resetting it to default values so that nothing of
    // its former collider remains.
    if (w.spareColliders.empty())
        record = std::make_unique<PhysicsColliderRecord>();
    else
    {
        record = std::move(w.spareColliders.back());
        w.spareColliders.pop_back();
        *record = PhysicsColliderRecord{};
    }
    record->collider = &io_Collider;
    record->id = io_Collider.InstanceId();
    record->index = w.colliders.size();
    io_Collider.m_World = this;
    io_Collider.m_Record = record.get();
    w.colliders.push_back(std::move(record));
    w.ownersDirty = true;
}

void PhysicsWorld::Remove(Collider& io_Collider)
{
    PhysicsColliderRecord* c = io_Collider.m_Record;
    if (!c || io_Collider.m_World != this) return;
    Impl& w = *m_Impl;
    detail::Detach(*w.backend, *c, w.bodiesDirty);
    // The record outlives its component in the graveyard, and this flag tells it apart from a live
    // one.
    c->alive = false;
    io_Collider.m_World = nullptr;
    io_Collider.m_Record = nullptr;
    // The record stays until the next step has compared its pairs: `previous` may point at it.
    const std::size_t index = c->index;
    w.graveyard.push_back(std::move(w.colliders[index]));
    SwapErase(w.colliders, index);
}

// An unresolved collider needs no mark, since its shape is still to be read when it is built. A
// resolved one dirties either its own object or the body whose shapes include it.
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

// Starts the collider over: Detach drops its object and owner, and ownersDirty has it sorted
// again. The record itself stays in use, so its old pairs are removed here.
void PhysicsWorld::ColliderKindChanged(Collider& io_Collider)
{
    PhysicsColliderRecord* c = io_Collider.m_Record;
    if (!c) return;
    Impl& w = *m_Impl;
    detail::Detach(*w.backend, *c, w.bodiesDirty);
    ForgetPairs(w.contacts.previous, *c);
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
    // Queued through the raw pointer before the next line moves `record`, which is null
    // afterwards. Binding waits for the step, so a joint may be added before the bodies it
    // connects.
    w.pendingJoints.push_back(record.get());
    w.joints.push_back(std::move(record));
}

void PhysicsWorld::Remove(Joint& io_Joint)
{
    PhysicsJointRecord* j = io_Joint.m_Record;
    if (!j || io_Joint.m_World != this) return;
    Impl& w = *m_Impl;
    UnbindJoint(*w.backend, *j);
    // pendingJoints holds raw pointers, so the entry has to go before SwapErase frees the record.
    std::erase(w.pendingJoints, j);
    io_Joint.m_World = nullptr;
    io_Joint.m_Record = nullptr;
    SwapErase(w.joints, j->index);
}

// The joint's own flag says which pivots to recompute, and the world's flag lets PushJointPivots
// skip the whole list when none changed. A pending joint has no pivots to update yet.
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
    // A pending joint is already queued, and a second entry would list it twice.
    if (!j || j->pending) return;
    UnbindJoint(*m_Impl->backend, *j);
    j->pending = true;
    m_Impl->pendingJoints.push_back(j);
}

bool PhysicsWorld::IsBound(const Joint& i_Joint) const
{
    return i_Joint.m_Record && i_Joint.m_Record->handle != k_NoPhysicsHandle;
}

} // namespace engine
