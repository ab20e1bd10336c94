// Kicks: the wave hits every other character it reaches once per entry and never its owner, both of
// two characters kicking each other are hit, a wave of power 0 still shows and hits at the minimum,
// the wind-up spins the body; and the reusable trigger watcher's single flag.

#include "core/GameConfig.h"
#include "core/TriggerCheckBase.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "gameplay/Bot.h"
#include "gameplay/KickArea.h"
#include "gameplay/KickObject.h"
#include "core/Tags.h"
#include "support/CharacterArena.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{

struct Hit
{
    int receiver;
    int dealer;
    float power;
};

/// Bots floating in the plane (the upward lift cancels gravity), with kick damage that cannot kill
/// and no fly-away, so that every receiver stays where it is and each hit can be counted.
class KickArena : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        GameConfig& config = arena.Config();
        config.Player.Move.ConstantGravityUp = 9.81f;
        FightData& fight = config.Player.Fight;
        fight.EnemyHealth = 1000.0f;
        fight.PlayerDealDamage = {1.0f, 2.0f};
        fight.FlyAwayMainBodyForce = fight.FlyAwayAllBodiesForce = 0.0f;
        fight.PreKickScaleDuration = 0.1f;
        fight.KickAreaMinMaxScale = {2.0f, 4.0f}; // diameters: the wave's radius is 1 to 2
        fight.KickAreaMinMaxDuration = {0.2f, 0.4f};
        fight.KickAreaMinMaxFade = {0.3f, 0.6f};
        fight.KickAreaMinMaxFadeDuration = {0.1f, 0.1f};
        fight.FadeDuration = 0.1f;
        fight.MinMaxKickTorque = {4.0f, 8.0f};
        fight.MinMaxKickTorqueDuration = {0.3f, 0.3f};
    }

    /// A bot whose receiver logs every hit it takes.
    Bot& SpawnBot(float i_Z, int i_Id)
    {
        Bot& bot = arena.Spawn<Bot>("characters/Bot.json", {0.0f, 5.0f, i_Z}, i_Id);
        Receiver(bot).OnTriggered.Add(this, [this, i_Id](glm::vec3, float i_Power, int i_Dealer) {
            hits.push_back({i_Id, i_Dealer, i_Power});
        });
        return bot;
    }

    static KickObject& Receiver(Character& i_Character)
    {
        return *i_Character.GetGameObject().FindPath("Center/KickObject")->GetComponent<KickObject>();
    }
    static KickArea& Wave(Character& i_Character)
    {
        return *i_Character.GetGameObject().FindPath("Center/KickArea")->GetComponent<KickArea>();
    }

    int HitsOn(int i_Receiver) const
    {
        int n = 0;
        for (const Hit& h : hits) n += h.receiver == i_Receiver;
        return n;
    }

    test::CharacterArena arena;
    std::vector<Hit> hits;
};

TEST_F(KickArena, TheWaveHitsOthersItReachesOncePerEntryAndNeverItsOwner)
{
    Bot& kicker = SpawnBot(0.0f, 1);
    SpawnBot(1.6f, 2);  // inside the final radius
    SpawnBot(-8.0f, 3); // beyond it
    arena.Steps(5);

    kicker.Kick(1.0f);
    arena.Run(0.05);
    EXPECT_TRUE(hits.empty()) << "nothing is hit during the wind-up";
    arena.Run(1.0);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].receiver, 2);
    EXPECT_EQ(hits[0].dealer, 1);
    EXPECT_FLOAT_EQ(hits[0].power, 1.0f);
    EXPECT_EQ(HitsOn(1), 0);
    EXPECT_EQ(HitsOn(3), 0);
    EXPECT_FALSE(Wave(kicker).GetComponent<engine::Collider>()->Enabled()) << "the wave stops at full size";

    // A new wave is a new entry.
    kicker.Kick(1.0f);
    arena.Run(1.0);
    EXPECT_EQ(HitsOn(2), 2);
    EXPECT_EQ(HitsOn(1) + HitsOn(3), 0);
}

TEST_F(KickArena, TwoCharactersKickingEachOtherAreBothHit)
{
    Bot& a = SpawnBot(0.0f, 1);
    Bot& b = SpawnBot(1.6f, 2);
    arena.Steps(5);
    a.Kick(0.5f);
    b.Kick(0.5f);
    arena.Run(1.0);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(HitsOn(1), 1);
    EXPECT_EQ(HitsOn(2), 1);
    for (const Hit& h : hits) EXPECT_NE(h.receiver, h.dealer);
}

