/*
 * Keeps a joint's connected body and two anchors, and passes changes to the physics world it was
 * added to on enabling. Anchor edits take the lighter-named path JointAnchorsChanged(), while
 * other settings go through SettingsChanged() to JointRebuild(). In automatic mode the connected
 * anchor is derived from the current transforms until the joint is bound, then the stored value
 * counts.
 */
#include "engine/physics/Joint.h"

#include "engine/assets/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine
{

Joint::~Joint() = default;

void Joint::OnEnable()
{
    if (PhysicsWorld* world = PhysicsWorld::ForScene(GetGameObject().GetScene())) world->Add(*this);
}

void Joint::OnDisable()
{
    if (m_World) m_World->Remove(*this);
}

void Joint::Reflect(Reflector& io_Reflector)
{
    io_Reflector.Field("ConnectedBody", m_ConnectedBody);
    io_Reflector.Field("Anchor", m_Anchor);
    // An unbound automatic joint may hold an outdated stored anchor, so the effective one is
    // fetched before it is written out.
    if (io_Reflector.IsWriting()) m_ConnectedAnchor = ConnectedAnchor();
    io_Reflector.Field("ConnectedAnchor", m_ConnectedAnchor);
    io_Reflector.Field("AutoConfigureConnectedAnchor", m_AutoConfigureConnectedAnchor);
    io_Reflector.Field("EnableCollision", m_EnableCollision);
    ReflectJoint(io_Reflector);
    // Comes last, so that the rebuild sees the base fields and those of ReflectJoint() together.
    if (io_Reflector.IsReading()) SettingsChanged();
}

void Joint::SetConnectedBody(Rigidbody* i_Body)
{
    // Passing null over a reference to a destroyed body is still a change: it replaces the dead
    // reference with an empty one and rebuilds.
    if (m_ConnectedBody.Get() == i_Body && (i_Body || !m_ConnectedBody.IsDestroyed())) return;
    m_ConnectedBody = Ref<Rigidbody>(i_Body);
    SettingsChanged();
}

void Joint::SetAnchor(const glm::vec3& i_LocalPoint)
{
    if (m_Anchor == i_LocalPoint) return;
    m_Anchor = i_LocalPoint;
    if (m_World) m_World->JointAnchorsChanged(*this);
}

glm::vec3 Joint::ConnectedAnchor() const
{
    // Recomputed on each call, so it follows both objects as they move before binding.
    if (m_AutoConfigureConnectedAnchor && !IsBound()) return DerivedConnectedAnchor();
    return m_ConnectedAnchor;
}

void Joint::SetConnectedAnchor(const glm::vec3& i_Point)
{
    if (m_ConnectedAnchor == i_Point) return;
    m_ConnectedAnchor = i_Point;
    if (m_World) m_World->JointAnchorsChanged(*this);
}

void Joint::SetAutoConfigureConnectedAnchor(bool i_Auto)
{
    if (m_AutoConfigureConnectedAnchor == i_Auto) return;
    // Turning it off keeps the derived value, so the joint does not jump.
    if (!i_Auto) m_ConnectedAnchor = ConnectedAnchor();
    // Set only after the line above, since ConnectedAnchor() reads this flag to decide whether to
    // derive.
    m_AutoConfigureConnectedAnchor = i_Auto;
    if (m_World) m_World->JointAnchorsChanged(*this);
}

void Joint::SetEnableCollision(bool i_Enable)
{
    if (m_EnableCollision == i_Enable) return;
    m_EnableCollision = i_Enable;
    SettingsChanged();
}

void Joint::SettingsChanged()
{
    if (m_World) m_World->JointRebuild(*this);
}

Rigidbody* Joint::Body() const
{
    return GetComponent<Rigidbody>();
}

glm::vec3 Joint::WorldAnchor() const
{
    return GetTransform().TransformPoint(m_Anchor);
}

glm::vec3 Joint::WorldConnectedAnchor() const
{
    // This point is local to the connected body, or already in world space when there is none.
    const glm::vec3 local = ConnectedAnchor();
    if (Rigidbody* other = m_ConnectedBody.Get()) return other->GetTransform().TransformPoint(local);
    return local;
}

// Finds the connected-side point that coincides with WorldAnchor() now. With unrotated, unscaled
// objects, an own position of (0, 2, 0) and anchor (0, -1, 0) meet at (0, 1, 0); a connected body
// at (3, 0, 0) then gets (-3, 1, 0).
glm::vec3 Joint::DerivedConnectedAnchor() const
{
    const glm::vec3 world = WorldAnchor();
    if (Rigidbody* other = m_ConnectedBody.Get()) return other->GetTransform().InverseTransformPoint(world);
    return world;
}

bool Joint::IsBound() const
{
    return m_World && m_World->IsBound(*this);
}

} // namespace engine
