#pragma once
// Bench only: the soft bodies of tests/support/SoftBody.h built and stepped directly in Bullet
// (BulletRawSoftBodies.cpp), the baseline the physics layer is measured against.

#include "support/SoftBody.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace bench
{

/// A static ground box and one soft body of `i_Layout` at each origin, with the world, body and joint
/// settings the engine's Bullet backend uses (solver iterations, filters, socket stiffness, springs,
/// frozen axes, no sleep, no damping). Gravity is Bullet's own here.
class RawSoftBodyWorld
{
  public:
    RawSoftBodyWorld(const test::SoftBodyLayout& i_Layout, const std::vector<glm::vec3>& i_Origins,
                     const glm::vec3& i_GroundCentre, const glm::vec3& i_GroundSize,
                     int i_SolverIterations = 10);
    ~RawSoftBodyWorld();
    RawSoftBodyWorld(const RawSoftBodyWorld&) = delete;
    RawSoftBodyWorld& operator=(const RawSoftBodyWorld&) = delete;

    /// One step of `i_Dt` seconds, no sub-steps.
    void Step(float i_Dt);
    /// World position of part `i_Part` of body `i_Body`.
    glm::vec3 PartPosition(std::size_t i_Body, std::size_t i_Part) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace bench
