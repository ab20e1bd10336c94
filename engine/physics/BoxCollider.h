#pragma once
// BoxCollider: a box around the collider's centre, aligned with the object's axes.

#include "engine/physics/Collider.h"

namespace engine
{

class BoxCollider final : public Collider
{
  public:
    /// Full edge lengths in local units (default 1, 1, 1), scaled per axis by the world scale.
    glm::vec3 Size() const { return m_Size; }
    void SetSize(const glm::vec3& i_Size);

    void DescribeShape(detail::ShapeDesc& o_Shape, const glm::vec3& i_Scale) const override;

  protected:
    void ReflectShape(Reflector& io_Reflector) override;

  private:
    glm::vec3 m_Size{1.0f};
};

} // namespace engine