TEST_F(KickArena, AWaveOfPowerZeroStillShowsAndHitsAtTheMinimum)
{
    const FightData& fight = arena.Config().Player.Fight;
    Bot& kicker = SpawnBot(0.0f, 1);
    Bot& victim = SpawnBot(1.2f, 2);
    arena.Steps(5);
    const float healthBefore = victim.Health;

    kicker.Kick(0.0f);
    arena.Run(0.1 + 0.1); // wind-up, then the fade-in
    engine::GameObject& wave = Wave(kicker).GetGameObject();
    auto* ring = wave.GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(ring->Enabled());
    EXPECT_NEAR(ring->GetColor().w, fight.KickAreaMinMaxFade.x, 1e-3f);
    arena.Run(0.2);
    EXPECT_NEAR(wave.GetTransform().LocalScale().x, fight.KickAreaMinMaxScale.x, 1e-4f);

    ASSERT_EQ(HitsOn(2), 1);
    EXPECT_FLOAT_EQ(hits[0].power, 0.0f);
    EXPECT_FLOAT_EQ(victim.Health, healthBefore - fight.PlayerDealDamage.x);
    arena.Run(0.5);
    EXPECT_FALSE(ring->Enabled()) << "hidden once faded out";
}

TEST_F(KickArena, TheWindUpSpinsEveryPartAndTrailsFollowTheSpin)
{
    Bot& kicker = SpawnBot(0.0f, 1);
    arena.Steps(5);
    kicker.Kick(1.0f);
    arena.Steps(1);
    const std::vector<engine::Rigidbody*> parts = test::PartBodies(kicker);
    const float first = parts[0]->AngularVelocity().x;
    EXPECT_GT(std::abs(first), 4.0f) << "close to MinMaxKickTorque.y = 8 at the start";
    for (engine::Rigidbody* body : parts) EXPECT_EQ(std::signbit(body->AngularVelocity().x), std::signbit(first));

    auto trails = kicker.GetGameObject().GetComponentsInChildren<engine::TrailRenderer>(true);
    ASSERT_FALSE(trails.empty());
    for (auto* trail : trails) EXPECT_TRUE(trail->Emitting());
    arena.Run(0.3 + 0.6); // the spin ends, then half a second of real time
    for (auto* trail : trails) EXPECT_FALSE(trail->Emitting());
}

// =================================================================================================
// The trigger watcher
// =================================================================================================

TEST(TriggerCheckBase, OneFlagForAllWatchedObjects)
{
    test::TestEngine t;
    auto& watcher = t.Scene().CreateObject("Watcher").AddComponent<TavrinSDKSlim::TriggerCheckBase>();
    watcher.TagsToCheck = {eTags::Energy, eTags::KickObject};
    auto collider = [&](const char* i_Name, eTags i_Tag) -> engine::Collider& {
        engine::GameObject& o = t.Scene().CreateObject(i_Name);
        o.SetTag(std::string(TagName(i_Tag)));
        return o.AddComponent<engine::SphereCollider>();
    };
    engine::Collider& a = collider("A", eTags::Energy);
    engine::Collider& b = collider("B", eTags::KickObject);
    engine::Collider& ignored = collider("C", eTags::BodyPart);
    int active = 0, inactive = 0;
    watcher.OnIsActive.Add(&t, [&] { ++active; });
    watcher.OnIsNotActive.Add(&t, [&] { ++inactive; });

    EXPECT_TRUE(watcher.CheckTag("KickObject"));
    EXPECT_FALSE(watcher.CheckTag("BodyPart"));

    watcher.OnTriggerEnter(ignored);
    EXPECT_FALSE(watcher.IsActive);
    watcher.OnTriggerEnter(a);
    watcher.OnTriggerEnter(b); // already active: nothing more
    EXPECT_TRUE(watcher.IsActive);
    EXPECT_EQ(active, 1);
    ASSERT_EQ(watcher.ObjectsInsideTrigger.size(), 1u);

    watcher.OnTriggerExit(b); // the first exit clears the flag though A is still inside
    EXPECT_FALSE(watcher.IsActive);
    EXPECT_EQ(inactive, 1);
    EXPECT_EQ(watcher.ObjectsInsideTrigger.size(), 1u) << "B was never listed";
    watcher.OnTriggerStay(a); // and the next stay sets it again
    EXPECT_TRUE(watcher.IsActive);
    EXPECT_EQ(active, 2);

    watcher.Reset();
    EXPECT_FALSE(watcher.IsActive);
    EXPECT_TRUE(watcher.ObjectsInsideTrigger.empty());
}

} // namespace
