// The energy store, the two progress bars, and the energy items' life: appear, activation,
// collection and return to the pool.

#include "core/GameEvents.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "gameplay/EnergyCollector.h"
#include "gameplay/EnergyManager.h"
#include "gameplay/Player.h"
#include "gameplay/ProgressBar.h"
#include "support/ArenaConfig.h"
#include "support/ArenaLevelScene.h"
#include "support/TestEngine.h"
#include "ui/widgets/ProgressBar.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
using engine::GameObject;

// Fixture for the store and the bars alone: no level, pool or items, so a test drives the store
// and the bars directly and moves time itself through `t`.
class EnergyTest : public ::testing::Test
{
  protected:
    test::TestEngine t;
    test::ScopedArenaConfig config;

    EnergyManager& Store() { return EnergyManager::Instance(); }

    /// A bar object with its fill image on the child "Fill Image", wired by SetRefs.
    ProgressBar& MakeBar()
    {
        // The fill image sits two levels below the bar, under the frame, so SetRefs has to find it
        // as a grandchild. It starts at 0, which the animation figures below rely on.
        GameObject& bar = t.Scene().CreateObject("Energy Bar");
        GameObject& frame = t.Scene().CreateObject("Frame", &bar);
        t.Scene().CreateObject("Fill Image", &frame).AddComponent<engine::Image>().SetFillAmount(0.0f);
        ProgressBar& progress = bar.AddComponent<ProgressBar>();
        // SetRefs runs last because the image has to exist before it can be looked up; the tests
        // read the result through FillImage().
        progress.SetRefs();
        return progress;
    }
};

// -- the store --------------------------------------------------------------------------------------

TEST_F(EnergyTest, StoreClampsToCapacityAndSpendingReturnsTheFractionHeld)
{
    EnergyManager& store = Store();
    store.SetEnergy(150.0f);
    EXPECT_FLOAT_EQ(store.Energy(), 100.0f);
    EXPECT_FLOAT_EQ(store.EnergyCoef(), 1.0f);
    store.SetEnergy(-5.0f);
    EXPECT_FLOAT_EQ(store.Energy(), 0.0f);

    using Spend = std::function<float(EnergyManager&)>;
    // Both ways of spending are wrapped in one signature so that the same checks run on each.
    const Spend kick = [](EnergyManager& s) { return s.Kick(); };
    const Spend push = [](EnergyManager& s) { return s.Push(); };
    for (const Spend& spend : {kick, push})
        for (const float held : {100.0f, 25.0f, 0.0f})
        {
            store.SetEnergy(held);
            // The return value is the share of the capacity of 100, not the amount: 25 held gives
            // 0.25. The call also empties the store, whatever it held.
            EXPECT_FLOAT_EQ(spend(store), held / 100.0f) << held;
            EXPECT_FLOAT_EQ(store.Energy(), 0.0f);
            EXPECT_FLOAT_EQ(spend(store), 0.0f) << "an empty store spends nothing";
        }
}

TEST_F(EnergyTest, EachGainDrawsFromItsOwnRangeTimesTheCapacity)
{
    // The ranges are disjoint, so a gain that read another record's range shows.
    struct Case
    {
        const char* name;
        std::function<void(EnergyManager&)> add;
        float min, max;
    };
    // The bounds are energy units, the configured fractions times the capacity of 100: 10 to 11
    // per item stands for 0.10 to 0.11.
    const Case cases[] = {
        {"PerItem", [](EnergyManager& s) { s.AddEnergyPerItem(); }, 10.0f, 11.0f},
        {"PerBlock", [](EnergyManager& s) { s.AddEnergyPerBlock(); }, 20.0f, 21.0f},
        {"PerAttack", [](EnergyManager& s) { s.AddEnergyPerAttack(); }, 30.0f, 31.0f},
        {"PerKill", [](EnergyManager& s) { s.AddEnergyPerKill(); }, 40.0f, 41.0f},
    };
    EnergyManager& store = Store();
    for (const Case& c : cases)
    {
        // The smallest gain is 10, so a negative value can only mean that no draw has been
        // recorded yet.
        float first = -1.0f;
        bool varied = false;
        for (int i = 0; i < 8; ++i)
        {
            // Emptying the store first makes Energy() equal to one single gain. Without it, three
            // kills at 40 or more would already be cut off at 100 and the range checks would fail.
            store.SetEnergy(0.0f);
            c.add(store);
            EXPECT_GE(store.Energy(), c.min) << c.name;
            EXPECT_LE(store.Energy(), c.max) << c.name;
            if (first < 0.0f) first = store.Energy();
            // The first pass compares the value with itself and adds nothing; one different draw
            // among the other seven is enough.
            varied |= store.Energy() != first;
        }
        EXPECT_TRUE(varied) << c.name << ": every call draws anew";
    }
    // 95 plus at least 40 would be 135 or more, so the cap must act on gains as it does on
    // SetEnergy.
    store.SetEnergy(95.0f);
    store.AddEnergyPerKill();
    EXPECT_FLOAT_EQ(store.Energy(), 100.0f) << "energy beyond the capacity is discarded";
}

