#pragma once
// The player's collecting sphere: a trigger on the player's character that starts the fly-in of
// every energy item entering it. Put the component on the object of its sphere (or on the object of
// the rigidbody the sphere moves with), where the physics world delivers the sphere's triggers.
//
// The pop: an item that arrives bursts into a few sparks of its colour. The sparks come from one
// particle system that the collector keeps (world-space, so sparks stay where they burst while the
// player moves on) and moves to each arrival, so a pop creates nothing.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"

#include <glm/glm.hpp>

class EnergyCollector : public engine::Component
{
  public:
    /// Sets the sphere's radius to EnergyData.CollectRadius (world units, before the object's scale).
    void OnEnable() override;
    /// A collider tagged "Energy" entered: its EnergyItem flies in towards this object.
    void OnTriggerEnter(engine::Collider& i_Other) override;

    /// An item arrived at `i_At` (world): k_PopSparks sparks tinted `i_Color` burst there. Nothing
    /// without pop particles.
    void Pop(const glm::vec3& i_At, const engine::Color& i_Color);

    engine::SphereCollider* Sphere() const { return m_Collider.Get(); }
    engine::ParticleSystem* PopParticles() const { return m_PopParticles.Get(); }

    /// Sparks per pop.
    static constexpr int k_PopSparks = 10;

    /// Authored fields: "m_Collider" (path to the sphere trigger), "m_PopParticles" (path to the pop's
    /// particle system, optional).
    void Reflect(engine::Reflector& r) override;

  private:
    engine::Ref<engine::SphereCollider> m_Collider;
    engine::Ref<engine::ParticleSystem> m_PopParticles;
};
