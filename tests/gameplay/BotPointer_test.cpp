// Off-screen pointers: who gets one, where it goes in each mode, its show and hide, and the pool per
// level.
//
// The fixture's camera makes projections exact and easy to do by hand: an orthographic camera at
// (0, 0, -200) looking along +Z, half-height 1024 world units, on a 1024 x 2048 screen. So a point
// (x, y, 0) lands on the screen at s = (x + 512, y + 1024, 200): one world unit is one pixel, and
// v = s - (W/2, H/2, 0) is just (x, y, 200).

#include "core/GameEvents.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "gameplay/BotPointer.h"
#include "gameplay/BotPointerManager.h"
#include "gameplay/CameraManager.h"
#include "support/ScopedScreen.h"
#include "support/ScoreScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{
using TavrinSDKSlim::ePoolType;
using TavrinSDKSlim::GameManagerV1::GameEvents;
using test::ScoreScene;

// Bots whose v has a whole length (v = (x, y, 200)):
const glm::vec3 k_A{600.0f, 300.0f, 0.0f}; // |v| = 700, n = (6, 3, 2) / 7
const glm::vec3 k_B{-990.0f, 0.0f, 0.0f};  // |v| = 1010, n = (-99, 0, 20) / 101
const glm::vec3 k_C{0.0f, 1242.0f, 0.0f};  // |v| = 1258, n = (0, 621, 100) / 629
// Projects to s = (612, 1124, 200), inside the 1024 x 2048 screen, so this bot should neither get
// a pointer nor use up one of the PointerNumber slots.
const glm::vec3 k_OnScreen{100.0f, 100.0f, 0.0f};
const glm::vec3 k_OnLeftEdge{-512.0f, 0.0f, 0.0f}; // s.x = 0 exactly

// Keeps the order of the bots, which matters to both callers: Initialize pairs pointer j with bot
// j, and UpdatePointers serves the bots in the order given.
std::vector<engine::Ref<Bot>> Refs(const std::vector<Bot*>& i_Bots)
{
    return {i_Bots.begin(), i_Bots.end()};
}

// Builds a level's worth of bots with a pointer each. Bot ids start at 1 while the lists start at
// 0, so the bot and the pointer of id n both sit at index n - 1. No level has started when the
// constructor ends: until a test raises OnLevelStarted, a refresh shows nothing.
class PointerArena
{
  public:
    explicit PointerArena(std::vector<glm::vec3> i_BotPositions = {k_A, k_B, k_C})
    {
        PointerData& p = Pointer();
        p.PointerNumber = 3;
        p.MinMaxScale = {0.5f, 1.5f};
        // The band is 2000 wide, so the scale falls from 1.5 by k = (|v| - 100) / 2000. All three
        // default bots lie inside it: their |v| are 700, 1010 and 1258.
        p.MinMaxDistance = {100.0f, 2100.0f};
        p.ShowScaleDuration = 0.2f;
        p.ShowScaleEase = static_cast<int>(engine::Ease::Linear);
        p.HideScaleDuration = 0.1f;
        p.HideScaleEase = static_cast<int>(engine::Ease::Linear);
        p.Mode = eMode::CircularClamp;
        p.Offset = 64.0f;
        // The coefficient is taken of the screen's height: 0.3125 * 2048 = 640.
        p.CircleRadiusCoefHeight = 0.3125f; // r = 640 pixels
        // The count includes the human player, hence the + 1: three bots make a level of four.
        scene.Config().Levels.PlayerNumber = {static_cast<int>(i_BotPositions.size()) + 1};

        engine::GameObject& eye = scene.t.Scene().CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.GetTransform().SetPosition({0.0f, 0.0f, -200.0f});
        camera = &eye.AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        // Half the screen's height in pixels, which is what makes one world unit one pixel.
        // Another size or screen would invalidate the hand-computed positions in the tests below.
        camera->SetOrthographicSize(1024.0f);

        // The pool has to exist before Initialize, which takes one pointer out of it for each bot.
        pool = &scene.MakePointerPool();
        pointers = &scene.t.Scene().CreateObject("Pointers").AddComponent<BotPointerManager>();
        for (std::size_t i = 0; i < i_BotPositions.size(); ++i)
            bots.push_back(&scene.MakeBot(static_cast<int>(i) + 1, i_BotPositions[i]));
        pointers->Initialize(Refs(bots));
    }

