/*
 * Runs the UI tween shortcuts against a live canvas and checks the values they drive at half time,
 * at the end and when the target goes away. The tests start a tween, advance the scene's clock
 * frame by frame and read the component back. Values at half time get a tolerance, while the
 * tweened values at the end are compared exactly.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include "support/UiScene.h"

#include <gtest/gtest.h>

namespace
{

using engine::Ease;

struct UiTweenFixture : ::testing::Test
{
    // Declaration order matters: the canvas, image and rect below are references into this scene,
    // so it has to be built first.
    test::UiScene ui;
    engine::Canvas& canvas = ui.MakeCanvas("Canvas");
    engine::Image& image = ui.MakeGraphic(canvas, "Image");
    engine::RectTransform& rect = *image.GetRectTransform();

    // Rounds to the nearest frame, because 0.3 / 0.02 can come out just below 15 in floating point
    // and a plain cast would then run 14 frames.
    void Seconds(double i_Seconds) { ui.t.TickFrames(static_cast<int>(std::lround(i_Seconds / 0.02)), 0.02); }
};

TEST_F(UiTweenFixture, EachShortcutReachesItsEndAndPassesHalfwayAtHalfTime)
{
    auto& group = canvas.GetGameObject().AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0.0f);
    image.SetColor({1, 0, 0, 1});
    image.SetFillAmount(1.0f);
    auto& label = ui.MakeGraphic<engine::Text>(canvas, "Label");

    engine::DOFade(group, 1.0f, 1.0f).SetEase(Ease::Linear);
    engine::DOColor(image, {0, 0, 1, 0}, 1.0f).SetEase(Ease::Linear);
    engine::DOFade(label, 0.0f, 1.0f).SetEase(Ease::Linear);
    engine::DOFillAmount(image, 0.0f, 1.0f).SetEase(Ease::Linear);
    engine::DOAnchorPos(rect, {200, 100}, 1.0f).SetEase(Ease::Linear);
    engine::DOSizeDelta(rect, {300, 300}, 1.0f).SetEase(Ease::Linear);

    Seconds(0.5);
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(image.GetColor().x, 0.5f, 1e-4f);
    EXPECT_NEAR(label.GetColor().w, 0.5f, 1e-4f);
    EXPECT_NEAR(image.FillAmount(), 0.5f, 1e-4f);
    EXPECT_NEAR(rect.AnchoredPosition().x, 100.0f, 1e-3f);
    // Halfway to 300 is 200 because the rect starts 100 wide.
    EXPECT_NEAR(rect.SizeDelta().x, 200.0f, 1e-3f);

    // 1.1 s in total, so each 1 s tween is past its end and must have written its exact end value.
    Seconds(0.6);
    EXPECT_EQ(group.Alpha(), 1.0f);
    EXPECT_EQ(image.GetColor(), engine::Color(0, 0, 1, 0));
    EXPECT_EQ(label.GetColor(), engine::Color(1, 1, 1, 0)) << "a fade leaves red, green and blue alone";
    EXPECT_EQ(image.FillAmount(), 0.0f);
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(200, 100));
    // The Transform follows: the canvas is at the screen's origin with factor 1.
    EXPECT_NEAR(rect.GetTransform().Position().x, 200.0f, 1e-3f);
}

TEST_F(UiTweenFixture, SingleAxesAndDepthMoveAlone)
{
    // The depth of 5 shows whether a single-axis tween disturbs the other components. Each 0.2 s
    // tween ends within its 0.3 s wait, before the next one starts.
    rect.SetAnchoredPosition3D({10, 20, 5});
    engine::DOAnchorPosX(rect, 50, 0.2f);
    Seconds(0.3);
    EXPECT_EQ(rect.AnchoredPosition3D(), glm::vec3(50, 20, 5));
    engine::DOAnchorPosY(rect, -20, 0.2f);
    Seconds(0.3);
    EXPECT_EQ(rect.AnchoredPosition3D(), glm::vec3(50, -20, 5));
    engine::DOAnchorPos3D(rect, {0, 0, -1}, 0.2f);
    Seconds(0.3);
    EXPECT_EQ(rect.AnchoredPosition3D(), glm::vec3(0, 0, -1));
}

TEST_F(UiTweenFixture, AZeroDurationFadeLandsAtTheNextFrameNotInTheCall)
{
    auto& group = canvas.GetGameObject().AddComponent<engine::CanvasGroup>();
    bool done = false;
    engine::DOFade(group, 0.0f, 0.0f).OnComplete([&] { done = true; });
    EXPECT_EQ(group.Alpha(), 1.0f);
    EXPECT_FALSE(done);
    ui.t.Tick();
    EXPECT_EQ(group.Alpha(), 0.0f);
    EXPECT_TRUE(done);
}

TEST_F(UiTweenFixture, TheComponentIsTheTarget)
{
    engine::DOFillAmount(image, 0.0f, 1.0f);
    EXPECT_TRUE(engine::Tweens().IsTweening(engine::ObjectRef(&image)));
    // Kill returns the number of tweens it stopped, found here by the component and not by a
    // handle.
    EXPECT_EQ(engine::Tweens().Kill(engine::ObjectRef(&image)), 1);

    bool completed = false;
    engine::DOAnchorPos(rect, {500, 500}, 1.0f).OnComplete([&] { completed = true; });
    Seconds(0.1);
    ui.Scene().Destroy(image.GetGameObject());
    // Well past the tween's 1 s, so one that outlived its target would have completed by now.
    Seconds(2.0);
    EXPECT_FALSE(completed);
    EXPECT_EQ(engine::Tweens().TotalActive(), 0);
}

} // namespace
