// PhysicsWorld's building: what changed since the last step becomes simulation objects. Colliders
// find their owning rigidbody (the nearest one up the hierarchy); the solid colliders of a body make
// one compound, in collider-id order; triggers and colliders without a body get objects of their own;
// joints bind once both of their bodies exist.
//
// Sections:
//   [Descriptions]  what the backend is told about a body
//   [Build]         owners, pull order, compounds, standalone colliders, joints

#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorldInternal.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <vector>

namespace engine
{

using detail::k_NoPhysicsHandle;
using detail::PhysicsBodyRecord;
using detail::PhysicsColliderRecord;
using detail::PhysicsJointRecord;

// =================================================================================================
// [Descriptions]
// =================================================================================================

namespace detail
{

// Builds a per-axis multiplier that is 1 where motion is free: FreezePositionY alone gives (1, 0,
// 1). BodyDesc passes it on each time a body is created or its properties change.
glm::vec3 LinearFactor(RigidbodyConstraints c)
{
    return {HasAny(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            HasAny(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            HasAny(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

// Works like LinearFactor, but for turning: freezing rotation X and Z gives (0, 1, 0), a body that
// stays upright yet can still spin about Y.
glm::vec3 AngularFactor(RigidbodyConstraints c)
{
    return {HasAny(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            HasAny(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            HasAny(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

} // namespace detail

namespace
{

// Counts ancestors, so a root object is 0 and its grandchild is 2. Sync sorts bodies by this value
// to place parents ahead of their children.
int DepthOf(const GameObject& i_Object)
{
    int depth = 0;
    for (const GameObject* o = i_Object.Parent(); o; o = o->Parent())
        ++depth;
    return depth;
}

// Gathers everything but the shapes and the pose. BuildBody calls it after sorting the solids,
// because the surface values come from whichever solid is first.
detail::ObjectDesc BodyDesc(const PhysicsBodyRecord& i_Body)
{
    const Rigidbody& rb = *i_Body.body;
    detail::ObjectDesc d;
    d.kind = rb.IsKinematic() ? detail::ObjectKind::Kinematic : detail::ObjectKind::Dynamic;
    d.mass = rb.Mass();
    d.linearFactor = detail::LinearFactor(rb.Constraints());
    d.angularFactor = detail::AngularFactor(rb.Constraints());
    d.sleepEnabled = rb.SleepEnabled();
    // A compound has one friction and one bounciness, taken from its lowest-id solid. A body
    // without solids keeps the description's defaults.
    if (!i_Body.solids.empty())
    {
        d.friction = i_Body.solids.front()->collider->Friction();
        d.restitution = i_Body.solids.front()->collider->Bounciness();
    }
    d.filterGroup = i_Body.group;
    // The backend hands this pointer back with contacts, and ColliderOf reads isBody to tell a
    // body from a collider. The record must therefore stay at one address while the object exists;
    // the world holds records by unique_ptr, so a growing list does not move them.
    d.user = const_cast<PhysicsBodyRecord*>(&i_Body);
    return d;
}

} // namespace

// =================================================================================================
// [Build]
// =================================================================================================

detail::PhysicsBodyRecord* PhysicsWorld::FindOwner(const Collider& i_Collider) const
{
    // The search starts at the collider's own object. A rigidbody not registered with this world
    // is passed over and the walk goes on upward, so a collider under such a body can belong to a
    // body higher up, or to none.
    for (GameObject* o = &i_Collider.GetGameObject(); o; o = o->Parent())
        if (Rigidbody* body = o->GetComponent<Rigidbody>(); body && body->m_World == this)
            return body->m_Record;
    return nullptr;
}

// Sorts colliders into bodies and standalone objects much as Sync does, but without touching any
// record, so it can run on a hierarchy that is not registered here.
void PhysicsWorld::Prepare(const GameObject& i_Root)
{
    // Each object is created and destroyed at once: the backend keeps destroyed objects of one
    // centred shape (or none) for the next object of their kind and shape kind.
    Impl& w = *m_Impl;
    // Unlike FindOwner, this takes the first rigidbody it meets without asking which world it is
    // in, since the bodies under this root may not have joined one yet.
    const auto nearestBody = [](const Collider& i_Collider) -> const Rigidbody* {
        for (const GameObject* o = &i_Collider.GetGameObject(); o; o = o->Parent())
            if (const Rigidbody* body = o->GetComponent<Rigidbody>()) return body;
        return nullptr;
    };
    const std::vector<Collider*> colliders = i_Root.GetComponentsInChildren<Collider>(true);
    for (const Rigidbody* body : i_Root.GetComponentsInChildren<Rigidbody>(true))
    {
        std::vector<const Collider*> solids;
        for (const Collider* c : colliders)
            if (!c->IsTrigger() && nearestBody(*c) == body) solids.push_back(c);
        detail::ShapeDesc shape;
        // Just two cases go on to create an object: no solids, where the shape count passed is 0,
        // and a single solid on the body's own object with a centre of exactly zero. Offset shapes
        // and compounds of two or more are skipped.
        if (solids.size() == 1)
        {
            const Collider& c = *solids.front();
            if (&c.GetGameObject() != &body->GetGameObject() || c.Center() != glm::vec3(0.0f)) continue;
            c.DescribeShape(shape, c.GetTransform().LossyScale());
        }
        else if (!solids.empty())
            continue;
        detail::ObjectDesc d;
        d.kind = body->IsKinematic() ? detail::ObjectKind::Kinematic : detail::ObjectKind::Dynamic;
        const detail::PhysicsHandle handle = w.backend->CreateObject(d, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                                                     &shape, solids.size());
        w.backend->DestroyObject(handle);
    }
    for (const Collider* c : colliders)
    {
        if (!c->IsTrigger() && nearestBody(*c)) continue; // part of a body
        detail::ShapeDesc shape;
        c->DescribeShape(shape, c->GetTransform().LossyScale());
        detail::ObjectDesc d;
        d.kind = c->IsTrigger() ? detail::ObjectKind::Trigger : detail::ObjectKind::Static;
        const detail::PhysicsHandle handle =
            w.backend->CreateObject(d, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &shape, 1);
        w.backend->DestroyObject(handle);
    }
}

// The stages run in dependency order. Owners decide which compounds are dirty, building bodies can
// mark their triggers for building, and joints need the handles that building produces. Each dirty
// flag is cleared before its stage runs, so a call with nothing changed does almost no work.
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
            // A trigger is standalone even when it has an owner. It still joins the owner's
            // members, through which it gets the body's filter group, but not its solids.
            const bool standalone = trigger || owner == nullptr;
            // Leaves a collider alone when its place is unchanged. A solid under a body that
            // becomes a trigger keeps its owner but flips standalone from false to true, so it is
            // detached and built as its own object. A new record is unresolved and always goes on.
            if (c.resolved && owner == c.owner && standalone == c.standalone && trigger == c.builtAsTrigger)
                continue;
            // Must come before the fields below are overwritten, because detaching depends on the
            // old owner and the old standalone state.
            detail::Detach(*w.backend, c, w.bodiesDirty);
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
        // Depth puts parents first, and the sequence number breaks ties so that bodies at equal
        // depth keep a repeatable order.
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
        // Binding returns true once the joint exists, which drops it from the list. A joint that
        // can't bind yet stays and is tried again on the next Sync.
        std::erase_if(w.pendingJoints, [&](PhysicsJointRecord* j) { return BindJoint(*j); });
    }
}

// Creates the backend object the first time and updates it in place afterwards, so the handle, and
// the joints that use it, survive a change of shapes or properties.
void PhysicsWorld::BuildBody(detail::PhysicsBodyRecord& io_Body)
{
    Impl& w = *m_Impl;
    Rigidbody& rb = *io_Body.body;
    Transform& t = rb.GetTransform();
    const bool created = io_Body.handle == k_NoPhysicsHandle;
    glm::vec3 position;
    glm::quat rotation;
    // A first build takes the pose from the transform, even if an older pose is stored. Later
    // builds use the stored pose as the reference for child shapes and do not move the body.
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
        // The order of solids becomes the child order in the backend. ColliderOf uses a contact's
        // child index to look up this same list, so the two must match.
        std::sort(io_Body.solids.begin(), io_Body.solids.end(),
                  [](const PhysicsColliderRecord* a, const PhysicsColliderRecord* b)
                  { return a->id < b->id; });
        io_Body.worldScale = t.LossyScale();
        // This scratch list is shared by all bodies. When only properties changed it is not
        // refilled and may hold another body's shapes, which is why SetShapes below is called only
        // if shapesDirty is set.
        w.shapes.clear();
        const glm::quat inverse = glm::inverse(rotation);
        for (PhysicsColliderRecord* c : io_Body.solids)
        {
            const Collider& collider = *c->collider;
            detail::ShapeDesc& shape = w.shapes.emplace_back();
            if (&collider.GetGameObject() == &rb.GetGameObject())
            {
                collider.DescribeShape(shape, io_Body.worldScale);
                // The centre is in the object's local units, so it is scaled by hand: centre (0,
                // 1, 0) at scale 2 gives an offset of (0, 2, 0).
                shape.position = collider.Center() * io_Body.worldScale;
            }
            else
            {
                const Transform& ct = collider.GetTransform();
                collider.DescribeShape(shape, ct.LossyScale());
                // Brings the child's world centre into the body's unscaled frame. With an
                // unrotated body at (10, 0, 0) and a centre at (12, 1, 0), the offset is (2, 1,
                // 0).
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
        // Joint pivots are anchors multiplied by the body's world scale, which was just read
        // again, so bound joints must have theirs worked out anew.
        for (PhysicsJointRecord* j : io_Body.joints)
            j->pivotsDirty = true;
        // Combined with the old value so that a body without joints does not clear the flag set by
        // an earlier one.
        w.pivotsDirty = w.pivotsDirty || !io_Body.joints.empty();
    }
    io_Body.shapesDirty = false;
    io_Body.propertiesDirty = false;
    // A trigger of this body carries its group, which may be new.
    for (PhysicsColliderRecord* c : io_Body.members)
        if (c->standalone && c->handle == k_NoPhysicsHandle)
        {
            // Sync builds standalone colliders after bodies, so a trigger marked here gets its
            // object in the same call.
            c->dirty = true;
            w.collidersDirty = true;
        }
}

// Always replaces the object rather than updating it, so the handle changes with each build.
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
    // Group 0 stands for no owner; the world's group counter starts at 1.
    d.filterGroup = io_Collider.owner ? io_Collider.owner->group : 0;
    d.user = &io_Collider;
    // The object's origin sits at the shape's centre, so the shape itself needs no offset.
    const glm::vec3 centre = glm::vec3(io_Collider.world * glm::vec4(collider.Center(), 1.0f));
    io_Collider.handle = w.backend->CreateObject(d, centre, t.Rotation(), &shape, 1);
    io_Collider.dirty = false;
}

// All checks come before the first write, so a false return leaves the joint untouched and still
// pending.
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
    // No connected body at all is valid and ties the joint to the world. One that is set must
    // already have an object in this world.
    if (other && (other->m_World != this || !other->m_Record || other->m_Record->handle == k_NoPhysicsHandle))
        return false;

    PhysicsBodyRecord* a = own->m_Record;
    PhysicsBodyRecord* b = other ? other->m_Record : nullptr;
    // Has to precede DescribeJoint and the pivots, which would otherwise work from the old anchor.
    if (joint.m_AutoConfigureConnectedAnchor) joint.m_ConnectedAnchor = joint.DerivedConnectedAnchor();

    detail::JointDesc desc;
    joint.DescribeJoint(desc);
    desc.bodyA = a->handle;
    desc.bodyB = b ? b->handle : k_NoPhysicsHandle;
    const glm::quat rotationA = own->m_Rotation;
    const glm::quat rotationB = other ? other->m_Rotation : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // Chosen so that both sides' frames agree in world space at the moment of binding: rotationB *
    // basisB equals rotationA * basisA. With A turned 90 degrees about Y, B unturned and an
    // identity basisA, basisB is that same 90 degree turn.
    desc.basisB = glm::normalize(glm::inverse(rotationB) * rotationA * desc.basisA);
    io_Joint.pivotA = desc.pivotA = joint.m_Anchor * a->worldScale;
    // With a second body the anchor is local and gets scaled, so (0.5, 0, 0) at scale 2 becomes
    // (1, 0, 0). Without one it is used as it is, as a point in the world.
    io_Joint.pivotB = desc.pivotB = b ? joint.m_ConnectedAnchor * b->worldScale : joint.m_ConnectedAnchor;
    io_Joint.handle = w.backend->CreateJoint(desc);
    io_Joint.a = a;
    io_Joint.b = b;
    // These back links let BuildBody find the joints whose pivots go stale when a body's shapes
    // are rebuilt.
    a->joints.push_back(&io_Joint);
    if (b) b->joints.push_back(&io_Joint);
    io_Joint.pending = false;
    io_Joint.pivotsDirty = false;
    return true;
}

} // namespace engine
