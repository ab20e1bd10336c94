/*
 * Checks the geometry of the built-in shapes by measuring it instead of comparing vertex lists.
 * Each shape is built, then tested for valid indices, unit normals, size, centring and winding,
 * and closed solids also for their enclosed volume. The same volume measure then shows whether
 * transforming and appending keep a mesh closed and outward. A last test covers the lookup from
 * path to shape.
 */
#include "engine/render/BuiltinMeshes.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace
{

using engine::eBuiltinMesh;
using engine::MeshData;

/// The enclosed volume by the divergence theorem: positive only when every triangle winds
/// counter-clockwise seen from outside, and equal to the solid's volume only when the surface is
/// closed.
double SignedVolume(const MeshData& i_Mesh)
{
    // Each triangle forms a tetrahedron with the origin, whose signed volume is a · (b × c) / 6.
    // On a closed surface the parts outside the solid cancel, so the sum does not depend on where
    // the origin lies. Doubles keep rounding small over many triangles.
    double v = 0.0;
    for (std::size_t t = 0; t + 2 < i_Mesh.indices.size(); t += 3)
    {
        const glm::dvec3 a(i_Mesh.vertices[i_Mesh.indices[t]].position);
        const glm::dvec3 b(i_Mesh.vertices[i_Mesh.indices[t + 1]].position);
        const glm::dvec3 c(i_Mesh.vertices[i_Mesh.indices[t + 2]].position);
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return v;
}

struct Shape
{
    eBuiltinMesh mesh;
    glm::vec3 extent; ///< documented size: full width, height, depth
    double volume;    ///< of the ideal solid; 0 for the open quad
    double tolerance; ///< facets cut a little off curved solids
};

const double k_Pi = glm::pi<double>();
// Curved solids have radius 0.5, so their cross-section is 0.25 pi. The capsule is a cylinder of
// height 1 plus two half spheres, which gives its total height of 2.
const Shape k_Shapes[] = {
    {eBuiltinMesh::Box, {1, 1, 1}, 1.0, 1e-6},
    {eBuiltinMesh::Sphere, {1, 1, 1}, k_Pi / 6.0, 0.04},
    {eBuiltinMesh::Capsule, {1, 2, 1}, k_Pi * 0.25 * 1.0 + k_Pi / 6.0, 0.04},
    {eBuiltinMesh::Cylinder, {1, 2, 1}, k_Pi * 0.25 * 2.0, 0.04},
    {eBuiltinMesh::Quad, {1, 1, 0}, 0.0, 1e-9},
};

TEST(BuiltinMeshes, EveryShapeIsWellFormedOutwardWoundAndOfItsDocumentedSize)
{
    for (const Shape& shape : k_Shapes)
    {
        const MeshData mesh = engine::BuildBuiltinMesh(shape.mesh);
        const int id = static_cast<int>(shape.mesh);
        ASSERT_FALSE(mesh.indices.empty()) << id;
        ASSERT_EQ(mesh.indices.size() % 3, 0u) << id;
        // Must come before the loops below, which use the indices to reach into the vertices
        // without a check.
        for (std::uint16_t i : mesh.indices) ASSERT_LT(i, mesh.vertices.size()) << id;

        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const engine::MeshVertex& v : mesh.vertices)
        {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << id;
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_NEAR(hi[axis] - lo[axis], shape.extent[axis], 1e-3f) << id << " axis " << axis;
            // Opposite bounds that sum to zero are equally far from the origin on this axis.
            EXPECT_NEAR(hi[axis] + lo[axis], 0.0f, 1e-3f) << id << " is centred";
        }
        // Each triangle turns counter-clockwise around its vertices' normals.
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3)
        {
            const auto& a = mesh.vertices[mesh.indices[t]];
            const auto& b = mesh.vertices[mesh.indices[t + 1]];
            const auto& c = mesh.vertices[mesh.indices[t + 2]];
            ASSERT_GT(glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal + b.normal + c.normal), 0.0f)
                << id << " triangle " << t / 3;
        }
        // The open quad encloses nothing, so it is left out. The tolerance is relative: 0.04
        // allows the sphere about 0.021 around 0.524.
        if (shape.volume > 0.0)
        {
            EXPECT_NEAR(SignedVolume(mesh), shape.volume, shape.volume * shape.tolerance) << id;
        }
    }
    // The quad faces -Z, toward a camera that looks along +Z.
    EXPECT_EQ(engine::BuildQuad().vertices[0].normal, glm::vec3(0.0f, 0.0f, -1.0f));
}

TEST(BuiltinMeshes, TransformKeepsTheSurfaceOutwardEvenWhenItMirrors)
{
    MeshData box = engine::BuildBox();
    // The scale applies first, then the move. Stretching by 2 doubles the unit volume, while the
    // mirror reverses the winding: without turning the triangles back the result would be -2.
    box.Transform(glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(5, 0, 0)), glm::vec3(-2.0f, 1.0f, 1.0f)));
    EXPECT_NEAR(SignedVolume(box), 2.0, 1e-5) << "mirrored and stretched, still outward and closed";
    for (const auto& v : box.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);

    MeshData two = engine::BuildBox();
    // The volumes add up to 1 + 2 x 2 x 2 = 9. Indices left without an offset would trace the
    // first box twice and give 2.
    two.Append(engine::BuildBox(glm::vec3(2.0f)));
    EXPECT_NEAR(SignedVolume(two), 9.0, 1e-5) << "appended indices point at the appended vertices";
}

TEST(BuiltinMeshes, PathsNameShapesByTheirStemInAnyCase)
{
    // The folder, the extension and the letter case do not matter, and either slash separates
    // folders. An unknown stem or an empty path gives no shape instead of a default one.
    const std::pair<const char*, std::optional<eBuiltinMesh>> cases[] = {
        {"Box", eBuiltinMesh::Box},
        {"cube", eBuiltinMesh::Box},
        {"Meshes/Arena/Sphere.mesh", eBuiltinMesh::Sphere},
        {"CAPSULE", eBuiltinMesh::Capsule},
        {"meshes\\Quad.obj", eBuiltinMesh::Quad},
        {"Cylinder", eBuiltinMesh::Cylinder},
        {"Meshes/Arena/Border.mesh", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [path, shape] : cases) EXPECT_EQ(engine::BuiltinMeshFromPath(path), shape) << path;
}

} // namespace
