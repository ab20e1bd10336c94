/*
 * Computes the moments of inertia of a body built from several shapes. ComputeLocalInertia first
 * sums the volumes to share out the mass, then takes each shape's own moments, rotates and shifts
 * them to the body's origin and adds them up. The helpers are pure functions of their arguments,
 * so no state or call order is involved.
 */
#include "engine/physics/PhysicsBackend.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtx/matrix_operation.hpp>

#include <algorithm>

namespace engine::detail
{
namespace
{

// Serves only as a weight for sharing mass. A capsule with radius 0.5 and half length 0.5 gives
// 0.785 for the cylinder plus 0.524 for the caps, 1.309 in all.
float Volume(const ShapeDesc& i_Shape)
{
    const float pi = glm::pi<float>();
    switch (i_Shape.kind)
    {
    case ShapeKind::Sphere:
        return 4.0f / 3.0f * pi * i_Shape.size.x * i_Shape.size.x * i_Shape.size.x;
    case ShapeKind::Box:
        return 8.0f * i_Shape.size.x * i_Shape.size.y * i_Shape.size.z;
    case ShapeKind::Capsule:
    {
        const float r = i_Shape.size.x;
        return pi * r * r * 2.0f * i_Shape.size.y + 4.0f / 3.0f * pi * r * r * r;
    }
    }
    return 0.0f;
}

/// Moments of one shape about its own centre, along its own axes.
glm::vec3 ShapeInertia(float i_Mass, const ShapeDesc& i_Shape)
{
    const glm::vec3 s = i_Shape.size;
    switch (i_Shape.kind)
    {
    case ShapeKind::Sphere:
        return glm::vec3(0.4f * i_Mass * s.x * s.x);
    case ShapeKind::Box:
    {
        const glm::vec3 e = 2.0f * s; // full extents
        return i_Mass / 12.0f *
               glm::vec3(e.y * e.y + e.z * e.z, e.x * e.x + e.z * e.z, e.x * e.x + e.y * e.y);
    }
    case ShapeKind::Capsule:
    {
        // A cylinder of length H = 2h plus two hemispheres, sharing the mass by volume.
        const float pi = glm::pi<float>();
        const float r = s.x;
        const float h = s.y;
        const float cylinder = pi * r * r * 2.0f * h;
        const float caps = 4.0f / 3.0f * pi * r * r * r;
        const float total = cylinder + caps;
        // For radius 0.5, half length 0.5 and 1 kg the cylinder gets 0.6 kg and the caps 0.4 kg.
        // With no volume the division is skipped.
        const float mc = total > 0.0f ? i_Mass * cylinder / total : 0.0f;
        const float ms = i_Mass - mc;
        const float length = 2.0f * h;
        const float alongAxis = mc * r * r / 2.0f + ms * 0.4f * r * r;
        // The last two terms move the hemispheres out to the cylinder's ends. The capsule above
        // gives 0.3025 across and 0.115 along its axis.
        const float across = mc * (r * r / 4.0f + length * length / 12.0f) +
                             ms * (0.4f * r * r + length * length / 4.0f + 3.0f * length * r / 8.0f);
        glm::vec3 out(across);
        // The clamp keeps the index inside the vector for an axis outside 0 to 2.
        out[std::clamp(i_Shape.axis, 0, 2)] = alongAxis;
        return out;
    }
    }
    return glm::vec3(0.0f);
}

} // namespace

glm::vec3 ComputeLocalInertia(float i_Mass, const ShapeDesc* i_Shapes, std::size_t i_ShapeCount)
{
    if (i_ShapeCount == 0) return glm::vec3(0.4f * i_Mass * 0.25f);
    float totalVolume = 0.0f;
    for (std::size_t i = 0; i < i_ShapeCount; ++i)
        totalVolume += Volume(i_Shapes[i]);

    glm::vec3 sum(0.0f);
    for (std::size_t i = 0; i < i_ShapeCount; ++i)
    {
        const ShapeDesc& shape = i_Shapes[i];
        // Shapes without any volume share the mass equally, which avoids dividing by zero.
        const float mass = totalVolume > 0.0f ? i_Mass * Volume(shape) / totalVolume
                                              : i_Mass / static_cast<float>(i_ShapeCount);
        // Rotate the shape's diagonal tensor into the body frame, then move it to the origin.
        const glm::mat3 r = glm::mat3_cast(shape.rotation);
        const glm::mat3 local =
            r * glm::mat3(glm::diagonal3x3(ShapeInertia(mass, shape))) * glm::transpose(r);
        const glm::vec3 d = shape.position;
        // Parallel-axis term: 2 kg centred at (1, 0, 0) adds nothing about x and 2 about both y
        // and z.
        const glm::mat3 shift = mass * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
        const glm::mat3 total = local + shift;
        sum += glm::vec3(total[0][0], total[1][1], total[2][2]);
    }
    // Keeps each moment above zero, even for zero mass or flat shapes, so that it can be inverted.
    const float floor = 1e-6f * std::max(i_Mass, 1e-6f);
    return glm::max(sum, glm::vec3(floor));
}

} // namespace engine::detail
