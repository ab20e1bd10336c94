// The physics backend over Bullet: the only file of the engine that includes Bullet.
//
// What it implements: collision objects with sphere, box and capsule shapes (one shape directly,
// several in a compound), dynamic, kinematic, static and trigger objects, soft ball-and-socket
// joints (a six-degree-of-freedom spring constraint with locked linear axes), one solver step of
// a given length, the touching contact points with the impulses the solver applied, and rays.
//
// Limits:
// - Gravity, forces and drag are not Bullet's: the world's gravity is zero, damping is zero, and the
//   layer above sets every dynamic velocity before each step.
// - Swing limits are per axis, not a cone, and the first swing axis is the middle axis of the
//   constraint's X-Y-Z angle order, so it stays below 90 degrees.
// - Friction and restitution of a pair are the products of the two objects' values.
// - No motion states: poses are read and written on the objects directly.

#include "engine/physics/BulletBackend.h"

#include <btBulletDynamicsCommon.h>

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

namespace engine::detail
{
namespace
{

// =================================================================================================
// Bullet's memory
// =================================================================================================

/// Bullet allocates and frees small blocks all through a step: broadphase tree nodes as bounds
/// move, proxies, island and solver arrays. Its allocator is replaced, for the whole process, by
/// one that keeps freed blocks in lists by size and hands them out again, so a steady simulation
/// stops calling malloc once it has seen its largest moment. Blocks over 1 kB go straight to
/// malloc. It must be installed before Bullet allocates anything (a block must come back to the
/// allocator that made it), hence the static installer below; a mutex keeps it sound should two
/// worlds ever run on two threads.
class BulletMemory
{
  public:
    static void* Allocate(std::size_t i_Size)
    {
        const std::size_t size = std::max<std::size_t>(i_Size, 1);
        const std::size_t kind = size <= k_Largest ? (size + k_Granule - 1) / k_Granule - 1 : k_Big;
        Header* block = nullptr;
        if (kind != k_Big)
        {
            const std::lock_guard<std::mutex> lock(Mutex());
            Header*& free = Free()[kind];
            if (free)
            {
                block = free;
                free = block->next;
            }
        }
        if (!block)
        {
            const std::size_t bytes = kind == k_Big ? size : (kind + 1) * k_Granule;
            block = static_cast<Header*>(std::malloc(sizeof(Header) + bytes));
            if (!block) return nullptr;
        }
        block->kind = kind;
        return block + 1;
    }

    static void Release(void* i_Memory)
    {
        if (!i_Memory) return;
        Header* block = static_cast<Header*>(i_Memory) - 1;
        if (block->kind == k_Big)
        {
            std::free(block);
            return;
        }
        const std::lock_guard<std::mutex> lock(Mutex());
        Header*& free = Free()[block->kind];
        block->next = free;
        free = block;
    }

