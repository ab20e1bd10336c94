/*
 * Checks the path from bone shapes to a deformed mesh: signed distances to bones, the weights
 * BindSkin derives from them, and the positions SkinPosition computes from weights and matrices.
 * The two-bone fixture builds and binds one body that its tests share, while the remaining tests
 * use shapes or meshes of their own.
 */
#include "engine/render/SkinBinding.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

namespace
{

using engine::BoneShape;

// Scales first and then translates, so the position is not itself multiplied by the scale.
glm::mat4 At(const glm::vec3& i_Position, float i_Scale = 1.0f)
{
    return glm::scale(glm::translate(glm::mat4(1.0f), i_Position), glm::vec3(i_Scale));
}

TEST(SkinBinding, DistanceToEachShapeIsSignedAndScaledToTheWorld)
{
    BoneShape sphere;
    sphere.bindPose = At({1, 0, 0}, 2.0f);
    sphere.radius = 0.5f; // 1 world unit after the scale
    BoneShape capsule;
    capsule.kind = BoneShape::eKind::Capsule;
    capsule.radius = 0.25f;
    capsule.height = 2.0f; // segment from y = -0.75 to 0.75
    capsule.direction = 1;
    BoneShape box;
    box.kind = BoneShape::eKind::Box;
    box.size = glm::vec3(2.0f, 1.0f, 1.0f);
    box.center = glm::vec3(0.0f, 0.0f, 3.0f);

    struct Case
    {
        const BoneShape* bone;
        glm::vec3 point;
        float distance;
    };
    // Negative means inside. The sphere at (4, 0, 0) is 3 from the centre less radius 1, giving 2.
    // The capsule at (0, 2, 0) is 2 - 0.75 - 0.25 = 1. The box's half extents are (1, 0.5, 0.5),
    // so (2, 1.5, 3) overshoots by 1 on both X and Y, giving the square root of 2.
    const Case cases[] = {
        {&sphere, {1, 0, 0}, -1.0f},    {&sphere, {4, 0, 0}, 2.0f},       {&capsule, {1, 0, 0}, 0.75f},
        {&capsule, {0, 2, 0}, 1.0f},    {&capsule, {0, 0.5f, 0}, -0.25f}, {&box, {0, 0, 3}, -0.5f},
        {&box, {3, 0, 3}, 2.0f},        {&box, {2, 1.5f, 3}, std::sqrt(2.0f)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(engine::DistanceToBone(*c.bone, c.point), c.distance, 1e-5f)
            << static_cast<int>(c.bone->kind) << " at " << c.point.x << "," << c.point.y << "," << c.point.z;
}

/// Two spheres of radius 0.3 a unit apart along X, and the body made of them.
struct TwoBones : ::testing::Test
{
    TwoBones()
    {
        for (float x : {0.0f, 1.0f})
        {
            BoneShape b;
            b.bindPose = At({x, 0, 0});
            b.radius = 0.3f;
            bones.push_back(b);
        }
        skin = engine::BindSkin(engine::BuildBodyMesh(bones), bones);
    }
    std::vector<BoneShape> bones;
    engine::SkinnedMeshData skin;
};

TEST_F(TwoBones, WeightsSumToOneAndFollowTheNearestBone)
{
    ASSERT_FALSE(skin.vertices.empty());
    for (const auto& v : skin.vertices)
    {
        EXPECT_NEAR(v.weights.x + v.weights.y + v.weights.z + v.weights.w, 1.0f, 1e-5f);
        // The plane x = 0.5 lies midway between the equal spheres, so the side a vertex is on
        // decides its nearest bone.
        const int nearest = v.position.x < 0.5f ? 0 : 1;
        EXPECT_EQ(v.bones[0], nearest) << v.position.x;
        // The spheres are 0.4 apart at their closest, far beyond the blend distance: rigid.
        EXPECT_GT(v.weights.x, 0.99f);
    }

    // Where two shapes meet, weights blend: a point midway between two touching bones is shared.
    BoneShape a = bones[0], b = bones[1];
    // With radius 0.5 both surfaces touch at x = 0.5, so the point is at distance 0 from each and
    // the weights split evenly.
    a.radius = b.radius = 0.5f;
    engine::MeshData point;
    point.vertices.push_back({{0.5f, 0.0f, 0.0f}, {0, 1, 0}, {}});
    const engine::SkinnedMeshData shared = engine::BindSkin(point, std::vector<BoneShape>{a, b});
    EXPECT_NEAR(shared.vertices[0].weights.x, 0.5f, 1e-4f);
    EXPECT_NEAR(shared.vertices[0].weights.y, 0.5f, 1e-4f);
}

TEST_F(TwoBones, MovingABoneMovesOnlyItsVertices)
{
    // Bone 1 moves up by 2 and doubles in size about its own position; bone 0 stays.
    const glm::mat4 moved = At({1, 2, 0}, 2.0f);
    // The inverse bind pose takes a vertex into the bone's own space, and the moved pose brings it
    // back out; bone 0's identity means no change from the bind pose.
    const std::vector<glm::mat4> matrices = {glm::mat4(1.0f), moved * glm::inverse(bones[1].bindPose)};
    for (const auto& v : skin.vertices)
    {
        const glm::vec3 p = engine::SkinPosition(v, matrices);
        if (v.bones[0] == 0) EXPECT_NEAR(glm::distance(p, v.position), 0.0f, 2e-3f);
        else
        {
            // For example, a vertex at (1.3, 0, 0) is 0.3 from the bone and lands at (1.6, 2, 0).
            // The tolerance leaves room for a trace of weight on the other bone.
            const glm::vec3 expected = glm::vec3(1, 2, 0) + 2.0f * (v.position - glm::vec3(1, 0, 0));
            EXPECT_NEAR(glm::distance(p, expected), 0.0f, 2e-3f);
        }
    }
}

TEST(SkinBinding, WithoutBonesEveryVertexStaysOnBoneZero)
{
    const engine::SkinnedMeshData skin = engine::BindSkin(engine::BuildBox(), {});
    for (const auto& v : skin.vertices)
    {
        // Naming bone 0 with full weight keeps the weights summing to one even with no bones.
        EXPECT_EQ(v.bones[0], 0);
        EXPECT_EQ(v.weights, glm::vec4(1, 0, 0, 0));
    }
}

} // namespace
