// The UI animation components: start time, loops, the reserved ids under a game reset, completion on
// restart and disable, and each component's property.

#include "core/GameEvents.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/animators/AnchorMover.h"
#include "ui/animators/Mover.h"
#include "ui/animators/Rotator.h"
#include "ui/animators/Scaler.h"
#include "ui/animators/TextBlinker.h"

#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace
{
using TavrinSDKSlim::GameManagerV1::GameEvents;
using TavrinSDKSlim::GameManagerV1::TweenIDs;

// Each test builds components in the scene of one test engine, starts them and advances them in
// frames of 1/60 s, then compares the property with the value the tween should have at that
// moment. The Scaler made here reads as 1 + 2t after t seconds, so a wrong start, a lost pause or
// a missed reset shows up as a different number. GameReset combines the tween kill with the reset
// event, because what an animator shows after a reset depends on both.
class AnimatorTest : public ::testing::Test
{
  protected:
    /// A Scaler from scale 1 to 3 over 1 s, linear, on a fresh object.
    TavrinSDKSlim::Scaler& MakeScaler()
    {
        // Only the final scale is set here. The duration, the easing and the start scale of 1 are
        // defaults, so changing one of those defaults shifts the numbers expected throughout these
        // tests.
        auto& scaler = t.Scene().CreateObject("Scaled").AddComponent<TavrinSDKSlim::Scaler>();
        scaler.FinalScale = glm::vec3(3.0f);
        return scaler;
    }
    // One axis is enough because the tests only set uniform final scales.
    static float ScaleOf(const engine::Component& i_Component)
    {
        return i_Component.GetTransform().LocalScale().x;
    }
    /// What the game reset does to tweens and animators.
    static void GameReset()
    {
        // Tweens whose id is in the exclusion list keep running. The event comes second, so
        // animators hear of the reset when the other tweens are already gone.
        engine::Tweens().KillAll(false, TweenIDs::ExclusionList());
        GameEvents::OnGameReset.Raise();
    }
    // Rounds to the nearest whole frame: 0.25 s is 15 frames and 5.5 s is 330. Truncating could
    // lose a frame when the product lands just below a whole number.
    void Seconds(double i_Seconds) { t.TickFrames(static_cast<int>(std::lround(i_Seconds * 60.0))); }

    test::TestEngine t;
};

TEST_F(AnimatorTest, StartTimeIsUsedOnlyStrictlyBetweenZeroAndOne)
{
    // A start time of 0.5 begins at 1 + 2 * 0.5 = 2 and reaches 2.5 a quarter of a second later.
    // Both 0 and 1 begin at scale 1, so 1 does not mean "jump to the end".
    const struct
    {
        float startTime;
        float afterStart;
        float afterQuarter;
    } cases[] = {{0.0f, 1.0f, 1.5f}, {1.0f, 1.0f, 1.5f}, {0.5f, 2.0f, 2.5f}};
    for (const auto& c : cases)
    {
        auto& scaler = MakeScaler();
        scaler.StartTime = c.startTime;
        scaler.StartAnimation();
        // Read before any frame has run: the start offset has to be applied by StartAnimation
        // itself.
        EXPECT_NEAR(ScaleOf(scaler), c.afterStart, 1e-4f) << c.startTime;
        Seconds(0.25);
        EXPECT_NEAR(ScaleOf(scaler), c.afterQuarter, 1e-3f) << c.startTime;
    }
}

TEST_F(AnimatorTest, LoopCountMinusOneLoopsForEverZeroAndOnePlayOnePass)
{
    for (const int loops : {-1, 0, 1})
    {
        auto& scaler = MakeScaler();
        scaler.LoopCount = loops;
        scaler.StartAnimation();
        // Five whole passes plus half of a sixth, so an endless loop stands at 1 + 2 * 0.5 = 2,
        // while a single pass ended long ago and rests on 3.
        Seconds(5.5);
        if (loops < 0)
        {
            EXPECT_TRUE(scaler.Tween.IsActive());
            EXPECT_NEAR(ScaleOf(scaler), 2.0f, 1e-3f) << "half-way through its sixth pass";
        }
        else
        {
            EXPECT_FALSE(scaler.Tween.IsActive()) << loops;
            EXPECT_FLOAT_EQ(ScaleOf(scaler), 3.0f) << loops;
        }
    }
}

TEST_F(AnimatorTest, AGameResetSparesTheReservedIdsAndResetsTheOthers)
{
    const struct
    {
        int sharedId;
        bool survives;
    } cases[] = {{TweenIDs::NoKillOnReset, true}, {TweenIDs::RateUsRays, true}, {TweenIDs::Default, false}};
    for (const auto& c : cases)
    {
        auto& scaler = MakeScaler();
        scaler.UseSharedTweenID = true;
        scaler.SharedTweenID = c.sharedId;
        scaler.StartAnimation();
        // Half a pass gives 2, which is neither the start nor the end value. After the reset, 2
        // therefore means the animator was left alone, and 1 means it went back to its captured
        // scale. A survivor must ignore the raised event as well as outlive the kill.
        Seconds(0.5);
        GameReset();
        EXPECT_EQ(scaler.Tween.IsActive(), c.survives) << c.sharedId;
        EXPECT_NEAR(ScaleOf(scaler), c.survives ? 2.0f : 1.0f, 1e-3f) << c.sharedId;
        scaler.GetGameObject().SetActive(false); // out of the next case's reset
    }

    // Without the shared id the own Id tags the tween, unless it is k_NoId.
    auto& tagged = MakeScaler();
    tagged.Id = 42;
    tagged.StartAnimation();
    EXPECT_EQ(tagged.Tween.Id(), 42);
    // Id keeps its default here, so this also checks that an animator nobody configured leaves its
    // tween untagged.
    auto& untagged = MakeScaler();
    untagged.StartAnimation();
    EXPECT_EQ(untagged.Tween.Id(), engine::detail::TweenHandle::k_NoId);
}

TEST_F(AnimatorTest, RestartingCompletesTheRunningTweenFirst)
{
    auto& scaler = MakeScaler();
    // With IsRelative the final scale is an offset: the first start runs from 1 to 2 and stands at
    // 1.5 half-way.
    scaler.FinalScale = glm::vec3(1.0f);
    scaler.IsRelative = true; // +1 per start
    scaler.StartAnimation();
    Seconds(0.5);
    EXPECT_NEAR(ScaleOf(scaler), 1.5f, 1e-3f);
    // Completing first moves the scale to 2, so the second run goes from 2 to 3 and reads 2.5
    // half-way. Continuing from 1.5 instead would read 2.0 there.
    scaler.StartAnimation();
    EXPECT_FLOAT_EQ(ScaleOf(scaler), 2.0f) << "snapped to the first tween's end";
    Seconds(0.5);
    EXPECT_NEAR(ScaleOf(scaler), 2.5f, 1e-3f) << "then on from there";

    // The paused half second must not count: a further quarter second after continuing gives 2.75,
    // where a tween that kept its time running would already have reached 3.
    scaler.PauseAnimation();
    Seconds(0.5);
    EXPECT_NEAR(ScaleOf(scaler), 2.5f, 1e-3f);
    scaler.ContinueAnimation();
    Seconds(0.25);
    EXPECT_NEAR(ScaleOf(scaler), 2.75f, 1e-3f);
}

TEST_F(AnimatorTest, DisablingMidTweenLeavesTheEndValueAndEnablingResets)
{
    auto& scaler = MakeScaler();
    scaler.StartAnimation();
    Seconds(0.5);
    // The tween is at 2 when the component is disabled; it is completed, not frozen there.
    scaler.SetEnabled(false);
    EXPECT_FLOAT_EQ(ScaleOf(scaler), 3.0f);
    scaler.SetEnabled(true);
    EXPECT_FLOAT_EQ(ScaleOf(scaler), 1.0f) << "back to the scale captured at creation";
    EXPECT_FALSE(scaler.Tween.IsActive()) << "no PlayOnEnable, no new start";

    // Setting the flag starts nothing by itself. It acts on the next enable, hence the off and on
    // again.
    scaler.PlayOnEnable = true;
    scaler.SetEnabled(false);
    scaler.SetEnabled(true);
    EXPECT_TRUE(scaler.Tween.IsActive());
}

TEST_F(AnimatorTest, EachComponentAnimatesItsPropertyAndResetsItToTheCapture)
{
    // Rotator: adds the rotation around the object's own axes.
    auto& spinning = t.Scene().CreateObject("Needle");
    spinning.GetTransform().SetLocalEulerAngles({0, 0, 10});
    auto& rotator = spinning.AddComponent<TavrinSDKSlim::Rotator>();
    // The rotation is an offset from the 10 degrees set above, ending at 100; an absolute target
    // would end at 90.
    rotator.FinalLocalRotation = {0, 0, 90};
    rotator.StartAnimation();
    Seconds(1.0);
    EXPECT_NEAR(spinning.GetTransform().LocalEulerAngles().z, 100.0f, 1e-2f);
    rotator.ResetValues();
    EXPECT_NEAR(spinning.GetTransform().LocalEulerAngles().z, 10.0f, 1e-2f);

    // Mover: each start begins from the captured position.
    auto& moving = t.Scene().CreateObject("Mover");
    // Set before the component is added, because the position is captured when the Mover is
    // created.
    moving.GetTransform().SetLocalPosition({1, 0, 0});
    auto& mover = moving.AddComponent<TavrinSDKSlim::Mover>();
    mover.FinalPosition = {11, 0, 0};
    // Moves the object away after the capture. Half-way from 1 to 11 is x = 6 with y = 0; a start
    // from the current place would give x = 30.5 and y = 25.
    moving.GetTransform().SetLocalPosition({50, 50, 0});
    mover.StartAnimation();
    Seconds(0.5);
    EXPECT_NEAR(moving.GetTransform().Position().x, 6.0f, 1e-3f);
    EXPECT_NEAR(moving.GetTransform().Position().y, 0.0f, 1e-3f);

    // AnchorMover: the anchored position, in canvas units.
    auto& element = t.Scene().CreateObject("Element");
    element.AddComponent<engine::RectTransform>().SetAnchoredPosition({5, 5});
    auto& anchor = element.AddComponent<TavrinSDKSlim::AnchorMover>();
    // A quarter of the way from 5 to 25 is 10.
    anchor.FinalPosition = {25, 5, 0};
    anchor.StartAnimation();
    Seconds(0.25);
    EXPECT_NEAR(element.GetComponent<engine::RectTransform>()->AnchoredPosition().x, 10.0f, 1e-3f);
    anchor.ResetValues();
    EXPECT_EQ(element.GetComponent<engine::RectTransform>()->AnchoredPosition(), glm::vec2(5, 5));

    // TextBlinker: shows Initial from its creation, blinks to Final.
    auto& labelled = t.Scene().CreateObject("Label");
    // The object stays inactive until both colours and the label are set, so the blinker has them
    // when it is activated. The initial colour is then checked with no start and no frame in
    // between.
    labelled.SetActive(false);
    auto& text = labelled.AddComponent<engine::Text>();
    auto& blinker = labelled.AddComponent<TavrinSDKSlim::TextBlinker>();
    blinker.Initial = {1, 1, 1, 1};
    blinker.Final = {1, 0, 0, 1};
    blinker.Text = &text;
    labelled.SetActive(true);
    EXPECT_EQ(text.GetColor(), blinker.Initial);
    blinker.StartAnimation();
    Seconds(1.0);
    EXPECT_EQ(text.GetColor(), blinker.Final);

    // A blinker without a label starts nothing.
    auto& bare = t.Scene().CreateObject("Bare").AddComponent<TavrinSDKSlim::TextBlinker>();
    bare.StartAnimation();
    EXPECT_FALSE(bare.Tween.IsActive());
}

} // namespace