  private:
    static constexpr std::size_t k_Granule = 16;
    static constexpr std::size_t k_Largest = 1024;
    static constexpr std::size_t k_Kinds = k_Largest / k_Granule;
    static constexpr std::size_t k_Big = k_Kinds;
    /// In front of every block; 16 bytes, so blocks keep malloc's alignment.
    union alignas(16) Header
    {
        std::size_t kind; // while handed out
        Header* next;     // while free
    };
    // Never destroyed: Bullet objects may be freed while the process exits.
    static std::mutex& Mutex()
    {
        static std::mutex* s_Mutex = new std::mutex;
        return *s_Mutex;
    }
    static std::array<Header*, k_Kinds>& Free()
    {
        static auto* s_Free = new std::array<Header*, k_Kinds>{};
        return *s_Free;
    }
};

[[maybe_unused]] const bool s_BulletMemoryInstalled = [] {
    btAlignedAllocSetCustom(&BulletMemory::Allocate, &BulletMemory::Release);
    return true;
}();


btVector3 ToBt(const glm::vec3& v)
{
    return {v.x, v.y, v.z};
}
glm::vec3 ToGlm(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(const glm::quat& q)
{
    return {q.x, q.y, q.z, q.w};
}
glm::quat ToGlm(const btQuaternion& q)
{
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

bool IsIdentity(const ShapeDesc& i_Shape)
{
    return i_Shape.position == glm::vec3(0.0f) && i_Shape.rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& i_Shape)
{
    constexpr float k_Min = 1e-4f;
    switch (i_Shape.kind)
    {
    case ShapeKind::Sphere:
        return std::make_unique<btSphereShape>(std::max(i_Shape.size.x, k_Min));
    case ShapeKind::Box:
        return std::make_unique<btBoxShape>(ToBt(glm::max(i_Shape.size, glm::vec3(k_Min))));
    case ShapeKind::Capsule:
    {
        const float r = std::max(i_Shape.size.x, k_Min);
        const float length = std::max(2.0f * i_Shape.size.y, 0.0f);
        if (i_Shape.axis == 0) return std::make_unique<btCapsuleShapeX>(r, length);
        if (i_Shape.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, length);
        return std::make_unique<btCapsuleShape>(r, length);
    }
    }
    return std::make_unique<btEmptyShape>();
}

/// Rebuilds `io_Shape` (made by MakeShape for a shape of the same kind and axis) for `i_Shape`
/// in place: a collider whose size follows its object's scale changes size often, and a new
/// shape would be an allocation each time.
void ReshapeInPlace(btCollisionShape& io_Shape, const ShapeDesc& i_Shape)
{
    constexpr float k_Min = 1e-4f;
    switch (i_Shape.kind)
    {
    case ShapeKind::Sphere:
        static_cast<btSphereShape&>(io_Shape) = btSphereShape(std::max(i_Shape.size.x, k_Min));
        return;
    case ShapeKind::Box:
        static_cast<btBoxShape&>(io_Shape) = btBoxShape(ToBt(glm::max(i_Shape.size, glm::vec3(k_Min))));
        return;
    case ShapeKind::Capsule:
    {
        const float r = std::max(i_Shape.size.x, k_Min);
        const float length = std::max(2.0f * i_Shape.size.y, 0.0f);
        if (i_Shape.axis == 0)
            static_cast<btCapsuleShapeX&>(io_Shape) = btCapsuleShapeX(r, length);
        else if (i_Shape.axis == 2)
            static_cast<btCapsuleShapeZ&>(io_Shape) = btCapsuleShapeZ(r, length);
        else
            static_cast<btCapsuleShape&>(io_Shape) = btCapsuleShape(r, length);
        return;
    }
    }
}

/// Rejects pairs of one rigid body's own objects (its compound and its triggers) before the
/// narrow phase, on top of Bullet's usual group and mask test.
struct SameBodyFilter final : btOverlapFilterCallback
{
    bool needBroadphaseCollision(btBroadphaseProxy* i_A, btBroadphaseProxy* i_B) const override
    {
        if ((i_A->m_collisionFilterGroup & i_B->m_collisionFilterMask) == 0) return false;
        if ((i_B->m_collisionFilterGroup & i_A->m_collisionFilterMask) == 0) return false;
        const auto* a = static_cast<const btCollisionObject*>(i_A->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(i_B->m_clientObject);
        const int group = a->getUserIndex2();
        return group == 0 || group != b->getUserIndex2();
    }
};

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback
{
    RayCallback(const btVector3& i_From, const btVector3& i_To, bool i_HitTriggers)
        : ClosestRayResultCallback(i_From, i_To), hitTriggers(i_HitTriggers)
    {
    }
    bool needsCollision(btBroadphaseProxy* i_Proxy) const override
    {
        if (!ClosestRayResultCallback::needsCollision(i_Proxy)) return false;
        const auto* o = static_cast<const btCollisionObject*>(i_Proxy->m_clientObject);
        return hitTriggers || (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) == 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& i_Result, bool i_NormalInWorldSpace) override
    {
        child = i_Result.m_localShapeInfo ? std::max(i_Result.m_localShapeInfo->m_triangleIndex, 0) : 0;
        return ClosestRayResultCallback::addSingleResult(i_Result, i_NormalInWorldSpace);
    }
    bool hitTriggers;
    int child = 0;
};

class BulletBackend final : public PhysicsBackend
{
  public:
    explicit BulletBackend(int i_SolverIterations)
        : m_Configuration(PoolSizes()), m_Dispatcher(&m_Configuration), m_World(&m_Dispatcher, &m_Broadphase, &m_Solver, &m_Configuration)
    {
        m_World.setGravity(btVector3(0, 0, 0));
        m_World.getSolverInfo().m_numIterations = std::max(1, i_SolverIterations);
        // Objects that did not move keep their bounds; the layer refreshes the ones it moves.
        m_World.setForceUpdateAllAabbs(false);
        m_World.getPairCache()->setOverlapFilterCallback(&m_Filter);
    }

    ~BulletBackend() override
    {
        for (auto& joint : m_Joints)
            if (joint) m_World.removeConstraint(joint.get());
        for (auto& slot : m_Slots)
            if (slot.object) RemoveFromWorld(slot);
    }

    // -- objects ------------------------------------------------------------------------------------
    PhysicsHandle CreateObject(const ObjectDesc& i_Desc, const glm::vec3& i_Position,
                               const glm::quat& i_Rotation, const ShapeDesc* i_Shapes,
                               std::size_t i_ShapeCount) override
    {
        if (const PhysicsHandle parked = Unpark(i_Desc, i_Position, i_Rotation, i_Shapes, i_ShapeCount);
            parked != k_NoPhysicsHandle)
            return parked;
        PhysicsHandle handle;
        if (!m_FreeSlots.empty())
        {
            handle = m_FreeSlots.back();
            m_FreeSlots.pop_back();
        }
        else
        {
            handle = static_cast<PhysicsHandle>(m_Slots.size());
            m_Slots.emplace_back();
        }
        Slot& slot = m_Slots[handle];
        slot.desc = i_Desc;
        BuildShapes(slot, i_Shapes, i_ShapeCount);
        BuildObject(slot, btTransform(ToBt(i_Rotation), ToBt(i_Position)));
        return handle;
    }

    void DestroyObject(PhysicsHandle i_Object) override
    {
        Slot& slot = m_Slots[i_Object];
        if (Park(slot))
        {
            m_Parked.push_back(i_Object);
            return;
        }
        RemoveFromWorld(slot);
        slot = Slot{};
        m_FreeSlots.push_back(i_Object);
    }

    void SetShapes(PhysicsHandle i_Object, const ShapeDesc* i_Shapes, std::size_t i_ShapeCount) override
    {
        Slot& slot = m_Slots[i_Object];
        if (CanReshape(slot, i_Shapes, i_ShapeCount))
        {
            ReshapeInPlace(*slot.shape, i_Shapes[0]);
            slot.shapeDescs[0] = i_Shapes[0];
            ForgetContacts(slot);
            ApplyProperties(slot); // the inertia follows the shape
            m_World.updateSingleAabb(slot.object.get());
            return;
        }
        RemoveFromWorld(slot);
        BuildShapes(slot, i_Shapes, i_ShapeCount);
        slot.object->setCollisionShape(slot.shape);
        ApplyProperties(slot);
        AddToWorld(slot);
    }

    void SetProperties(PhysicsHandle i_Object, const ObjectDesc& i_Desc) override
    {
        Slot& slot = m_Slots[i_Object];
        const bool wasTrigger = slot.desc.kind == ObjectKind::Trigger;
        const bool isTrigger = i_Desc.kind == ObjectKind::Trigger;
        slot.desc = i_Desc;
        if (wasTrigger != isTrigger)
        {
            // A trigger is a bare collision object, the rest are rigid bodies: rebuild the object.
            const btTransform pose = slot.object->getWorldTransform();
            RemoveFromWorld(slot);
            slot.object.reset();
            slot.body = nullptr;
            BuildObject(slot, pose);
            return;
        }
        RemoveFromWorld(slot);
        ApplyProperties(slot);
        AddToWorld(slot);
    }

    glm::vec3 LocalInertia(PhysicsHandle i_Object) const override { return m_Slots[i_Object].inertia; }

    void SetPose(PhysicsHandle i_Object, const glm::vec3& i_Position, const glm::quat& i_Rotation,
                 bool i_Teleport) override
    {
        Slot& slot = m_Slots[i_Object];
        const btTransform pose(ToBt(i_Rotation), ToBt(i_Position));
        slot.object->setWorldTransform(pose);
        switch (slot.desc.kind)
        {
        case ObjectKind::Dynamic:
            slot.object->setInterpolationWorldTransform(pose);
            slot.object->activate(true);
            break;
        case ObjectKind::Kinematic:
            // Without a teleport the previous pose stays as the interpolation pose, from which
            // Bullet derives the kinematic velocity at the next step.
            if (i_Teleport) slot.object->setInterpolationWorldTransform(pose);
            break;
        case ObjectKind::Static:
        case ObjectKind::Trigger:
            slot.object->setInterpolationWorldTransform(pose);
            m_World.updateSingleAabb(slot.object.get());
            break;
        }
    }

    void GetPose(PhysicsHandle i_Object, glm::vec3& o_Position, glm::quat& o_Rotation) const override
    {
        const btTransform& pose = m_Slots[i_Object].object->getWorldTransform();
        o_Position = ToGlm(pose.getOrigin());
        o_Rotation = ToGlm(pose.getRotation());
    }

    void SetVelocity(PhysicsHandle i_Object, const glm::vec3& i_Linear, const glm::vec3& i_Angular) override
    {
        if (btRigidBody* body = m_Slots[i_Object].body)
        {
            body->setLinearVelocity(ToBt(i_Linear));
            body->setAngularVelocity(ToBt(i_Angular));
        }
    }

    void GetVelocity(PhysicsHandle i_Object, glm::vec3& o_Linear, glm::vec3& o_Angular) const override
    {
        if (const btRigidBody* body = m_Slots[i_Object].body)
        {
            o_Linear = ToGlm(body->getLinearVelocity());
            o_Angular = ToGlm(body->getAngularVelocity());
        }
        else
        {
            o_Linear = glm::vec3(0.0f);
            o_Angular = glm::vec3(0.0f);
        }
    }

    bool IsSleeping(PhysicsHandle i_Object) const override
    {
        return m_Slots[i_Object].object->getActivationState() == ISLAND_SLEEPING;
    }

    void WakeUp(PhysicsHandle i_Object) override { m_Slots[i_Object].object->activate(true); }

    // -- joints -------------------------------------------------------------------------------------
    PhysicsHandle CreateJoint(const JointDesc& i_Desc) override
    {
        btRigidBody& a = *m_Slots[i_Desc.bodyA].body;
        btRigidBody& b = i_Desc.bodyB == k_NoPhysicsHandle ? btTypedConstraint::getFixedBody()
                                                           : *m_Slots[i_Desc.bodyB].body;
        const btTransform frameA(ToBt(i_Desc.basisA), ToBt(i_Desc.pivotA));
        const btTransform frameB(ToBt(i_Desc.basisB), ToBt(i_Desc.pivotB));
        auto joint = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB, RO_XYZ);

        joint->setLinearLowerLimit(btVector3(0, 0, 0));
        joint->setLinearUpperLimit(btVector3(0, 0, 0));
        // The socket is corrected firmly so that a chain holds together under gameplay impulses;
        // the softness of the body lives in the angular springs.
        for (int axis = 0; axis < 3; ++axis)
            joint->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);

        const float pi = glm::pi<float>();
        const float middleMax = 0.5f * pi - 0.05f;
        const bool twistFree =
            i_Desc.twistLow > i_Desc.twistHigh || i_Desc.twistHigh - i_Desc.twistLow >= 2.0f * pi;
        const float s1 = std::min(std::abs(i_Desc.swing1), middleMax);
        const bool swing2Free = std::abs(i_Desc.swing2) >= pi;
        const float s2 = std::abs(i_Desc.swing2);
        joint->setLimit(3, twistFree ? 1.0f : i_Desc.twistLow, twistFree ? -1.0f : i_Desc.twistHigh);
        joint->setLimit(4, -s1, s1);
        joint->setLimit(5, swing2Free ? 1.0f : -s2, swing2Free ? -1.0f : s2);
        if (i_Desc.spring > 0.0f || i_Desc.damper > 0.0f)
        {
            for (int axis = 3; axis < 6; ++axis)
            {
                joint->enableSpring(axis, true);
                joint->setStiffness(axis, i_Desc.spring);
                joint->setDamping(axis, i_Desc.damper);
                joint->setEquilibriumPoint(axis, 0.0f);
            }
        }
        m_World.addConstraint(joint.get(), !i_Desc.collide);
        a.activate(true);

        PhysicsHandle handle;
        if (!m_FreeJoints.empty())
        {
            handle = m_FreeJoints.back();
            m_FreeJoints.pop_back();
            m_Joints[handle] = std::move(joint);
        }
        else
        {
            handle = static_cast<PhysicsHandle>(m_Joints.size());
            m_Joints.push_back(std::move(joint));
        }
        return handle;
    }

    void SetJointPivots(PhysicsHandle i_Joint, const glm::vec3& i_PivotA, const glm::vec3& i_PivotB) override
    {
        btGeneric6DofSpring2Constraint& joint = *m_Joints[i_Joint];
        btTransform frameA = joint.getFrameOffsetA();
        btTransform frameB = joint.getFrameOffsetB();
        frameA.setOrigin(ToBt(i_PivotA));
        frameB.setOrigin(ToBt(i_PivotB));
        joint.setFrames(frameA, frameB);
    }

    void DestroyJoint(PhysicsHandle i_Joint) override
    {
        m_World.removeConstraint(m_Joints[i_Joint].get());
        m_Joints[i_Joint].reset();
        m_FreeJoints.push_back(i_Joint);
    }

    // -- stepping and queries -----------------------------------------------------------------------
    void Step(float i_Dt) override
    {
        // No sub-steps: a maximum of zero makes Bullet take exactly one step of the given length.
        m_World.stepSimulation(i_Dt, 0, i_Dt);
    }

    void CollectContacts(std::vector<RawContact>& o_Contacts) const override
    {
        const int manifolds = m_Dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i)
        {
            const btPersistentManifold* m = m_Dispatcher.getManifoldByIndexInternal(i);
            const int points = m->getNumContacts();
            if (points == 0) continue;
            void* userA = m->getBody0()->getUserPointer();
            void* userB = m->getBody1()->getUserPointer();
            for (int j = 0; j < points; ++j)
            {
                const btManifoldPoint& p = m->getContactPoint(j);
                // A point counts when the shapes overlap, or when the solver pushed on it: Bullet
                // keeps points slightly apart as speculative contacts.
                if (p.getDistance() > 0.0f && p.m_appliedImpulse <= 0.0f) continue;
                RawContact& c = o_Contacts.emplace_back();
                c.userA = userA;
                c.userB = userB;
                c.childA = std::max(p.m_index0, 0);
                c.childB = std::max(p.m_index1, 0);
                c.pointA = ToGlm(p.getPositionWorldOnA());
                c.pointB = ToGlm(p.getPositionWorldOnB());
                c.normal = ToGlm(p.m_normalWorldOnB);
                c.separation = p.getDistance();
                c.impulseOnA = ToGlm(p.m_normalWorldOnB * p.m_appliedImpulse +
                                     p.m_lateralFrictionDir1 * p.m_appliedImpulseLateral1 +
                                     p.m_lateralFrictionDir2 * p.m_appliedImpulseLateral2);
            }
        }
    }

    bool Raycast(const glm::vec3& i_From, const glm::vec3& i_To, bool i_HitTriggers,
                 RayHitDesc& o_Hit) const override
    {
        RayCallback callback(ToBt(i_From), ToBt(i_To), i_HitTriggers);
        m_World.rayTest(ToBt(i_From), ToBt(i_To), callback);
        if (!callback.hasHit()) return false;
        o_Hit.user = callback.m_collisionObject->getUserPointer();
        o_Hit.child = callback.child;
        o_Hit.point = ToGlm(callback.m_hitPointWorld);
        o_Hit.normal = ToGlm(callback.m_hitNormalWorld);
        o_Hit.fraction = callback.m_closestHitFraction;
        return true;
    }

  private:
    /// Bullet keeps contact manifolds and collision algorithms in fixed pools and falls back to
    /// malloc once a pool is full. Its default of 4 096 runs out in a crowd: 128 characters touch
    /// through about 6 100 manifolds, more once the dead have fallen apart into energy, and 256
    /// through over 12 000. These sizes keep such fights free of allocations; a manifold is 880
    /// bytes, so the pools cost about 17 MB up front.
    static btDefaultCollisionConstructionInfo PoolSizes()
    {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 16384;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 16384;
        return info;
    }

    struct Slot
    {
        ObjectDesc desc;
        std::unique_ptr<btCollisionObject> object; // a btRigidBody unless a trigger
        btRigidBody* body = nullptr;
        std::vector<std::unique_ptr<btCollisionShape>> children;
        std::unique_ptr<btCompoundShape> compound;
        std::vector<ShapeDesc> shapeDescs; // kept to recompute the inertia when the mass changes
        btCollisionShape* shape = nullptr; // what the object uses
        glm::vec3 inertia{1.0f};
        bool inWorld = false;
        bool parked = false; // a destroyed trigger kept for reuse (see Park)
    };

    /// True when the object is one centred shape of the kind and axis of `i_Shapes[0]`.
    static bool CanReshape(const Slot& i_Slot, const ShapeDesc* i_Shapes, std::size_t i_Count)
    {
        return i_Count == 1 && IsIdentity(i_Shapes[0]) && !i_Slot.compound && i_Slot.children.size() == 1 &&
               i_Slot.shapeDescs.size() == 1 && i_Slot.shapeDescs[0].kind == i_Shapes[0].kind &&
               (i_Shapes[0].kind != ShapeKind::Capsule || i_Slot.shapeDescs[0].axis == i_Shapes[0].axis);
    }

    /// True when a parked object can take over for `i_Shapes`: no shape (a body whose colliders
    /// are all triggers) or one centred shape of the same kind and axis.
    static bool CanTakeOver(const Slot& i_Slot, const ShapeDesc* i_Shapes, std::size_t i_Count)
    {
        if (i_Count == 0) return i_Slot.shapeDescs.empty() && !i_Slot.compound;
        return CanReshape(i_Slot, i_Shapes, i_Count);
    }

    /// Drops the object's pairs and their contact points (their memory goes back to Bullet's pools).
    void ForgetContacts(Slot& io_Slot)
    {
        if (btBroadphaseProxy* proxy = io_Slot.object->getBroadphaseHandle())
            m_World.getPairCache()->cleanProxyFromPairs(proxy, &m_Dispatcher);
    }

    // Objects of one shape are switched on and off all through a fight (kick areas, energy items
    // and their bodies). Leaving and re-entering Bullet's world costs allocations each time
    // (broadphase proxy, tree nodes, the object and its shape), so a destroyed object of one centred
    // shape is parked instead: it stays in the world with no filter bits and no velocity, so it
    // pairs with nothing, is hit by no ray and is not simulated, and the next object of the same
    // kind created with a shape of its kind takes it over.

    /// Broadphase group and mask of each kind, as Bullet's world gives them on adding.
    static void FilterOf(ObjectKind i_Kind, int& o_Group, int& o_Mask)
    {
        using Filter = btBroadphaseProxy::CollisionFilterGroups;
        switch (i_Kind)
        {
        case ObjectKind::Dynamic:
            o_Group = Filter::DefaultFilter;
            o_Mask = Filter::AllFilter;
            return;
        case ObjectKind::Kinematic:
            o_Group = Filter::KinematicFilter;
            o_Mask = Filter::AllFilter ^ Filter::StaticFilter ^ Filter::KinematicFilter;
            return;
        case ObjectKind::Static:
            o_Group = Filter::StaticFilter;
            o_Mask = Filter::AllFilter ^ Filter::StaticFilter ^ Filter::KinematicFilter;
            return;
        case ObjectKind::Trigger:
            o_Group = Filter::SensorTrigger;
            o_Mask = Filter::AllFilter;
            return;
        }
    }

    bool Park(Slot& io_Slot)
    {
        if (!io_Slot.inWorld || !CanTakeOver(io_Slot, io_Slot.shapeDescs.data(), io_Slot.shapeDescs.size()))
            return false;
        btCollisionObject& o = *io_Slot.object;
        btBroadphaseProxy* proxy = o.getBroadphaseHandle();
        if (!proxy) return false;
        ForgetContacts(io_Slot);
        proxy->m_collisionFilterGroup = 0;
        proxy->m_collisionFilterMask = 0;
        o.setUserPointer(nullptr);
        o.forceActivationState(DISABLE_SIMULATION);
        if (btRigidBody* body = io_Slot.body)
        {
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
            body->clearForces();
        }
        io_Slot.parked = true;
        return true;
    }

    PhysicsHandle Unpark(const ObjectDesc& i_Desc, const glm::vec3& i_Position, const glm::quat& i_Rotation,
                         const ShapeDesc* i_Shapes, std::size_t i_Count)
    {
        for (std::size_t i = m_Parked.size(); i-- > 0;)
        {
            const PhysicsHandle handle = m_Parked[i];
            Slot& slot = m_Slots[handle];
            // Same kind only: Bullet files static, moving and trigger objects apart on adding.
            if (slot.desc.kind != i_Desc.kind || !CanTakeOver(slot, i_Shapes, i_Count)) continue;
            m_Parked[i] = m_Parked.back();
            m_Parked.pop_back();
            slot.parked = false;
            slot.desc = i_Desc;
            if (i_Count == 1 && !(slot.shapeDescs[0].size == i_Shapes[0].size))
            {
                ReshapeInPlace(*slot.shape, i_Shapes[0]);
                slot.shapeDescs[0] = i_Shapes[0];
            }
            btCollisionObject& o = *slot.object;
            const btTransform pose(ToBt(i_Rotation), ToBt(i_Position));
            o.setWorldTransform(pose);
            o.setInterpolationWorldTransform(pose);
            ApplyProperties(slot);
            btBroadphaseProxy* proxy = o.getBroadphaseHandle();
            FilterOf(i_Desc.kind, proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask);
            // Re-inserted in the tree even where it was parked, so that its overlaps are found:
            // an ordinary update skips bounds that stay inside the tree's padded ones.
            m_World.updateSingleAabb(&o);
            m_Broadphase.setAabbForceUpdate(proxy, proxy->m_aabbMin, proxy->m_aabbMax, &m_Dispatcher);
            return handle;
        }
        return k_NoPhysicsHandle;
    }

    void BuildShapes(Slot& io_Slot, const ShapeDesc* i_Shapes, std::size_t i_Count)
    {
        io_Slot.children.clear();
        io_Slot.compound.reset();
        io_Slot.shapeDescs.assign(i_Shapes, i_Shapes + i_Count);
        if (i_Count == 0)
        {
            io_Slot.children.push_back(std::make_unique<btEmptyShape>());
            io_Slot.shape = io_Slot.children.back().get();
            return;
        }
        for (std::size_t i = 0; i < i_Count; ++i)
            io_Slot.children.push_back(MakeShape(i_Shapes[i]));
        if (i_Count == 1 && IsIdentity(i_Shapes[0]))
        {
            io_Slot.shape = io_Slot.children[0].get();
            return;
        }
        io_Slot.compound = std::make_unique<btCompoundShape>(i_Count > 8);
        for (std::size_t i = 0; i < i_Count; ++i)
            io_Slot.compound->addChildShape(
                btTransform(ToBt(i_Shapes[i].rotation), ToBt(i_Shapes[i].position)),
                io_Slot.children[i].get());
        io_Slot.shape = io_Slot.compound.get();
    }

    void BuildObject(Slot& io_Slot, const btTransform& i_Pose)
    {
        if (io_Slot.desc.kind == ObjectKind::Trigger)
        {
            io_Slot.object = std::make_unique<btCollisionObject>();
            io_Slot.object->setCollisionShape(io_Slot.shape);
            io_Slot.body = nullptr;
        }
        else
        {
            btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, io_Slot.shape);
            auto body = std::make_unique<btRigidBody>(info);
            io_Slot.body = body.get();
            io_Slot.object = std::move(body);
        }
        io_Slot.object->setWorldTransform(i_Pose);
        io_Slot.object->setInterpolationWorldTransform(i_Pose);
        ApplyProperties(io_Slot);
        AddToWorld(io_Slot);
    }

