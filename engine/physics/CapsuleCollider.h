#pragma once
// CapsuleCollider: a cylinder with hemispherical ends along one of the object's axes.

#include "engine/physics/Collider.h"

namespace engine
{

class CapsuleCollider final : public Collider
{
  public:
    /// Radius in local units (default 0.5); the world radius uses the larger scale of the two axes
    /// across the capsule.
    float Radius() const { return m_Radius; }
    void SetRadius(float i_Radius);
    /// Total length from tip to tip in local units, caps included (default 2); never less than the
    /// diameter.
    float Height() const { return m_Height; }
    void SetHeight(float i_Height);
    /// The object axis the capsule lies along: 0 = X, 1 = Y (default), 2 = Z.
    int Direction() const { return m_Direction; }
    void SetDirection(int i_Axis);

    void DescribeShape(detail::ShapeDesc& o_Shape, const glm::vec3& i_Scale) const override;

  protected:
    void ReflectShape(Reflector& io_Reflector) override;

  private:
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    int m_Direction = 1;
};

} // namespace engine
