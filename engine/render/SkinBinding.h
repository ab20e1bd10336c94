#pragma once
// Binding a mesh to a skeleton of scene objects, and the generated body of a skeleton.
//
// A skinned mesh renderer names bone objects; the window backend binds its mesh to them once, in
// the pose the bones have then (the bind pose), and from then on draws every vertex at
//   v' = sum_i w_i * B_i * inverse(P_i) * v
// with P_i the bone's local-to-world matrix at binding, B_i the current one and w_i the vertex's
// weights, which sum to 1. Vertices are kept in world space of the bind pose, so the skinned result is
// in world space too and no model matrix is needed.
//
// Weights: each vertex is weighted to its two nearest bones, by the distance d from the vertex to
// the bone's shape (negative inside it): w ~ exp(-(d - d_nearest) / blend). A vertex on one bone's
// surface and far from the others follows that bone rigidly; where two shapes meet (a shoulder),
// the weights blend over about `blend` world units, so the joint bends instead of tearing.
//
// The body: a character without a modelled mesh gets one made of its bones' shapes (their
// colliders' spheres, capsules and boxes), merged into one mesh and bound as above.
//
// Plain CPU data throughout; no graphics context is needed.

#include "engine/render/BuiltinMeshes.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace engine
{

/// A bone's shape in its own local units, and where it was at binding.
struct BoneShape
{
    enum class eKind : std::uint8_t
    {
        Sphere = 0,
        Capsule = 1,
        Box = 2,
    };
    glm::mat4 bindPose{1.0f};  ///< the bone's local-to-world matrix at binding
    eKind kind = eKind::Sphere;
    glm::vec3 center{0.0f};    ///< local offset of the shape
    float radius = 0.15f;      ///< sphere and capsule, local units
    float height = 0.0f;       ///< capsule length along `direction`, caps included
    int direction = 1;         ///< capsule axis: 0 = X, 1 = Y, 2 = Z
    glm::vec3 size{0.3f};      ///< box edges
};

/// Bone slots a vertex can name; a renderer's skeleton is limited to this many bones.
inline constexpr std::size_t k_MaxSkinBones = 32;

struct SkinnedVertex
{
    glm::vec3 position{0.0f}; ///< world space of the bind pose
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    std::array<std::uint8_t, 4> bones{0, 0, 0, 0}; ///< indices into the skeleton
    glm::vec4 weights{1.0f, 0.0f, 0.0f, 0.0f};    ///< sum to 1; unused slots are 0
};

struct SkinnedMeshData
{
    std::vector<SkinnedVertex> vertices;
    std::vector<std::uint16_t> indices;
};

/// Signed distance from a world point to the bone's shape in the bind pose (negative inside).
float DistanceToBone(const BoneShape& i_Bone, const glm::vec3& i_World);

/// The bones' shapes as one mesh, in world space of the bind pose.
MeshData BuildBodyMesh(std::span<const BoneShape> i_Bones);

/// Weights every vertex of `i_WorldMesh` (world space of the bind pose) to its nearest bones; at most
/// k_MaxSkinBones bones are used. With no bones, every vertex stays on bone 0 with weight 1.
SkinnedMeshData BindSkin(const MeshData& i_WorldMesh, std::span<const BoneShape> i_Bones, float i_Blend = 0.05f);

/// The skinned position of a vertex under the bones' current matrices, given as B_i * inverse(P_i).
glm::vec3 SkinPosition(const SkinnedVertex& i_Vertex, std::span<const glm::mat4> i_SkinMatrices);

} // namespace engine
