/*
 * Generates the primitive shapes as indexed triangle lists. Each builder describes its surface as
 * a function from (u, v) to a position and an outward normal; AddGrid samples it and AddTriangle
 * settles the winding, while AddDisc adds the flat caps of the cylinder. The helpers append to the
 * mesh they are given, so several surfaces can share one MeshData. Indices are 16-bit, so a mesh
 * must stay within 65,536 vertices.
 */
#include "engine/render/BuiltinMeshes.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cctype>
#include <string>

namespace engine
{
namespace
{

constexpr float k_Pi = glm::pi<float>();

/// Adds a triangle wound counter-clockwise around the vertices' normals. Every generated shape is
/// described by its surface and its outward normals; deriving the winding from them keeps the
/// generators free of orientation bookkeeping (a sphere's rings and a cap's fan alike).
void AddTriangle(MeshData& io_Mesh, std::uint16_t i_A, std::uint16_t i_B, std::uint16_t i_C)
{
    const MeshVertex& a = io_Mesh.vertices[i_A];
    const MeshVertex& b = io_Mesh.vertices[i_B];
    const MeshVertex& c = io_Mesh.vertices[i_C];
    // The cross product points to the side from which a, b, c run counter-clockwise, and its
    // length is twice the triangle's area. Only its sign against the normals matters below, so
    // their sum needs no normalising.
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(face, face) <= 1e-14f) return; // degenerate (a pole's collapsed quad)
    const glm::vec3 outward = a.normal + b.normal + c.normal;
    if (glm::dot(face, outward) < 0.0f) std::swap(i_B, i_C);
    io_Mesh.indices.insert(io_Mesh.indices.end(), {i_A, i_B, i_C});
}

// Returns the new vertex's index. The normal may have any length but zero, which cannot be
// normalised.
std::uint16_t AddVertex(MeshData& io_Mesh, const glm::vec3& i_Position, const glm::vec3& i_Normal,
                        const glm::vec2& i_Uv)
{
    io_Mesh.vertices.push_back({i_Position, glm::normalize(i_Normal), i_Uv});
    return static_cast<std::uint16_t>(io_Mesh.vertices.size() - 1);
}

/// A grid of (rows + 1) x (columns + 1) vertices from `i_Point(u, v)` with u, v in [0, 1], and two
/// triangles per cell.
template <class F> void AddGrid(MeshData& io_Mesh, int i_Rows, int i_Columns, F&& i_Point)
{
    // Taken before any vertex is added, so the grid's indices stay right when the mesh already
    // holds other surfaces.
    const auto base = static_cast<std::uint16_t>(io_Mesh.vertices.size());
    for (int r = 0; r <= i_Rows; ++r)
        for (int c = 0; c <= i_Columns; ++c)
        {
            const glm::vec2 uv(static_cast<float>(c) / static_cast<float>(i_Columns),
                               static_cast<float>(r) / static_cast<float>(i_Rows));
            const auto [position, normal] = i_Point(uv.x, uv.y);
            AddVertex(io_Mesh, position, normal, uv);
        }
    const int stride = i_Columns + 1;
    for (int r = 0; r < i_Rows; ++r)
        for (int c = 0; c < i_Columns; ++c)
        {
            // The cell's corners: i1 is one column on, i2 one row on, i3 both. With 20 columns the
            // stride is 21, so row 1, column 2 of a grid at base 0 gives 23, 24, 44 and 45.
            const auto i0 = static_cast<std::uint16_t>(base + r * stride + c);
            const auto i1 = static_cast<std::uint16_t>(i0 + 1);
            const auto i2 = static_cast<std::uint16_t>(i0 + stride);
            const auto i3 = static_cast<std::uint16_t>(i2 + 1);
            AddTriangle(io_Mesh, i0, i1, i3);
            AddTriangle(io_Mesh, i0, i3, i2);
        }
}

/// A flat disc at height `i_Y` facing up (`i_Up`) or down.
void AddDisc(MeshData& io_Mesh, float i_Radius, float i_Y, bool i_Up, int i_Segments)
{
    const glm::vec3 normal(0.0f, i_Up ? 1.0f : -1.0f, 0.0f);
    const std::uint16_t centre = AddVertex(io_Mesh, {0.0f, i_Y, 0.0f}, normal, {0.5f, 0.5f});
    const auto first = static_cast<std::uint16_t>(io_Mesh.vertices.size());
    // One rim point more than there are segments: the last repeats the first at a full turn, so
    // the fan below needs no wrap-around. The uv places the rim on the circle of radius 0.5 around
    // the texture's centre.
    for (int s = 0; s <= i_Segments; ++s)
    {
        const float phi = 2.0f * k_Pi * static_cast<float>(s) / static_cast<float>(i_Segments);
        const glm::vec2 d(std::cos(phi), std::sin(phi));
        AddVertex(io_Mesh, {d.x * i_Radius, i_Y, d.y * i_Radius}, normal, 0.5f + 0.5f * d);
    }
    for (int s = 0; s < i_Segments; ++s)
        AddTriangle(io_Mesh, centre, static_cast<std::uint16_t>(first + s), static_cast<std::uint16_t>(first + s + 1));
}

std::string LowerStem(std::string_view i_Path)
{
    const std::size_t slash = i_Path.find_last_of("/\\");
    std::string_view stem = slash == std::string_view::npos ? i_Path : i_Path.substr(slash + 1);
    // Cuts at the first dot, not the last: "Meshes/Sphere.low.mesh" gives "sphere", and a name
    // starting with a dot gives an empty stem.
    const std::size_t dot = stem.find('.');
    if (dot != std::string_view::npos) stem = stem.substr(0, dot);
    std::string out(stem);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace

void MeshData::Append(const MeshData& i_Other)
{
    // The old vertex count is the offset for the appended indices, so it must be read before the
    // insert. The combined count must still fit 16-bit indices.
    const auto base = static_cast<std::uint16_t>(vertices.size());
    vertices.insert(vertices.end(), i_Other.vertices.begin(), i_Other.vertices.end());
    indices.reserve(indices.size() + i_Other.indices.size());
    for (std::uint16_t i : i_Other.indices) indices.push_back(static_cast<std::uint16_t>(base + i));
}

void MeshData::Transform(const glm::mat4& i_Matrix)
{
    // The inverse transpose keeps normals perpendicular under uneven scaling: a scale of (2, 1, 1)
    // multiplies them by (0.5, 1, 1) before they are normalised again. The matrix must be
    // invertible, so no axis may be scaled to zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(i_Matrix)));
    for (MeshVertex& v : vertices)
    {
        v.position = glm::vec3(i_Matrix * glm::vec4(v.position, 1.0f));
        v.normal = glm::normalize(normalMatrix * v.normal);
    }
    // A mirroring matrix turns every triangle inside out; swap two corners to keep the winding.
    if (glm::determinant(glm::mat3(i_Matrix)) < 0.0f)
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) std::swap(indices[t + 1], indices[t + 2]);
}

// The whole stem must match: "Sphere2" names no shape.
std::optional<eBuiltinMesh> BuiltinMeshFromPath(std::string_view i_Path)
{
    const std::string stem = LowerStem(i_Path);
    if (stem == "box" || stem == "cube") return eBuiltinMesh::Box;
    if (stem == "sphere") return eBuiltinMesh::Sphere;
    if (stem == "capsule") return eBuiltinMesh::Capsule;
    if (stem == "quad") return eBuiltinMesh::Quad;
    if (stem == "cylinder") return eBuiltinMesh::Cylinder;
    return std::nullopt;
}

MeshData BuildBox(const glm::vec3& i_Size)
{
    MeshData mesh;
    const glm::vec3 h = i_Size * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f})
        {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            // The two axes that span the face, found by cycling: for Y (1) they are Z (2) and X
            // (0). Each face has its own four vertices, 24 in all, so normals stay flat and edges
            // sharp.
            const int ua = (axis + 1) % 3;
            const int va = (axis + 2) % 3;
            AddGrid(mesh, 1, 1, [&](float u, float v) {
                glm::vec3 p(0.0f);
                p[axis] = sign * h[axis];
                p[ua] = (u * 2.0f - 1.0f) * h[ua];
                p[va] = (v * 2.0f - 1.0f) * h[va];
                return std::pair{p, n};
            });
        }
    return mesh;
}