    // A reference into the live config, not a copy. Tests change the mode, the count or the
    // distances through it after the arena is built, and the next refresh works with the new
    // values.
    PointerData& Pointer() { return scene.Config().Player.Customization.Pointer; }
    /// One refresh with the bots of these ids, in this order.
    void Refresh(std::initializer_list<int> i_Ids)
    {
        std::vector<engine::Ref<Bot>> order;
        for (int id : i_Ids)
            order.emplace_back(bots[static_cast<std::size_t>(id - 1)]);
        pointers->UpdatePointers(order);
    }
    BotPointer& PointerOf(int i_Id) { return *pointers->Pointers()[static_cast<std::size_t>(i_Id - 1)]; }
    /// The ids of the bots whose pointer is shown.
    std::vector<int> Shown()
    {
        // Ids come out in ascending order whatever order the refresh used: with two slots and the
        // order 3, 1, 2 the result is {1, 3}.
        std::vector<int> ids;
        for (std::size_t i = 0; i < pointers->Pointers().size(); ++i)
            if (pointers->Pointers()[i]->IsShown()) ids.push_back(static_cast<int>(i) + 1);
        return ids;
    }
    // How many pointers are out of the pool at the moment, shown or hidden. The pool may have no
    // entry for the type, in which case Find gives null and the count is zero.
    std::size_t HandedOut() const
    {
        const auto* active = pool->ActiveObjects.Find(ePoolType::BotPointer);
        return active ? active->size() : 0u;
    }

    // The screen first: the projections and the manager read it.
    test::ScopedScreen screen{1024, 2048};
    // Members are built in the order of declaration and destroyed in reverse, so the screen size
    // is set before the scene exists and outlasts it. The raw pointers below refer to objects of
    // this scene and must not be used after it.
    ScoreScene scene;
    engine::Camera* camera = nullptr;
    TavrinSDKSlim::PoolManager* pool = nullptr;
    BotPointerManager* pointers = nullptr;
    std::vector<Bot*> bots;
};

// The tolerance is a thousandth of a pixel for positions. A failing axis does not end the check,
// so one run reports every axis that is off.
void ExpectNear(const glm::vec3& i_Actual, const glm::vec3& i_Expected, const char* i_What)
{
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(i_Actual[axis], i_Expected[axis], 1e-3f) << i_What << " axis " << axis;
}

// =============================================================================================