    void ApplyProperties(Slot& io_Slot)
    {
        const ObjectDesc& d = io_Slot.desc;
        btCollisionObject& o = *io_Slot.object;
        o.setUserPointer(d.user);
        o.setUserIndex2(static_cast<int>(d.filterGroup));
        o.setFriction(d.friction);
        o.setRestitution(d.restitution);
        int flags = o.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        switch (d.kind)
        {
        case ObjectKind::Static:
            flags |= btCollisionObject::CF_STATIC_OBJECT;
            break;
        case ObjectKind::Kinematic:
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            break;
        case ObjectKind::Trigger:
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            break;
        case ObjectKind::Dynamic:
            break;
        }
        o.setCollisionFlags(flags);

        if (btRigidBody* body = io_Slot.body)
        {
            if (d.kind == ObjectKind::Dynamic)
            {
                const float mass = std::max(d.mass, 1e-6f);
                io_Slot.inertia =
                    ComputeLocalInertia(mass, io_Slot.shapeDescs.data(), io_Slot.shapeDescs.size());
                body->setMassProps(mass, ToBt(io_Slot.inertia));
            }
            else
                body->setMassProps(0.0f, btVector3(0, 0, 0));
            body->updateInertiaTensor();
            body->setLinearFactor(ToBt(d.linearFactor));
            body->setAngularFactor(ToBt(d.angularFactor));
            body->setDamping(0.0f, 0.0f);
            if (d.kind != ObjectKind::Dynamic)
            {
                body->setLinearVelocity(btVector3(0, 0, 0));
                body->setAngularVelocity(btVector3(0, 0, 0));
            }
        }
        const bool neverSleeps = d.kind == ObjectKind::Kinematic || d.kind == ObjectKind::Trigger ||
                                 (d.kind == ObjectKind::Dynamic && !d.sleepEnabled);
        if (neverSleeps)
            o.forceActivationState(DISABLE_DEACTIVATION);
        else
        {
            o.forceActivationState(ACTIVE_TAG);
            o.setDeactivationTime(0.0f);
        }
    }

