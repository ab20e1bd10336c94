#pragma once
// The meshes the window backend generates in code: box, sphere, capsule, quad and cylinder.
//
// A mesh renderer names one by the stem of its mesh path, case-insensitively ("Box", "cube",
// "Meshes/Arena/Sphere.mesh" all work; "cube" is an alias of the box). Shapes and sizes follow the
// usual primitives of game editors, in the mesh's local units, centred on the origin:
//   box       1 x 1 x 1
//   sphere    diameter 1
//   capsule   radius 0.5, height 2 along Y (hemispherical caps included)
//   cylinder  radius 0.5, height 2 along Y, capped
//   quad      1 x 1 in the XY plane, facing -Z (seen by a camera looking along +Z)
//
// Triangles wind counter-clockwise seen from outside (the side the normal points to), in a
// right-handed frame. This is plain CPU data: building it needs no graphics context.

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine
{

struct MeshVertex
{
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 0.0f, 1.0f}; ///< unit length
    glm::vec2 uv{0.0f};                 ///< [0, 1] over the shape's surface
};

/// An indexed triangle list. 16-bit indices: every generated shape stays well under 65 536 vertices.
struct MeshData
{
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices; ///< three per triangle

    /// Appends `i_Other`, offsetting its indices.
    void Append(const MeshData& i_Other);
    /// Moves, turns and scales every vertex by `i_Matrix` (normals by its inverse transpose).
    void Transform(const glm::mat4& i_Matrix);
};

enum class eBuiltinMesh : std::uint8_t
{
    Box = 0,
    Sphere = 1,
    Capsule = 2,
    Quad = 3,
    Cylinder = 4,
};

/// The shape a mesh path names, or nothing for a path that names none.
std::optional<eBuiltinMesh> BuiltinMeshFromPath(std::string_view i_Path);

MeshData BuildBox(const glm::vec3& i_Size = glm::vec3(1.0f));
/// `i_Rings` >= 2 bands from pole to pole, `i_Segments` >= 3 around the Y axis.
MeshData BuildSphere(float i_Radius = 0.5f, int i_Rings = 12, int i_Segments = 20);
/// A capsule along Y of total height `i_Height` (at least 2 * radius), caps included.
MeshData BuildCapsule(float i_Radius = 0.5f, float i_Height = 2.0f, int i_Segments = 20, int i_CapRings = 6);
MeshData BuildCylinder(float i_Radius = 0.5f, float i_Height = 2.0f, int i_Segments = 20);
MeshData BuildQuad(const glm::vec2& i_Size = glm::vec2(1.0f));
/// The shape at its default size.
MeshData BuildBuiltinMesh(eBuiltinMesh i_Mesh);

} // namespace engine
