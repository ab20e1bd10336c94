// PhysicsWorld's step, as named stages in the order of PhysicsWorld.h: build what changed, push poses
// and velocities in, one solver step, pull poses and velocities out, then notify.
//
// Sections:
//   [Poses]         what the last pull wrote, and writing a pose back into a Transform
//   [Step]          the step and its stages

#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorldInternal.h"
#include "engine/physics/Rigidbody.h"

namespace engine
{

using detail::k_NoPhysicsHandle;
using detail::PhysicsBodyRecord;
using detail::PhysicsColliderRecord;
using detail::PhysicsJointRecord;

// =================================================================================================
// [Poses]
// =================================================================================================

namespace
{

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

    // Keyed by the parent's address alone, so a parent that moves during the pass would not be
    // noticed. Switching parents also invalidates the inverse.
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
    // Kept apart from Matrix because TransformMoved compares matrices only and never pays for an
    // inversion. The rotation is inverted from the parent's quaternion, as the matrix may also
    // contain scale.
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
    // Exact comparison works because WritePose stored the values it read back from the Transform,
    // so an untouched object matches bit for bit.
    if (i_Transform.LocalPosition() != i_Body.localPosition ||
        i_Transform.LocalRotation() != i_Body.localRotation || i_Transform.LocalScale() != i_Body.localScale)
        return true;
    const Transform* parent = i_Transform.Parent();
    // Gaining or losing a parent counts as a move. A switch between two parents with equal world
    // matrices does not, since the world pose is the same.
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
        // Under an unrotated, unscaled parent at (10, 0, 0), a world position of (12, 0, 0)
        // becomes the local position (2, 0, 0).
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
    // Read back rather than copied from the arguments, so that whatever the setters do to a value
    // can't look like a move in the next TransformMoved.
    io_Body.localPosition = io_Transform.LocalPosition();
    io_Body.localRotation = io_Transform.LocalRotation();
    io_Body.localScale = io_Transform.LocalScale();
    io_Body.cacheValid = true;
}

} // namespace

// =================================================================================================
// [Step]
// =================================================================================================

void PhysicsWorld::PhysicsStep(float i_Dt)
{
    // Has to come first: PushBodies and PullBodies use each body's handle without checking that it
    // exists.
    Sync();
    PushBodies(i_Dt);
    PushStandalones();
    PushJointPivots();
    m_Impl->backend->Step(i_Dt);
    PullBodies();
    // Last, so a WakeUp requested during notification isn't cleared by PullBodies and lasts until
    // the next push.
    Notify();
}