TEST_F(EnergyTest, InitializeEmptiesTheStoreAndTheBarFollowsEveryChange)
{
    ProgressBar& bar = MakeBar();
    EnergyManager& store = Store();
    store.SetEnergyBar(&bar);
    store.SetEnergy(60.0f);
    store.AddEnergyPerItem();
    // The gain is random, leaving 70 to 71 in the store, so the expected fill is read from the
    // store instead of written as a constant.
    const float coef = store.EnergyCoef();
    // The argument is a point on the clock, not a span. The bar animates for 1 s, so the fill is
    // compared only once it has arrived; the wait until 2.0 below gives the next change its own
    // second.
    t.TickUntil(1.0);
    EXPECT_NEAR(bar.FillImage()->FillAmount(), coef, 1e-5f);

    store.Initialize();
    EXPECT_FLOAT_EQ(store.Energy(), 0.0f);
    t.TickUntil(2.0);
    EXPECT_NEAR(bar.FillImage()->FillAmount(), 0.0f, 1e-5f);
}

// -- the bars ---------------------------------------------------------------------------------------

TEST_F(EnergyTest, FillAnimationJumpsToItsEndWhenANewValueArrives)
{
    ProgressBar& bar = MakeBar();
    engine::Image& fill = *bar.FillImage();
    bar.SetValue(0.5f, true); // linear, 1 s
    // 15 frames are 0.25 s at 60 frames a second, so the fill has covered a quarter of 0 to 0.5,
    // which is 0.125.
    t.TickFrames(15);         // a quarter of the way
    EXPECT_NEAR(fill.FillAmount(), 0.125f, 1e-3f);

    bar.SetValue(0.8f, true);
    // No frame runs between the call and this check, so the jump from 0.125 to 0.5 happens inside
    // SetValue itself.
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.5f) << "the first animation completes before the second starts";
    t.TickFrames(30);
    // Half of the way from 0.5 to 0.8 is 0.65. Had the second animation started from the
    // interrupted 0.125, the fill would read about 0.46 here.
    EXPECT_NEAR(fill.FillAmount(), 0.65f, 1e-3f) << "the second runs from 0.5";
    t.TickFrames(30);
    EXPECT_NEAR(fill.FillAmount(), 0.8f, 1e-5f);
}

TEST_F(EnergyTest, HealthBarScalesAtOnceWithinZeroAndOne)
{
    ProgressBar& bar = MakeBar();
    // With `false` as second argument the bar shows its value through the x scale of the image's
    // transform, not through the fill amount.
    const engine::Transform& fill = bar.FillImage()->GetTransform();
    // Only the first element names std::pair; the list's type is deduced from it and the other
    // braces convert to it.
    for (const auto& [value, expected] : {std::pair{0.4f, 0.4f}, {1.3f, 1.0f}, {-0.2f, 0.0f}})
    {
        bar.SetValue(value, false);
        EXPECT_EQ(fill.LocalScale(), glm::vec3(expected, 1.0f, 1.0f)) << value;
    }
    // The scale is written directly, so no tween may be left running that could overwrite it
    // later.
    EXPECT_EQ(engine::Tweens().TotalActive(), 0);
}

TEST_F(EnergyTest, SdkBarOpensClosesAndFillsOrEmpties)
{
    GameObject& object = t.Scene().CreateObject("Countdown");
    engine::Image& image = t.Scene().CreateObject("Ring", &object).AddComponent<engine::Image>();
    auto& bar = object.AddComponent<TavrinSDKSlim::ProgressBar>();
    bar.ProgressBarImage = &image;

    bar.SetProgress(0.3f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.3f);
    // The flag is applied when progress is set, so the same 0.3 is passed again and now shows as 1
    // - 0.3 = 0.7.
    bar.InvertProgress = true;
    bar.SetProgress(0.3f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.7f);

    bar.Close();
    EXPECT_FALSE(object.ActiveSelf());
    bar.Open();
    EXPECT_TRUE(object.ActiveSelf());
}

// -- energy items -----------------------------------------------------------------------------------

class EnergyItemTest : public ::testing::Test
{
  protected:
    test::ArenaLevelScene s;
    EnergyData& Energy() { return s.config.Energy(); }
    // This is the store's whole content, not a count of items. One item adds 10 to 11, so a second
    // one would show as 20 or more.
    float Collected() { return EnergyManager::Instance().Energy(); }
};

