/*
 * Links a collider component to its scene's physics world and reports every later change there.
 * Enabling adds it to the world and disabling removes it; in between, setters and template loading
 * tell the world either that the trigger kind changed or that the shape did. Without a world,
 * changes are only stored. Finding the owning rigidbody is a cached walk up the parents.
 */
#include "engine/physics/Collider.h"

#include "engine/assets/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace engine
{

Collider::~Collider() = default;

void Collider::OnEnable()
{
    if (PhysicsWorld* world = PhysicsWorld::ForScene(GetGameObject().GetScene())) world->Add(*this);
}

void Collider::OnDisable()
{
    if (m_World) m_World->Remove(*this);
}

void Collider::Reflect(Reflector& io_Reflector)
{
    // Taken before Field() overwrites the member, as it is the only way to notice a kind change
    // below.
    const bool wasTrigger = m_IsTrigger;
    io_Reflector.Field("IsTrigger", m_IsTrigger);
    io_Reflector.Field("Center", m_Center);
    io_Reflector.Field("Friction", m_Friction);
    io_Reflector.Field("Bounciness", m_Bounciness);
    ReflectShape(io_Reflector);
    if (io_Reflector.IsReading())
    {
        m_Friction = std::max(m_Friction, 0.0f);
        m_Bounciness = std::clamp(m_Bounciness, 0.0f, 1.0f);
        if (m_World && wasTrigger != m_IsTrigger) m_World->ColliderKindChanged(*this);
        // Called on every load, changed or not; it also covers the fields read by ReflectShape(),
        // so derived classes need not notify.
        ShapeChanged();
    }
}

void Collider::SetIsTrigger(bool i_Trigger)
{
    if (m_IsTrigger == i_Trigger) return;
    m_IsTrigger = i_Trigger;
    if (m_World) m_World->ColliderKindChanged(*this);
}

void Collider::SetCenter(const glm::vec3& i_Center)
{
    if (m_Center == i_Center) return;
    m_Center = i_Center;
    ShapeChanged();
}

void Collider::SetFriction(float i_Friction)
{
    m_Friction = std::max(i_Friction, 0.0f);
    // Material values share the shape notification; there is no separate one for them.
    ShapeChanged();
}

void Collider::SetBounciness(float i_Bounciness)
{
    m_Bounciness = std::clamp(i_Bounciness, 0.0f, 1.0f);
    ShapeChanged();
}

void Collider::ShapeChanged()
{
    if (m_World) m_World->ColliderShapeChanged(*this);
}

Rigidbody* Collider::AttachedRigidbody() const
{
    // Both counts only grow, so their sum changes whenever either does.
    const std::uint64_t version = GameObject::HierarchyVersion() + Rigidbody::EnabledVersion();
    // A null result is cached too, so static colliders also skip the walk.
    if (version == m_AttachedVersion) return m_AttachedBody;
    // Must be cleared first: the loop stops as soon as this is set, so a stale pointer would end
    // it at once.
    m_AttachedBody = nullptr;
    // Starts at the own object and passes over disabled bodies, so a collider beside a disabled
    // rigidbody attaches to an enabled one further up.
    for (GameObject* o = &GetGameObject(); o && !m_AttachedBody; o = o->Parent())
        if (Rigidbody* body = o->GetComponent<Rigidbody>(); body && body->IsActiveAndEnabled()) m_AttachedBody = body;
    m_AttachedVersion = version;
    return m_AttachedBody;
}

const std::string& Collider::Tag() const
{
    return GetGameObject().Tag();
}

bool Collider::CompareTag(std::string_view i_Tag) const
{
    return GetGameObject().CompareTag(i_Tag);
}

} // namespace engine