MeshData BuildSphere(float i_Radius, int i_Rings, int i_Segments)
{
    MeshData mesh;
    i_Rings = std::max(i_Rings, 2);
    i_Segments = std::max(i_Segments, 3);
    AddGrid(mesh, i_Rings, i_Segments, [&](float u, float v) {
        // The first and last rows collapse onto the poles, where one triangle of each cell has no
        // area and AddTriangle drops it. `n` is a unit vector, so it serves as both the normal and
        // the direction to scale by the radius.
        const float theta = v * k_Pi; // from the top pole down
        const float phi = u * 2.0f * k_Pi;
        const glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
        return std::pair{n * i_Radius, n};
    });
    return mesh;
}

MeshData BuildCapsule(float i_Radius, float i_Height, int i_Segments, int i_CapRings)
{
    MeshData mesh;
    i_Segments = std::max(i_Segments, 3);
    i_CapRings = std::max(i_CapRings, 1);
    // Distance from the middle to each cap's centre: height 2 and radius 0.5 give 0.5. A height
    // below the diameter gives 0, which leaves a plain sphere.
    const float halfBody = std::max(i_Height * 0.5f - i_Radius, 0.0f);
    // One grid from the top pole to the bottom pole: the upper cap's rings, the straight body
    // (a single band), then the lower cap's rings. Normals along the caps are the sphere's.
    const int rows = 2 * i_CapRings + 1;
    AddGrid(mesh, rows, i_Segments, [&](float u, float v) {
        // Recovers the row number from v, which AddGrid computed as row / rows; rounding keeps a
        // float error from landing one row too low.
        const int row = static_cast<int>(std::lround(v * static_cast<float>(rows)));
        float theta;
        float centreY;
        if (row <= i_CapRings)
        {
            theta = 0.5f * k_Pi * static_cast<float>(row) / static_cast<float>(i_CapRings);
            centreY = halfBody;
        }
        else
        {
            // The extra 1 in the row offset repeats the equator. With 6 cap rings, row 6 ends the
            // upper cap at a quarter turn and row 7 starts the lower one at the same angle, so the
            // band between them is the straight body; row 13 reaches the bottom pole.
            theta = 0.5f * k_Pi * (1.0f + static_cast<float>(row - i_CapRings - 1) / static_cast<float>(i_CapRings));
            centreY = -halfBody;
        }
        const float phi = u * 2.0f * k_Pi;
        const glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
        return std::pair{n * i_Radius + glm::vec3(0.0f, centreY, 0.0f), n};
    });
    return mesh;
}