TEST_F(EnergyItemTest, LevelItemAppearsAndWaitsForTheLevelToStart)
{
    GameObject& pointObject = s.t.Scene().CreateObject("Point");
    SpawnPoint& point = pointObject.AddComponent<SpawnPoint>();
    EnergyItem& item = s.DequeueItem(glm::vec3(0, 0, 2));
    // The link has two halves: the point records the object that occupies it, and the item records
    // the point it must release when collected.
    point.Spawn(&item.GetGameObject());
    item.Spawn(&point);
    EXPECT_FALSE(item.ItemCollider()->Enabled()) << "not collectable before the level starts";
    EXPECT_EQ(item.GetTransform().LocalScale(), glm::vec3(0.0f));
    // 15 frames are 0.25 s, half of the 0.5 s growth, hence a scale of 0.5.
    s.t.TickFrames(15); // linear, 0.5 s
    EXPECT_NEAR(item.GetTransform().LocalScale().x, 0.5f, 1e-3f);
    s.t.TickFrames(15);
    EXPECT_NEAR(item.GetTransform().LocalScale().x, 1.0f, 1e-5f);

    TavrinSDKSlim::GameManagerV1::GameEvents::OnLevelStarted.Raise();
    // Read without a tick in between: the item enables its collider while the event is being
    // raised.
    EXPECT_TRUE(item.ItemCollider()->Enabled());

    // While the game is being played a spawned item is collectable at once.
    s.MakeGameManager(TavrinSDKSlim::GameManagerV1::eGameState::Playing);
    EnergyItem& another = s.DequeueItem(glm::vec3(0, 0, 4));
    // A null point is allowed; the item then has no point to release.
    another.Spawn(nullptr);
    EXPECT_TRUE(another.ItemCollider()->Enabled());
}

TEST_F(EnergyItemTest, ScatteredItemInsideTheSphereWaitsForItsActivationDelay)
{
    s.config.Config().Player.Fight.FallApartActivationDelay = 0.6f;
    s.MakeCollector(glm::vec3(0.0f));
    EnergyItem& item = s.DequeueItem(glm::vec3(0, 0.5f, 0));
    item.SpawnFromCharacter();
    // The flag already reads true while the scattered item waits, so it does not by itself mean
    // that energy was gained: the store is still empty at 0.58 s.
    EXPECT_TRUE(item.IsCollected());
    EXPECT_FALSE(item.ItemCollider()->Enabled());

    // Just short of the 0.6 s delay. The item has been inside the sphere from the start, so only
    // the delay can be holding it back.
    s.t.TickUntil(0.58);
    EXPECT_FLOAT_EQ(Collected(), 0.0f);
    EXPECT_TRUE(item.GetGameObject().ActiveSelf());
    s.t.TickUntil(1.0); // enabled inside the sphere at 0.6 s, it enters at the next physics step
    EXPECT_GE(Collected(), 10.0f);
    EXPECT_TRUE(s.IsPooled(item));
}

TEST_F(EnergyItemTest, AnItemIsCountedOnceWhateverTouchesIt)
{
    s.MakeGameManager(TavrinSDKSlim::GameManagerV1::eGameState::Playing);
    int raised = 0;
    // The event is static and the handler captures a local by reference, so it has to be removed
    // under the same key before the test returns.
    EnergyItem::OnCollect.Add(this, [&](EnergyItem&) { ++raised; });
    EnergyItem& item = s.DequeueItem(glm::vec3(0, 0, 0));
    item.Spawn(nullptr);
    // The spheres are centred half a unit above and below the item, so both overlap it from the
    // first step.
    EnergyCollector& a = s.MakeCollector(glm::vec3(0, 0.5f, 0), "A");
    s.MakeCollector(glm::vec3(0, -0.5f, 0), "B");
    item.Collect(a.GetTransform()); // and both spheres report it at the next step
    s.t.TickUntil(1.0);
    EXPECT_EQ(raised, 1);
    EXPECT_GE(Collected(), 10.0f);
    EXPECT_LE(Collected(), 11.0f);
    EnergyItem::OnCollect.Remove(this);
}