TEST(BotPointerTest, OnlyPointsStrictlyInsideTheScreenAreOnScreen)
{
    // isInsideScreen is static and takes only a point, so the size it compares with is the current
    // screen's, which has to be set first.
    test::ScopedScreen screen(1024, 2048);
    const struct
    {
        glm::vec3 point;
        bool inside;
    } cases[] = {
        {{512, 1024, 5}, true},  {{1, 1, 0}, true},        {{1023, 2047, 0}, true},
        {{0, 1024, 0}, false},   {{1024, 1024, 0}, false}, {{512, 0, 0}, false},
        {{512, 2048, 0}, false}, {{-3, 1024, 0}, false},   {{512, 2100, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BotPointerManager::isInsideScreen(c.point), c.inside)
            << c.point.x << ", " << c.point.y << ": the edge itself is off screen";
}

TEST(BotPointerTest, PlacementPerModeMatchesHandComputedProjections)
{
    // r = 640, margin 64: x is kept in [64, 960], y in [64, 1984].
    // A: s = (1112, 1324, 200), n = (6, 3, 2) / 7, k = (700 - 100) / 2000 = 0.3, scale 1.5 - k = 1.2
    // B: s = (-478, 1024, 200), n = (-99, 0, 20) / 101, k = 910 / 2000 = 0.455, scale 1.045
    struct Case
    {
        eMode mode;
        glm::vec3 a;
        glm::vec3 b;
    };
    // Circular puts the pointer at the centre plus r * n and may leave the screen: A gets x = 512
    // + 548.6 = 1060.6. CircularClamp pulls that back to 960 and drops the depth, keeping y =
    // 1298.3. Quad clamps the projected point itself, so A's x goes from 1112 to 960 while its y
    // stays 1324. B's y is the centre's in each mode, and both clamps bring its x up to 64.
    const Case cases[] = {
        {eMode::Circular,
         {512 + 640 * 6 / 7.0f, 1024 + 640 * 3 / 7.0f, 640 * 2 / 7.0f},
         {512 - 640 * 99 / 101.0f, 1024, 640 * 20 / 101.0f}},
        {eMode::CircularClamp, {960, 1024 + 640 * 3 / 7.0f, 0}, {64, 1024, 0}},
        {eMode::Quad, {960, 1324, 0}, {64, 1024, 0}},
        {static_cast<eMode>(3), {1112, 1324, 200}, {-478, 1024, 200}}, // no mode: the screen point itself
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(c.mode)));
        PointerArena arena({k_A, k_B});
        arena.Pointer().Mode = c.mode;
        GameEvents::OnLevelStarted.Raise();
        arena.Refresh({1, 2});

        const engine::Transform& a = arena.PointerOf(1).GetTransform();
        const engine::Transform& b = arena.PointerOf(2).GetTransform();
        ExpectNear(a.Position(), c.a, "A's position");
        ExpectNear(b.Position(), c.b, "B's position");
        // Only the screen part of v counts for the rotation: A's (600, 300) normalizes to (2, 1) /
        // sqrt(5), with the depth of 200 left out.
        ExpectNear(a.Up(), glm::vec3(2, 1, 0) / std::sqrt(5.0f), "A's up axis points at the bot");
        ExpectNear(b.Up(), {-1, 0, 0}, "B's up axis points at the bot");
        ExpectNear(a.Forward(), {0, 0, 1}, "forward stays +Z");
        ExpectNear(a.LocalScale(), glm::vec3(1.2f), "A's scale");
        ExpectNear(b.LocalScale(), glm::vec3(1.045f), "B's scale");
    }
}

TEST(BotPointerTest, ScaleFollowsTheDistanceBandAndStopsAtItsEnds)
{
    PointerArena arena;
    // With the band set to the bots' own distances, A has k = 0 and C has k = 1. B lies between: k
    // = (1010 - 700) / 558 = 0.556, which gives a scale of 0.944.
    arena.Pointer().MinMaxDistance = {700.0f, 1258.0f}; // A at the near end, C at the far end
    GameEvents::OnLevelStarted.Raise();
    arena.Refresh({1, 2, 3});
    EXPECT_FLOAT_EQ(arena.PointerOf(1).GetTransform().LocalScale().x, 1.5f) << "near: MinMaxScale.y";
    EXPECT_FLOAT_EQ(arena.PointerOf(2).GetTransform().LocalScale().x, 1.5f - 310.0f / 558.0f);
    EXPECT_FLOAT_EQ(arena.PointerOf(3).GetTransform().LocalScale().x, 0.5f)
        << "far: MinMaxScale.x, even hidden";
    EXPECT_FALSE(arena.PointerOf(3).IsShown()) << "|v| = MinMaxDistance.y is too far";
}