MeshData BuildCylinder(float i_Radius, float i_Height, int i_Segments)
{
    MeshData mesh;
    i_Segments = std::max(i_Segments, 3);
    const float h = i_Height * 0.5f;
    // The side alone, with v running from the top down and normals pointing straight out. The
    // discs add their own rim vertices with vertical normals, which keeps the edge between side
    // and cap sharp; the shared segment count makes the rims line up.
    AddGrid(mesh, 1, i_Segments, [&](float u, float v) {
        const float phi = u * 2.0f * k_Pi;
        const glm::vec3 n(std::cos(phi), 0.0f, std::sin(phi));
        return std::pair{glm::vec3(n.x * i_Radius, h - v * i_Height, n.z * i_Radius), n};
    });
    AddDisc(mesh, i_Radius, h, true, i_Segments);
    AddDisc(mesh, i_Radius, -h, false, i_Segments);
    return mesh;
}

MeshData BuildQuad(const glm::vec2& i_Size)
{
    MeshData mesh;
    AddGrid(mesh, 1, 1, [&](float u, float v) {
        // The -Z normal decides the visible side: the grid's corner order would face +Z, so
        // AddTriangle swaps both triangles.
        return std::pair{glm::vec3((u - 0.5f) * i_Size.x, (v - 0.5f) * i_Size.y, 0.0f), glm::vec3(0.0f, 0.0f, -1.0f)};
    });
    return mesh;
}

MeshData BuildBuiltinMesh(eBuiltinMesh i_Mesh)
{
    switch (i_Mesh)
    {
    case eBuiltinMesh::Box: return BuildBox();
    case eBuiltinMesh::Sphere: return BuildSphere();
    case eBuiltinMesh::Capsule: return BuildCapsule();
    case eBuiltinMesh::Quad: return BuildQuad();
    case eBuiltinMesh::Cylinder: return BuildCylinder();
    }
    // Reached only for a value outside the enumeration, which yields an empty mesh.
    return {};
}

} // namespace engine
