#pragma once
// Joint: ties the Rigidbody on the joint's own object to a connected Rigidbody, or to a fixed
// point in the world when there is none.
//
// Anchors: Anchor() is a point in the own object's local space (scaled with the object, as
// Transform::TransformPoint reads it); ConnectedAnchor() is a point in the connected object's local
// space, or a world point without a connected body. The joint pulls the two points together.
// Anchors may be set at any time, every step if need be: setting a value equal to the current one
// costs a comparison, a new value moves the pivots at the next step without rebuilding the joint, and
// a change of either object's scale moves them too, so the joint keeps the authored local points.
//
// With AutoConfigureConnectedAnchor (the default) the connected anchor is derived from the anchor
// and the bodies' poses when the joint binds and whenever the anchor changes; a template that stores
// both anchors turns it off.
//
// The joint binds at the first physics step at which both bodies are enabled in the world; it is
// unbound again when either goes, and rebinds when they come back, with its authored settings.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

namespace engine
{

class PhysicsWorld;
class Rigidbody;
namespace detail
{
struct JointDesc;
struct PhysicsJointRecord;
} // namespace detail

class Joint : public Component
{
  public:
    ~Joint() override;

    /// The other body; none ties the joint to the world.
    Ref<Rigidbody> ConnectedBody() const { return m_ConnectedBody; }
    void SetConnectedBody(Rigidbody* i_Body);
    glm::vec3 Anchor() const { return m_Anchor; }
    void SetAnchor(const glm::vec3& i_LocalPoint);
    /// The connected anchor; with AutoConfigureConnectedAnchor, the derived one (from the current
    /// poses while the joint is not bound yet).
    glm::vec3 ConnectedAnchor() const;
    void SetConnectedAnchor(const glm::vec3& i_Point);
    bool AutoConfigureConnectedAnchor() const { return m_AutoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool i_Auto);
    /// Whether the two bodies still collide with each other (default false).
    bool EnableCollision() const { return m_EnableCollision; }
    void SetEnableCollision(bool i_Enable);

    /// The Rigidbody on the joint's own object, or nullptr.
    Rigidbody* Body() const;
    /// The anchor and the connected anchor in world space, from the current Transforms.
    glm::vec3 WorldAnchor() const;
    glm::vec3 WorldConnectedAnchor() const;
    /// True while the joint acts in the world.
    bool IsBound() const;

    /// Template fields: "ConnectedBody" (a path to an object with a Rigidbody), "Anchor",
    /// "ConnectedAnchor", "AutoConfigureConnectedAnchor", "EnableCollision", then the joint's own.
    void Reflect(Reflector& io_Reflector) override;

    /// Fills the joint frame in the own body (basisA), its limits, springs and collision flag.
    virtual void DescribeJoint(detail::JointDesc& o_Desc) const = 0;

  protected:
    Joint() = default;
    void OnEnable() override;
    void OnDisable() override;
    /// Derived classes call this after changing a limit or a spring: the joint rebinds.
    void SettingsChanged();
    /// The joint's own template fields.
    virtual void ReflectJoint(Reflector&) {}

  private:
    friend class PhysicsWorld;
    glm::vec3 DerivedConnectedAnchor() const;

    Ref<Rigidbody> m_ConnectedBody;
    glm::vec3 m_Anchor{0.0f};
    glm::vec3 m_ConnectedAnchor{0.0f};
    bool m_AutoConfigureConnectedAnchor = true;
    bool m_EnableCollision = false;
    PhysicsWorld* m_World = nullptr;
    detail::PhysicsJointRecord* m_Record = nullptr;
};

} // namespace engine