void PhysicsWorld::PushBodies(float i_Dt)
{
    Impl& w = *m_Impl;
    detail::PhysicsBackend& backend = *w.backend;
    const glm::vec3 gravity = w.settings.gravity;

    ParentCache parents;
    for (auto& record : w.bodies)
    {
        PhysicsBodyRecord& b = *record;
        Rigidbody& rb = *b.body;
        Transform& t = *b.transform;
        if (rb.IsKinematic())
        {
            // Queued targets win over the Transform, separately for position and rotation. The
            // move flags stay set here, because PullBodies needs them to know that the Transform
            // must be written.
            rb.m_Position = rb.m_HasMove ? rb.m_MoveTarget : t.Position();
            rb.m_Rotation = rb.m_HasRotate ? rb.m_RotateTarget : t.Rotation();
            backend.SetPose(b.handle, rb.m_Position, rb.m_Rotation, false);
            // A kinematic body ignores forces, and dropping them each step keeps them from piling
            // up and acting at once if it turns dynamic.
            rb.ClearQueued();
            b.enteredVelocity = rb.m_Velocity;
            continue;
        }

        const bool moved = TransformMoved(b, t, parents);
        if (moved || rb.m_HasMove || rb.m_HasRotate)
        {
            // Transform edits are taken first and queued moves on top, so MovePosition overrides
            // an edited position while an edited rotation still applies.
            if (moved)
            {
                rb.m_Position = t.Position();
                rb.m_Rotation = t.Rotation();
                // The shapes are built for one world scale, so a new scale needs new shapes. Sync
                // has already run in this step, hence the direct call to BuildBody.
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
            // Without this, a teleported sleeping body would be skipped by the check below.
            b.wake = true;
        }

        // Skipping loses no queued force, because AddForce and AddTorque also request a wake-up.
        if (b.sleeping && !b.wake) continue;
        if (b.sleeping) backend.WakeUp(b.handle);
        b.sleeping = false;

        glm::vec3 v = rb.m_Velocity;
        glm::vec3 omega = rb.m_AngularVelocity;
        // Accelerations are scaled by the step, velocity changes are not. With a step of 0.02 s, a
        // sum of 5 m/s² adds 0.1 m/s, while a velocity change of 5 adds the full 5 m/s.
        v += i_Dt * (rb.m_LinearAcceleration + (rb.m_UseGravity ? gravity : glm::vec3(0.0f))) +
             rb.m_LinearVelocityChange;
        if (rb.m_HasQueued)
        {
            const glm::vec3 angularImpulse = rb.m_AngularImpulse + i_Dt * rb.m_Torque;
            if (angularImpulse != glm::vec3(0.0f))
            {
                // I⁻¹ in world space is R · diag(1/I) · Rᵀ with R the body's rotation.
                const glm::mat3 r = glm::mat3_cast(rb.m_Rotation);
                // With no rotation, an angular impulse of (0, 4, 0) and moments of (1, 2, 1) add
                // (0, 2, 0) rad/s. The division is per component along the body's own axes, which
                // is why the impulse is rotated in and the result back out.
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
            // Applied after the forces, so gravity can't leak into a frozen axis. The order
            // relative to drag makes no difference, as both only multiply.
            v *= detail::LinearFactor(constraints);
            omega *= detail::AngularFactor(constraints);
        }
        // This form slows a body but can't reverse it: drag 100 at 0.02 s gives 1/3, where 1 −
        // Drag·dt would give −1. Drag is kept at zero or above by its setter and by Reflect.
        v *= 1.0f / (1.0f + rb.m_Drag * i_Dt);
        omega *= 1.0f / (1.0f + rb.m_AngularDrag * i_Dt);
        backend.SetVelocity(b.handle, v, omega);
        // Kept because PullBodies overwrites the body's velocity with the solver's result.
        b.enteredVelocity = v;
    }
}

void PhysicsWorld::PushStandalones()
{
    Impl& w = *m_Impl;
    detail::PhysicsBackend& backend = *w.backend;
    for (auto& record : w.colliders)
    {
        PhysicsColliderRecord& c = *record;
        if (!c.standalone || c.handle == k_NoPhysicsHandle) continue;
        const Transform& t = c.collider->GetTransform();
        const glm::mat4 world = t.LocalToWorldMatrix();
        // The world matrix also changes when a parent moves, so this one comparison covers the
        // whole chain and leaves unmoved colliders alone.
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
        // The object is placed at the collider's centre, not at its Transform's origin. For a
        // centre of (0, 1, 0) on an unrotated object at the origin with scale 2, that is (0, 2,
        // 0).
        backend.SetPose(c.handle, glm::vec3(world * glm::vec4(c.collider->Center(), 1.0f)), t.Rotation(),
                        true);
    }
}

void PhysicsWorld::PushJointPivots()
{
    Impl& w = *m_Impl;
    if (!w.pivotsDirty) return;
    w.pivotsDirty = false;
    for (auto& record : w.joints)
    {
        PhysicsJointRecord& j = *record;
        if (!j.pivotsDirty || j.handle == k_NoPhysicsHandle) continue;
        j.pivotsDirty = false;
        Joint& joint = *j.joint;
        if (joint.m_AutoConfigureConnectedAnchor) joint.m_ConnectedAnchor = joint.DerivedConnectedAnchor();
        // Anchors are stored unscaled: an anchor of (1, 0, 0) on a body of scale 2 gives the pivot
        // (2, 0, 0). With no second body there is no scale to apply, and the connected anchor is
        // used as it stands.
        const glm::vec3 pivotA = joint.m_Anchor * j.a->worldScale;
        const glm::vec3 pivotB = j.b ? joint.m_ConnectedAnchor * j.b->worldScale : joint.m_ConnectedAnchor;
        if (pivotA == j.pivotA && pivotB == j.pivotB) continue;
        j.pivotA = pivotA;
        j.pivotB = pivotB;
        w.backend->SetJointPivots(j.handle, pivotA, pivotB);
    }
}

void PhysicsWorld::PullBodies()
{
    Impl& w = *m_Impl;
    detail::PhysicsBackend& backend = *w.backend;
    ParentCache pulled;
    // Parents come before their children. Otherwise a parent written later would drag along a
    // child already placed, and the stored parentMatrix would be out of date at the next push.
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
            // A kinematic body that followed its Transform is already where it should be. Only a
            // queued move has to be written back, using the pose PushBodies stored.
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
            // Skipped only if it was asleep before the step as well. A body that fell asleep
            // during this step is still pulled once, so its final resting pose reaches the
            // Transform.
            if (asleep && b.sleeping) continue;
            b.sleeping = asleep;
        }
        b.wake = false;
        backend.GetPose(b.handle, rb.m_Position, rb.m_Rotation);
        backend.GetVelocity(b.handle, rb.m_Velocity, rb.m_AngularVelocity);
        WritePose(b, t, rb.m_Position, rb.m_Rotation, pulled);
    }
}

} // namespace engine
