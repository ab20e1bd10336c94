// The physics world's lifetime and its queries: construction adopts the live components,
// destruction releases every simulation object, and rays and counts read the built state.
// The rest of PhysicsWorld is split by job (see PhysicsWorldInternal.h for the files).
//
// Sections:
//   [Lifetime]      scene-to-world lookup, construction and destruction
//   [Queries]       rays and counts

#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Scene.h"
#include "engine/physics/BulletBackend.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/NullPhysicsBackend.h"
#include "engine/physics/PhysicsWorldInternal.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine
{

using detail::ColliderOf;
using detail::k_NoPhysicsHandle;
using detail::PhysicsColliderRecord;

namespace
{

// Sets up and tears down a scene's physics world and answers rays and counts from its records. A
// static table pairs scenes with worlds: the constructor enters the new world, ForScene looks it
// up, and the destructor takes it out. Construction picks the backend, registers with the engine
// and then adopts live components; destruction releases simulation objects before the backend
// itself. A ray first builds pending changes through Sync, while the counts read the records as
// they stand.
std::vector<std::pair<const Scene*, PhysicsWorld*>>& WorldsByScene()
{
    static std::vector<std::pair<const Scene*, PhysicsWorld*>> s_Worlds;
    return s_Worlds;
}

} // namespace

// =================================================================================================
// [Lifetime]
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
    auto& worlds = WorldsByScene();
    // Keeps at most one entry per scene, so ForScene finds the newest world when a second one is
    // created for the same scene.
    std::erase_if(worlds, [&](const auto& e) { return e.first == w.scene; });
    worlds.emplace_back(w.scene, this);
    io_Engine.AddSubsystem(*this);

    // Adopt what is already live, bodies first so that colliders find their owners at once.
    std::vector<Rigidbody*> bodies;
    w.scene->FindObjectsOfType(bodies);
    for (Rigidbody* b : bodies)
        if (b->IsActiveAndEnabled()) Add(*b);
    // Disabled components are skipped here, as in the other two loops; they register when they are
    // enabled.
    std::vector<Collider*> colliders;
    w.scene->FindObjectsOfType(colliders);
    for (Collider* c : colliders)
        if (c->IsActiveAndEnabled()) Add(*c);
    // Joints come last because they refer to bodies, which by now have been added.
    std::vector<Joint*> joints;
    w.scene->FindObjectsOfType(joints);
    for (Joint* j : joints)
        if (j->IsActiveAndEnabled()) Add(*j);
}

PhysicsWorld::~PhysicsWorld()
{
    Impl& w = *m_Impl;
    // Joints go before the objects they connect, so the backend never holds a joint to a destroyed
    // body.
    for (auto& j : w.joints)
    {
        if (j->handle != k_NoPhysicsHandle) w.backend->DestroyJoint(j->handle);
        // The component outlives the world, so its pointers into it must be cleared; the same
        // holds for colliders and bodies below.
        j->joint->m_World = nullptr;
        j->joint->m_Record = nullptr;
    }
    for (auto& c : w.colliders)
    {
        // A record without a handle has no simulation object of its own to destroy.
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
    // Only after the loops above, which still call the backend to destroy their handles.
    w.backend.reset();
    // Matches by world rather than by scene, so destroying a replaced world leaves its successor's
    // entry in place.
    std::erase_if(WorldsByScene(), [&](const auto& e) { return e.second == this; });
    m_Engine->RemoveSubsystem(*this);
}

// A linear search through the table; a scene without a world gives nullptr.
PhysicsWorld* PhysicsWorld::ForScene(const Scene& i_Scene)
{
    for (const auto& [scene, world] : WorldsByScene())
        if (scene == &i_Scene) return world;
    return nullptr;
}

glm::vec3 PhysicsWorld::Gravity() const
{
    return m_Impl->settings.gravity;
}

void PhysicsWorld::SetGravity(const glm::vec3& i_Gravity)
{
    // Only stores the value; nothing is passed to the backend here.
    m_Impl->settings.gravity = i_Gravity;
}

// =================================================================================================
// [Queries]
// =================================================================================================

bool PhysicsWorld::Raycast(const glm::vec3& i_Origin, const glm::vec3& i_Direction, float i_MaxDistance,
                           RaycastHit& o_Hit, bool i_HitTriggers)
{
    const float length = glm::length(i_Direction);
    // A zero direction cannot be normalised, and a ray without reach hits nothing. These exits
    // come before Sync, so such a call builds nothing.
    if (length <= 0.0f || i_MaxDistance <= 0.0f) return false;
    Sync();
    // Dividing by the length makes the reach independent of the direction's scale: direction (0,
    // 0, 2) with a maximum of 10 ends 10 m along z.
    const glm::vec3 to = i_Origin + i_Direction / length * i_MaxDistance;
    detail::RayHitDesc hit;
    if (!m_Impl->backend->Raycast(i_Origin, to, i_HitTriggers, hit)) return false;
    // Turns the backend's user pointer and shape index back into a collider record. If that record
    // is gone or no longer alive the ray counts as a miss, with no search for a hit further on.
    PhysicsColliderRecord* c = ColliderOf(hit.user, hit.child);
    if (!c || !c->alive) return false;
    o_Hit.collider = c->collider;
    o_Hit.point = hit.point;
    o_Hit.normal = hit.normal;
    // The fraction covers the whole segment, so 0.25 of a 10 m ray is 2.5 m. o_Hit is written only
    // on success.
    o_Hit.distance = hit.fraction * i_MaxDistance;
    return true;
}

// Bodies that are registered but not built yet have no handle and are left out.
std::size_t PhysicsWorld::BodyCount() const
{
    return static_cast<std::size_t>(std::count_if(m_Impl->bodies.begin(), m_Impl->bodies.end(),
                                                  [](const auto& b)
                                                  { return b->handle != k_NoPhysicsHandle; }));
}

std::size_t PhysicsWorld::ColliderCount() const
{
    // Counts records without looking at handles, unlike the body and joint counts.
    return m_Impl->colliders.size();
}

// A joint still waiting for one of its bodies has a record but no handle: three joints with one
// waiting count as two.
std::size_t PhysicsWorld::BoundJointCount() const
{
    return static_cast<std::size_t>(std::count_if(m_Impl->joints.begin(), m_Impl->joints.end(),
                                                  [](const auto& j)
                                                  { return j->handle != k_NoPhysicsHandle; }));
}

} // namespace engine