    void AddToWorld(Slot& io_Slot)
    {
        if (io_Slot.inWorld) return;
        btCollisionObject* o = io_Slot.object.get();
        using Filter = btBroadphaseProxy::CollisionFilterGroups;
        switch (io_Slot.desc.kind)
        {
        case ObjectKind::Dynamic:
            m_World.addRigidBody(io_Slot.body, Filter::DefaultFilter, Filter::AllFilter);
            break;
        case ObjectKind::Kinematic:
            m_World.addRigidBody(io_Slot.body, Filter::KinematicFilter,
                                 Filter::AllFilter ^ Filter::StaticFilter ^ Filter::KinematicFilter);
            break;
        case ObjectKind::Static:
            m_World.addRigidBody(io_Slot.body, Filter::StaticFilter,
                                 Filter::AllFilter ^ Filter::StaticFilter ^ Filter::KinematicFilter);
            break;
        case ObjectKind::Trigger:
            m_World.addCollisionObject(o, Filter::SensorTrigger, Filter::AllFilter);
            break;
        }
        if (io_Slot.body) io_Slot.body->setGravity(btVector3(0, 0, 0));
        m_World.updateSingleAabb(o);
        io_Slot.inWorld = true;
    }

    void RemoveFromWorld(Slot& io_Slot)
    {
        if (!io_Slot.inWorld) return;
        if (io_Slot.body)
            m_World.removeRigidBody(io_Slot.body);
        else
            m_World.removeCollisionObject(io_Slot.object.get());
        io_Slot.inWorld = false;
    }

    btDefaultCollisionConfiguration m_Configuration;
    btCollisionDispatcher m_Dispatcher;
    btDbvtBroadphase m_Broadphase;
    btSequentialImpulseConstraintSolver m_Solver;
    btDiscreteDynamicsWorld m_World;
    SameBodyFilter m_Filter;
    std::vector<Slot> m_Slots;
    std::vector<PhysicsHandle> m_FreeSlots;
    std::vector<PhysicsHandle> m_Parked; // parked triggers, last parked first reused
    std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> m_Joints;
    std::vector<PhysicsHandle> m_FreeJoints;
};

} // namespace

std::unique_ptr<PhysicsBackend> CreateBulletBackend(int i_SolverIterations)
{
    return std::make_unique<BulletBackend>(i_SolverIterations);
}

} // namespace engine::detail