// The item moves, once per physics step, to start + (target now - start) * ease(f), f the share of
// ColletDuration elapsed on the step clock since Collect; the target is read anew each step.
TEST_F(EnergyItemTest, FlyInHomesOnTheMovingCollectorThenFreesItsPoint)
{
    Energy().ColletDuration = 0.2f; // ten physics steps, linear
    GameObject& pointObject = s.t.Scene().CreateObject("Point");
    SpawnPoint& point = pointObject.AddComponent<SpawnPoint>();
    EnergyItem& item = s.DequeueItem(glm::vec3(0, 0, 0));
    point.Spawn(&item.GetGameObject());
    item.Spawn(&point);
    GameObject& target = s.t.Scene().CreateObject("Target");
    target.GetTransform().SetPosition(glm::vec3(0, 0, 4));
    SpawnPoint* collectedFrom = nullptr;
    EnergyItem::OnCollect.Add(this, [&](EnergyItem& i_Item) { collectedFrom = i_Item.CurrentSpawnPoint(); });

    item.Collect(target.GetTransform());
    s.t.Steps(5);
    // The target moves in mid-flight to tell homing from a fixed path: the item must be at (0, 1,
    // 2), whereas a target remembered from Collect would give (0, 0, 2).
    target.GetTransform().SetPosition(glm::vec3(0, 2, 4));
    s.t.Steps(1); // the sixth step's clock reads 5 x 0.02 s after Collect: f = 0.5
    const glm::vec3 expected = glm::vec3(0, 2, 4) * 0.5f;
    EXPECT_NEAR(glm::distance(item.GetTransform().Position(), expected), 0.0f, 1e-4f);
    EXPECT_TRUE(item.GetGameObject().ActiveSelf());
    // The point stays occupied during the flight, so nothing else can spawn there until the item
    // has arrived.
    EXPECT_FALSE(point.IsFree());

    // Fourteen steps in all, a few more than the ten the flight lasts, so arrival and return to
    // the pool are both done.
    s.t.Steps(8);
    EXPECT_TRUE(s.IsPooled(item));
    EXPECT_TRUE(point.IsFree());
    EXPECT_EQ(collectedFrom, nullptr) << "the point is released before OnCollect";
    EXPECT_GE(Collected(), 10.0f);
    EnergyItem::OnCollect.Remove(this);
}

// The shipped player's collector pops every arriving item: its sparks burst where the item ended,
// in the item's colour or lighter, and live a moment; the next item reuses the same particle system.
TEST_F(EnergyItemTest, AnArrivingItemPopsIntoSparksAtTheCollector)
{
    // One character and no initial items, so no bot and no other item can set off sparks on this
    // collector.
    s.config.Config().Levels.PlayerNumber = {1};
    Energy().EnergyInitialNumber = {0};
    Level& level = s.BuildLevel({{glm::vec3(0.0f)}, {}});
    EnergyCollector* collector = level.Player()->GetGameObject().GetComponentInChildren<EnergyCollector>();
    ASSERT_NE(collector, nullptr);
    engine::ParticleSystem* sparks = collector->PopParticles();
    ASSERT_NE(sparks, nullptr);
    ASSERT_EQ(sparks->ParticleCount(), 0u);

    for (int item = 1; item <= 2; ++item)
    {
        SCOPED_TRACE("item " + std::to_string(item));
        EnergyItem& energy = s.DequeueItem(collector->GetTransform().Position() + glm::vec3(0, 3, 0));
        energy.Spawn(nullptr); // a level item, as the pool hands it out again for the second
        // The colour is read before the flight, while the item is still in use and not yet back in
        // the pool.
        const engine::Color tint = energy.Renderer()->SharedMaterial()->MainColor();
        energy.Collect(collector->GetTransform());
        // Stepping one at a time stops right at the arrival, before the sparks have spread or
        // died. The limit of 200 steps, 4 s, keeps an item that never arrives from hanging the
        // test.
        for (int step = 0; step < 200 && !s.IsPooled(energy); ++step)
            s.t.Steps(1);
        ASSERT_TRUE(s.IsPooled(energy));
        const glm::vec3 arrival = collector->GetTransform().Position(); // where the item homed in
        // An exact count also shows that nothing is left over from the previous item.
        ASSERT_EQ(sparks->ParticleCount(), static_cast<std::size_t>(EnergyCollector::k_PopSparks));
        // The distance limit below comes to 0.15 + 0.27 + 0.5 = 0.92. Colours are checked only
        // from below, since a spark may be lighter than the item but not darker.
        for (const engine::Particle& p : sparks->Particles())
        {
            // The emitting shape's radius plus a step or two of flight at the fastest start speed.
            EXPECT_LT(glm::distance(p.position, arrival), 0.15f + 4.5f * 0.06f + 0.5f);
            EXPECT_GE(p.color.x, tint.x - 1e-4f);
            EXPECT_GE(p.color.y, tint.y - 1e-4f);
            EXPECT_GE(p.color.z, tint.z - 1e-4f);
        }
        // The system must be empty before the second pass, or its sparks would add to that pass's
        // count.
        s.t.engine.TickFor(0.5);
        EXPECT_EQ(sparks->ParticleCount(), 0u) << "sparks live a moment";
    }
}

TEST_F(EnergyItemTest, CollectorSphereTakesTheConfiguredRadius)
{
    // The radius is set before the collector is made, because the sphere is checked straight after
    // creation with no frame in between.
    Energy().CollectRadius = 2.25f;
    EXPECT_FLOAT_EQ(s.MakeCollector(glm::vec3(0.0f)).Sphere()->Radius(), 2.25f);
}

} // namespace
