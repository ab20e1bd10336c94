#pragma once
// Small geometric values shared by the renderers, the camera and the UI: rays, rectangles and the
// look rotation.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine
{

/// A ray from `origin` along the unit vector `direction`.
struct Ray
{
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    glm::vec3 At(float i_Distance) const { return origin + direction * i_Distance; }
};

/// A rectangle: `position` is its bottom-left corner, `size` its width and height.
struct Rect
{
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 Min() const { return position; }
    glm::vec2 Max() const { return position + size; }
    glm::vec2 Center() const { return position + size * 0.5f; }
    /// Min edges inclusive, max edges exclusive, so adjoining rectangles never both hold a point.
    bool Contains(const glm::vec2& i_Point) const
    {
        return i_Point.x >= position.x && i_Point.y >= position.y && i_Point.x < position.x + size.x &&
               i_Point.y < position.y + size.y;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

/// The rotation whose forward (+Z) axis points along `i_Forward` and whose up axis leans toward
/// `i_Up`. Identity for a zero forward; when forward and up are parallel, another up is chosen.
glm::quat LookRotation(const glm::vec3& i_Forward, const glm::vec3& i_Up = glm::vec3(0.0f, 1.0f, 0.0f));

} // namespace engine
