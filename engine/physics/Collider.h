#pragma once
// Collider: a shape on an object, for contacts or, as a trigger, for overlap notifications.
//
// A collider belongs to the nearest enabled Rigidbody on its object or an ancestor; without one it
// is static (it still follows its Transform when code moves it). Solid colliders of one rigidbody
// form its compound; a trigger stays a separate volume that follows its object. The collider's tag
// is its object's tag (GameObject::Tag()). Sizes are in the object's local units and scale with the
// object's world scale; the shape is re-made when that scale changes.
//
// Enabling creates the collider's part of the simulation (at the next step), disabling removes it
// and ends its pairs without exit notifications; the authored settings stay on the component.
// The owning rigidbody is found again whenever a rigidbody or collider of the world is enabled or
// disabled; a collider moved under another rigidbody by re-parenting alone keeps its old owner until
// then. A compound keeps the poses its child colliders had relative to the body when it was built.

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace engine
{

class PhysicsWorld;
class Rigidbody;
namespace detail
{
struct ShapeDesc;
struct PhysicsColliderRecord;
} // namespace detail

class Collider : public Component
{
  public:
    ~Collider() override;

    /// A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and never pushes.
    bool IsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool i_Trigger);
    /// Centre of the shape in the object's local space.
    glm::vec3 Center() const { return m_Center; }
    void SetCenter(const glm::vec3& i_Center);
    /// Friction coefficient (default 0.5); a pair uses the product of its two values.
    float Friction() const { return m_Friction; }
    void SetFriction(float i_Friction);
    /// Restitution from 0 (no bounce, default) to 1; a pair uses the product of its two values. A
    /// compound takes its material from its first collider.
    float Bounciness() const { return m_Bounciness; }
    void SetBounciness(float i_Bounciness);

    /// The rigidbody this collider moves with (the nearest enabled one on its object or an
    /// ancestor), or nullptr when static. Cached until a rigidbody is enabled or disabled or an
    /// object changes parent anywhere: contact delivery asks for every contact.
    Rigidbody* AttachedRigidbody() const;
    /// The object's tag.
    const std::string& Tag() const;
    bool CompareTag(std::string_view i_Tag) const;

    /// Template fields: "IsTrigger", "Center", "Friction", "Bounciness", then the shape's own.
    void Reflect(Reflector& io_Reflector) override;

    /// Fills the shape scaled by the object's world scale `i_Scale`, centred at the origin (the
    /// caller places it at the scaled centre).
    virtual void DescribeShape(detail::ShapeDesc& o_Shape, const glm::vec3& i_Scale) const = 0;

  protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;
    /// Derived classes call this after changing a size.
    void ShapeChanged();
    /// The shape's own template fields.
    virtual void ReflectShape(Reflector&) {}

  private:
    friend class PhysicsWorld;
    bool m_IsTrigger = false;
    glm::vec3 m_Center{0.0f};
    float m_Friction = 0.5f;
    float m_Bounciness = 0.0f;
    PhysicsWorld* m_World = nullptr;
    detail::PhysicsColliderRecord* m_Record = nullptr;
    mutable Rigidbody* m_AttachedBody = nullptr;
    mutable std::uint64_t m_AttachedVersion = 0; ///< the versions' sum when m_AttachedBody was found; 0: never
};

} // namespace engine
