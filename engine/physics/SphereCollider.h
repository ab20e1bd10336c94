#pragma once
// SphereCollider: a ball around the collider's centre.

#include "engine/physics/Collider.h"

namespace engine
{

class SphereCollider final : public Collider
{
  public:
    /// Radius in local units (default 0.5); the world radius uses the largest axis of the world scale.
    float Radius() const { return m_Radius; }
    void SetRadius(float i_Radius);

    void DescribeShape(detail::ShapeDesc& o_Shape, const glm::vec3& i_Scale) const override;

  protected:
    void ReflectShape(Reflector& io_Reflector) override;

  private:
    float m_Radius = 0.5f;
};

} // namespace engine
