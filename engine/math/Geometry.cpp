#include "engine/math/Geometry.h"

#include <cmath>

namespace engine
{

glm::quat LookRotation(const glm::vec3& i_Forward, const glm::vec3& i_Up)
{
    const float length = glm::length(i_Forward);
    if (length < 1e-7f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 forward = i_Forward / length;
    glm::vec3 right = glm::cross(i_Up, forward);
    if (glm::length(right) < 1e-6f)
    {
        // Looking straight along the up axis: any perpendicular up will do; pick a stable one.
        const glm::vec3 other = std::abs(forward.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
        right = glm::cross(other, forward);
    }
    right = glm::normalize(right);
    const glm::vec3 up = glm::cross(forward, right);
    // Columns are the images of the local axes: +X -> right, +Y -> up, +Z -> forward.
    return glm::normalize(glm::quat_cast(glm::mat3(right, up, forward)));
}

} // namespace engine
