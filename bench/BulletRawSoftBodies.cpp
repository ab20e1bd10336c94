// Bench-only edge file: builds the benchmark's soft bodies straight in Bullet, mirroring what the
// engine's Bullet backend (engine/physics/BulletBackend.cpp) creates for the same components, so
// that the two step the same simulation. Limits: spheres only, as the shared layout uses.

#include "BulletRawSoftBodies.h"

#include <btBulletDynamicsCommon.h>

#include <glm/gtc/constants.hpp>

namespace bench
{

// Bullet holds plain pointers here while this struct owns the objects, so declaration order
// matters: the world comes after the four parts its constructor is given, and it is destroyed
// before them. Shapes precede bodies because bodies refer to them, and bodies precede joints for
// the same reason.
struct RawSoftBodyWorld::Impl
{
    Impl() : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {}

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> joints;
    // Stride for finding a part in bodies, where the ground takes index 0 and the soft bodies
    // follow one after another.
    std::size_t partsPerBody = 0;
};

namespace
{
btVector3 ToBt(const glm::vec3& v)
{
    return {v.x, v.y, v.z};
}
} // namespace

RawSoftBodyWorld::RawSoftBodyWorld(const test::SoftBodyLayout& i_Layout,
                                   const std::vector<glm::vec3>& i_Origins, const glm::vec3& i_GroundCentre,
                                   const glm::vec3& i_GroundSize, int i_SolverIterations)
    : m_Impl(std::make_unique<Impl>())
{
    Impl& w = *m_Impl;
    using Filter = btBroadphaseProxy::CollisionFilterGroups;
    w.world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    w.world.getSolverInfo().m_numIterations = i_SolverIterations;
    // Bounds are then refreshed only for active bodies, which spares the ground. Its bounds are
    // computed when it is added, so its transform has to be set before that.
    w.world.setForceUpdateAllAabbs(false);
    w.partsPerBody = i_Layout.parts.size();

    auto& groundShape = w.shapes.emplace_back(std::make_unique<btBoxShape>(ToBt(0.5f * i_GroundSize)));
    // A mass of zero makes the body static.
    auto& ground = w.bodies.emplace_back(std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, groundShape.get())));
    ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(i_GroundCentre)));
    w.world.addRigidBody(ground.get(), Filter::StaticFilter,
                         Filter::AllFilter ^ Filter::StaticFilter ^ Filter::KinematicFilter);

    const float pi = glm::pi<float>();
    for (const glm::vec3& origin : i_Origins)
    {
        // Parent indices in the layout are relative to one soft body, so this offset turns them
        // into indices of bodies. With 11 parts the second origin starts at 12, and its part 3
        // with parent 1 joins bodies 15 and 13.
        const std::size_t first = w.bodies.size();
        for (const test::SoftBodyPart& p : i_Layout.parts)
        {
            auto& shape = w.shapes.emplace_back(std::make_unique<btSphereShape>(p.radius));
            btVector3 inertia;
            shape->calculateLocalInertia(p.mass, inertia);
            auto& body = w.bodies.emplace_back(std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(p.mass, nullptr, shape.get(), inertia)));
            const btTransform pose(btQuaternion::getIdentity(), ToBt(origin + p.position));
            body->setWorldTransform(pose);
            // There is no motion state to supply a start pose, so both transforms must be moved
            // off the identity they were constructed with.
            body->setInterpolationWorldTransform(pose);
            body->setFriction(0.5f);
            body->setRestitution(0.0f);
            body->setDamping(0.0f, 0.0f);
            if (i_Layout.freezeX)
            {
                // Leaves movement in the YZ plane and rotation about X only.
                body->setLinearFactor(btVector3(0, 1, 1));
                body->setAngularFactor(btVector3(1, 0, 0));
            }
            // Resting bodies keep being simulated, so the cost of a step does not fall once they
            // settle.
            body->forceActivationState(DISABLE_DEACTIVATION);
            w.world.addRigidBody(body.get(), Filter::DefaultFilter, Filter::AllFilter);
        }
        // Part 0 is the root and has no joint. Joints wait until all parts exist, so a parent may
        // stand anywhere in the layout.
        for (std::size_t i = 1; i < i_Layout.parts.size(); ++i)
        {
            glm::vec3 anchor, connected;
            test::SoftBodyJointAnchors(i_Layout, i, anchor, connected);
            btRigidBody& child = *w.bodies[first + i];
            btRigidBody& parent = *w.bodies[first + static_cast<std::size_t>(i_Layout.parts[i].parent)];
            auto joint = std::make_unique<btGeneric6DofSpring2Constraint>(
                child, parent, btTransform(btQuaternion::getIdentity(), ToBt(anchor)),
                btTransform(btQuaternion::getIdentity(), ToBt(connected)), RO_XYZ);
            // Equal limits lock translation, holding the two anchors together.
            joint->setLinearLowerLimit(btVector3(0, 0, 0));
            joint->setLinearUpperLimit(btVector3(0, 0, 0));
            for (int axis = 0; axis < 3; ++axis)
                joint->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
            const float twist = i_Layout.twist * pi / 180.0f;
            const float swing = i_Layout.swing * pi / 180.0f;
            // Axes 3 to 5 are the rotations, in radians: a twist of 30 degrees gives about ±0.524.
            // Zero locks the axis, while a negative angle would reverse the limits, which Bullet
            // reads as free.
            joint->setLimit(3, -twist, twist);
            joint->setLimit(4, -swing, swing);
            joint->setLimit(5, -swing, swing);
            for (int axis = 3; axis < 6; ++axis)
            {
                joint->enableSpring(axis, true);
                joint->setStiffness(axis, i_Layout.spring);
                joint->setDamping(axis, i_Layout.damper);
                joint->setEquilibriumPoint(axis, 0.0f);
            }
            // True turns off collision between the two linked parts, so overlapping spheres do not
            // push against their joint.
            w.world.addConstraint(joint.get(), true);
            w.joints.push_back(std::move(joint));
        }
    }
}

RawSoftBodyWorld::~RawSoftBodyWorld()
{
    Impl& w = *m_Impl;
    // Joints go first because removing one also updates the bodies it links. Both must leave the
    // world while they are still alive, since the members of Impl are destroyed after this body
    // runs.
    for (auto& joint : w.joints)
        w.world.removeConstraint(joint.get());
    for (auto& body : w.bodies)
        w.world.removeRigidBody(body.get());
}

void RawSoftBodyWorld::Step(float i_Dt)
{
    // Zero sub-steps makes Bullet advance once by exactly the given time, with no remainder
    // carried over to the next call.
    m_Impl->world.stepSimulation(i_Dt, 0, i_Dt);
}

glm::vec3 RawSoftBodyWorld::PartPosition(std::size_t i_Body, std::size_t i_Part) const
{
    // The leading 1 skips the ground: with 11 parts, part 3 of body 2 is at 1 + 22 + 3 = 26. Both
    // indices must be in range, as a part index that is too large lands in the next soft body.
    const btVector3& p =
        m_Impl->bodies[1 + i_Body * m_Impl->partsPerBody + i_Part]->getWorldTransform().getOrigin();
    return {p.x(), p.y(), p.z()};
}

} // namespace bench
