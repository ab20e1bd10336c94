#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace
{

TEST(Rigidbody, FallsUnderGravity)
{
    test::TestEngine t;
    t.Physics();
    engine::GameObject& ball = t.Scene().CreateObject("Ball");
    auto& body = ball.AddComponent<engine::Rigidbody>();
    ball.AddComponent<engine::SphereCollider>();
    t.Steps(10);
    EXPECT_LT(ball.GetTransform().Position().y, 0.0f);
    EXPECT_NEAR(body.Velocity().y, -9.81f * 0.2f, 1e-4f);
}

} // namespace