// A pointer goes to a living bot in the passed list that is off screen and nearer than
// MinMaxDistance.y, as long as slots remain. Bots that fail a condition are skipped without using
// a slot, so a later bot can still have it.
TEST(BotPointerTest, WhoGetsAPointer)
{
    struct Case
    {
        const char* name;
        std::vector<glm::vec3> bots; ///< ids 1, 2, 3
        int pointerNumber;
        float maxDistance;
        bool started;
        std::vector<int> dead;
        std::vector<int> order; ///< as the level passes them, nearest first
        std::vector<int> shown;
    };
    // In the second case C and A come first in the order and take both slots, leaving none for B.
    // In the two cases at 1258 and 1259 only C's |v| of 1258 is at stake, which shows that the
    // limit itself is excluded.
    const std::vector<Case> cases = {
        {"all three off screen and near", {k_A, k_B, k_C}, 3, 2100, true, {}, {1, 2, 3}, {1, 2, 3}},
        {"PointerNumber 2: the first two in the level's order",
         {k_A, k_B, k_C},
         2,
         2100,
         true,
         {},
         {3, 1, 2},
         {1, 3}},
        {"an on-screen bot takes no slot", {k_OnScreen, k_B, k_C}, 2, 2100, true, {}, {1, 2, 3}, {2, 3}},
        {"a dead bot takes no slot", {k_A, k_B, k_C}, 2, 2100, true, {1}, {1, 2, 3}, {2, 3}},
        {"a bot on the screen's edge is off screen", {k_OnLeftEdge, k_B, k_C}, 3, 2100, true, {}, {1}, {1}},
        {"|v| equal to MinMaxDistance.y is too far", {k_A, k_B, k_C}, 3, 1258, true, {}, {1, 2, 3}, {1, 2}},
        {"just inside MinMaxDistance.y", {k_A, k_B, k_C}, 3, 1259, true, {}, {1, 2, 3}, {1, 2, 3}},
        {"bots the level left out", {k_A, k_B, k_C}, 3, 2100, true, {}, {2}, {2}},
        {"nothing before the level starts", {k_A, k_B, k_C}, 3, 2100, false, {}, {1, 2, 3}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PointerArena arena(c.bots);
        arena.Pointer().PointerNumber = c.pointerNumber;
        arena.Pointer().MinMaxDistance.y = c.maxDistance;
        if (c.started) GameEvents::OnLevelStarted.Raise();
        for (int id : c.dead)
            arena.bots[static_cast<std::size_t>(id - 1)]->Dead();

        // Every pointer shown first, so that the refresh's hides are seen as well as its shows.
        for (Bot* bot : arena.bots)
            arena.PointerOf(bot->Id).Show();

        std::vector<engine::Ref<Bot>> order;
        for (int id : c.order)
            order.emplace_back(arena.bots[static_cast<std::size_t>(id - 1)]);
        arena.pointers->UpdatePointers(order);
        EXPECT_EQ(arena.Shown(), c.shown);
        // Order counts the slots taken by this refresh, so it has to match the number shown, and
        // be zero when no level has started.
        EXPECT_EQ(arena.pointers->Order(), static_cast<int>(c.shown.size()));
    }
}

TEST(BotPointerTest, ShowsGrowHidesShrinkAndADeadBotLosesItsPointerAtTheNextRefresh)
{
    PointerArena arena;
    BotPointer& pointer = arena.PointerOf(1);
    // Two scales are at work: the distance scale sits on the pointer's own transform, while
    // showing and hiding animate this one between 0 and 1. They can therefore run at the same time
    // without overwriting each other.
    const engine::Transform& scaler = *pointer.Scaler();
    EXPECT_FALSE(pointer.GetGameObject().ActiveSelf()) << "pointers start hidden";

    GameEvents::OnLevelStarted.Raise();
    arena.Refresh({1});
    EXPECT_TRUE(pointer.GetGameObject().ActiveSelf());
    EXPECT_TRUE(pointer.IsShown());
    // TickUntil takes a point on the clock, not a length of time, so the times in this test add up
    // from zero.
    arena.scene.t.TickUntil(0.1); // halfway through the 0.2 s linear growth
    EXPECT_NEAR(scaler.LocalScale().x, 0.5f, 1e-4f);
    // Had this second refresh restarted the growth from zero, the scale at 0.15 s would be 0.25
    // instead of 0.75.
    arena.Refresh({1});
    arena.scene.t.TickUntil(0.15);
    EXPECT_NEAR(scaler.LocalScale().x, 0.75f, 1e-4f) << "a refresh of a shown pointer does not restart it";
    arena.scene.t.TickUntil(0.25);
    EXPECT_FLOAT_EQ(scaler.LocalScale().x, 1.0f);

    arena.bots[0]->Dead();
    EXPECT_TRUE(pointer.IsShown()) << "nothing changes until the next refresh";
    arena.Refresh({1});
    EXPECT_FALSE(pointer.IsShown());
    // The hide began at 0.25 s, so it is half done here and ends at 0.35 s; 0.37 s below is safely
    // past its end.
    arena.scene.t.TickUntil(0.30); // halfway through the 0.1 s shrink
    EXPECT_NEAR(scaler.LocalScale().x, 0.5f, 1e-4f);
    EXPECT_TRUE(pointer.GetGameObject().ActiveSelf());
    arena.scene.t.TickUntil(0.37);
    EXPECT_FLOAT_EQ(scaler.LocalScale().x, 0.0f);
    EXPECT_FALSE(pointer.GetGameObject().ActiveSelf()) << "the object goes when the shrink completes";
}

TEST(BotPointerTest, EachLevelReturnsThePreviousPointersAndTakesFreshOnes)
{
    PointerArena arena;
    // Reads the manager's list afresh on each call, because Initialize replaces the pointers. A
    // failed ASSERT leaves only this lambda, and the test goes on.
    const auto expectFresh = [&](const std::vector<Bot*>& i_Bots)
    {
        ASSERT_EQ(arena.pointers->Pointers().size(), i_Bots.size());
        // Pointers that were not returned would show up here: after the second level the count
        // would be 3 + 2 = 5 instead of 2.
        EXPECT_EQ(arena.HandedOut(), i_Bots.size()) << "the previous level's pointers went back to the pool";
        for (std::size_t j = 0; j < i_Bots.size(); ++j)
        {
            const BotPointer& pointer = *arena.pointers->Pointers()[j];
            EXPECT_EQ(pointer.TrackedBot(), i_Bots[j]) << "pointer " << j << " tracks bot " << j;
            EXPECT_EQ(pointer.ArrowImage()->GetColor(), i_Bots[j]->VisualsData.PlayerColor);
            EXPECT_FALSE(pointer.GetGameObject().ActiveSelf()) << "no pointer stays on screen";
            EXPECT_EQ(pointer.GetGameObject().Parent(), &arena.pointers->GetGameObject());
        }
    };
    expectFresh(arena.bots);

    // All three pointers are put on screen first, so that finding them hidden after the next
    // Initialize means something.
    GameEvents::OnLevelStarted.Raise();
    arena.Refresh({1, 2, 3});
    ASSERT_EQ(arena.Shown(), (std::vector<int>{1, 2, 3}));

    // The next level has two bots: new characters, fewer pointers.
    arena.scene.Config().Levels.PlayerNumber = {3};
    // Comes before Initialize, as in a level load, and ends the started state. Both new bots are
    // off screen and in range, so without it the refresh below would show them.
    GameEvents::OnLevelLoaded.Raise();
    std::vector<Bot*> next{&arena.scene.MakeBot(1, k_B), &arena.scene.MakeBot(2, k_A)};
    arena.pointers->Initialize(Refs(next));
    expectFresh(next);
    arena.pointers->UpdatePointers(Refs(next));
    EXPECT_TRUE(arena.Shown().empty()) << "the level-loaded event holds the pointers back until the start";

    // A game reset takes every pooled object back before the level after it is built.
    GameEvents::OnGameReset.Raise();
    EXPECT_EQ(arena.HandedOut(), 0u);
    // The reset has already emptied the pointers out of the manager's hands, so this Initialize
    // must cope with having none to return and still end with exactly two handed out.
    arena.pointers->Initialize(Refs(next));
    expectFresh(next);
}

} // namespace
