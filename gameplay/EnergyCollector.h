#pragma once
// The player's collecting sphere: a trigger on the player's character that starts the fly-in of
// every energy item entering it. Put the component on the object of its sphere (or on the object of
// the rigidbody the sphere moves with), where the physics world delivers the sphere's triggers.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/SphereCollider.h"

class EnergyCollector : public engine::Component
{
  public:
    /// Sets the sphere's radius to EnergyData.CollectRadius (world units, before the object's scale).
    void OnEnable() override;
    /// A collider tagged "Energy" entered: its EnergyItem flies in towards this object.
    void OnTriggerEnter(engine::Collider& i_Other) override;

    engine::SphereCollider* Sphere() const { return m_Collider.Get(); }

    /// Authored field: "m_Collider" (path to the sphere trigger).
    void Reflect(engine::Reflector& r) override;

  private:
    engine::Ref<engine::SphereCollider> m_Collider;
};
