/*
 * Builds a body from bone shapes, ties vertices to their nearest bones, and moves a vertex with
 * them. BuildBodyMesh places each shape by its bind pose; BindSkin measures each vertex with
 * DistanceToBone and stores up to two weighted bones; SkinPosition blends the matrices' results.
 * The mesh and the bind poses must share one world space, and the matrices must keep the bones'
 * order, since vertices store only indices.
 */
#include "engine/render/SkinBinding.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine
{
namespace
{

/// Mean length of the matrix's axes: local distances times this are world distances (exact for
/// uniform scale, which is what characters use).
float MeanScale(const glm::mat4& i_Matrix)
{
    return (glm::length(glm::vec3(i_Matrix[0])) + glm::length(glm::vec3(i_Matrix[1])) +
            glm::length(glm::vec3(i_Matrix[2]))) /
           3.0f;
}

/// The rotation taking +Y to the capsule's axis.
glm::mat4 AxisFromY(int i_Direction)
{
    if (i_Direction == 0) return glm::rotate(glm::mat4(1.0f), -glm::half_pi<float>(), glm::vec3(0, 0, 1));
    if (i_Direction == 2) return glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(1, 0, 0));
    return glm::mat4(1.0f);
}

} // namespace

float DistanceToBone(const BoneShape& i_Bone, const glm::vec3& i_World)
{
    // Works in the bone's own space, where the shape is centred and axis-aligned; the bind pose
    // must be invertible.
    const glm::vec3 q = glm::vec3(glm::inverse(i_Bone.bindPose) * glm::vec4(i_World, 1.0f)) - i_Bone.center;
    float local = 0.0f;
    switch (i_Bone.kind)
    {
    case BoneShape::eKind::Sphere: local = glm::length(q) - i_Bone.radius; break;
    case BoneShape::eKind::Capsule:
    {
        const int axis = std::clamp(i_Bone.direction, 0, 2);
        // Half the length of the capsule's straight part: height 1 and radius 0.2 give 0.3. A
        // height below the diameter gives 0, a sphere.
        const float half = std::max(i_Bone.height * 0.5f - i_Bone.radius, 0.0f);
        glm::vec3 onAxis(0.0f);
        onAxis[axis] = std::clamp(q[axis], -half, half);
        local = glm::length(q - onAxis) - i_Bone.radius;
        break;
    }
    case BoneShape::eKind::Box:
    {
        // Positive components lie beyond a face. Outside, their length is the distance; inside,
        // the largest component is the negative distance to the nearest face.
        const glm::vec3 d = glm::abs(q) - i_Bone.size * 0.5f;
        local = glm::length(glm::max(d, glm::vec3(0.0f))) + std::min(std::max(d.x, std::max(d.y, d.z)), 0.0f);
        break;
    }
    }
    // Back to world units, so that distances to differently scaled bones can be compared.
    return local * MeanScale(i_Bone.bindPose);
}

MeshData BuildBodyMesh(std::span<const BoneShape> i_Bones)
{
    MeshData body;
    for (const BoneShape& bone : i_Bones)
    {
        MeshData part;
        switch (bone.kind)
        {
        case BoneShape::eKind::Sphere: part = BuildSphere(bone.radius, 8, 12); break;
        case BoneShape::eKind::Capsule:
            // Raising the height to the diameter matches DistanceToBone, which treats shorter
            // capsules as spheres.
            part = BuildCapsule(bone.radius, std::max(bone.height, 2.0f * bone.radius), 12, 4);
            part.Transform(AxisFromY(bone.direction));
            break;
        case BoneShape::eKind::Box: part = BuildBox(bone.size); break;
        }
        // The offset is in bone units, so it applies before the bind pose.
        part.Transform(bone.bindPose * glm::translate(glm::mat4(1.0f), bone.center));
        body.Append(part);
    }
    return body;
}

SkinnedMeshData BindSkin(const MeshData& i_WorldMesh, std::span<const BoneShape> i_Bones, float i_Blend)
{
    SkinnedMeshData out;
    out.indices = i_WorldMesh.indices;
    out.vertices.reserve(i_WorldMesh.vertices.size());
    const std::size_t count = std::min(i_Bones.size(), k_MaxSkinBones);
    const float blend = std::max(i_Blend, 1e-4f);
    for (const MeshVertex& v : i_WorldMesh.vertices)
    {
        SkinnedVertex s;
        s.position = v.position;
        s.normal = v.normal;
        // The two nearest bones by distance to their shapes.
        std::size_t best[2] = {0, 0};
        float dist[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        for (std::size_t b = 0; b < count; ++b)
        {
            const float d = DistanceToBone(i_Bones[b], v.position);
            if (d < dist[0])
            {
                // The former nearest bone becomes the second before it is replaced.
                best[1] = best[0];
                dist[1] = dist[0];
                best[0] = b;
                dist[0] = d;
            }
            else if (d < dist[1])
            {
                best[1] = b;
                dist[1] = d;
            }
        }
        s.bones[0] = static_cast<std::uint8_t>(best[0]);
        if (count >= 2)
        {
            // Equal distances give weights 0.5 and 0.5; a gap as large as the blend gives about
            // 0.73 and 0.27. With fewer than two bones this is skipped and the default weight of 1
            // stays.
            const float second = std::exp(-(dist[1] - dist[0]) / blend);
            s.bones[1] = static_cast<std::uint8_t>(best[1]);
            s.weights = glm::vec4(1.0f, second, 0.0f, 0.0f) / (1.0f + second);
        }
        out.vertices.push_back(s);
    }
    return out;
}

glm::vec3 SkinPosition(const SkinnedVertex& i_Vertex, std::span<const glm::mat4> i_SkinMatrices)
{
    glm::vec4 p(0.0f);
    for (int i = 0; i < 4; ++i)
    {
        const float w = i_Vertex.weights[i];
        // Unused slots and indices without a matrix contribute nothing.
        if (w <= 0.0f || i_Vertex.bones[static_cast<std::size_t>(i)] >= i_SkinMatrices.size()) continue;
        p += w * (i_SkinMatrices[i_Vertex.bones[static_cast<std::size_t>(i)]] * glm::vec4(i_Vertex.position, 1.0f));
    }
    return glm::vec3(p);
}

} // namespace engine
