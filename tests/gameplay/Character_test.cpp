// Characters: melee thresholds and the deal/take split, kick and melee damage, death and falling
// apart, the energy label, and the soft body's integrity (joints under re-pinning and scaling, the
// play plane over a long seeded run).

#include "core/GameConfig.h"
#include "engine/assets/JsonAsset.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "gameplay/BodyPart.h"
#include "gameplay/Bot.h"
#include "gameplay/Character.h"
#include "gameplay/Player.h"
#include "gameplay/Tags.h"
#include "support/CharacterArena.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace
{

// =================================================================================================
// Melee contacts on two bare parts
// =================================================================================================

/// Two body parts of different characters, far apart and weightless, so that a contact can be
/// delivered by hand and the impulse it applies read back from one physics step.
class MeleePair : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        FightData& fight = arena.Config().Player.Fight;
        fight.CollisionImpulse = {3.0f, 0.0f};
        fight.CollisionImpulseDeal = {1.0f, 2.0f};
        fight.CollisionImpulseTake = {4.0f, 6.0f};
        struck = &MakePart("Struck", {0.0f, 0.0f, 0.0f}, 1);
        striker = &MakePart("Striker", {0.0f, 0.0f, 10.0f}, 2);
        arena.Steps(1); // the world builds both bodies
        struck->OnTakeDamage.Add(this, [this](float i_Coef, int i_Killer) {
            ++taken;
            lastCoef = i_Coef;
            lastKiller = i_Killer;
        });
        struck->OnBlock.Add(this, [this] { ++blocked; });
        struck->OnAttack.Add(this, [this] { ++attacked; });
    }

    BodyPart& MakePart(const char* i_Name, const glm::vec3& i_Position, int i_Id, bool i_DealsDamage = false)
    {
        engine::GameObject& object = arena.test.Scene().CreateObject(i_Name);
        object.SetTag(std::string(TagName(eTags::BodyPart)));
        object.GetTransform().SetPosition(i_Position);
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetAngularDrag(0.0f);
        body.SetMass(2.0f);
        object.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
        auto& part = object.AddComponent<BodyPart>();
        part.SetRefs();
        engine::ReadRecord(engine::Json{{"m_IsDealDamage", i_DealsDamage}}, part);
        part.Id = i_Id;
        return part;
    }

    /// The striker meets the struck part moving at `i_Speed`; the contact pushes the struck part
    /// towards −Z.
    void Strike(float i_Speed)
    {
        striker->Body()->SetVelocity({0.0f, 0.0f, -i_Speed});
        engine::Collision contact;
        contact.collider = striker->GetCollider();
        contact.rigidbody = striker->Body();
        contact.thisCollider = struck->GetCollider();
        contact.contacts = {{struck->Body()->Position(), {0.0f, 0.0f, -1.0f}, -0.01f}};
        contact.impulse = {0.0f, 0.0f, -0.7f};
        struck->OnCollisionEnter(contact);
    }

    /// The struck part's velocity along Z after the next physics step (the striker is held still).
    float PushAfterStep()
    {
        striker->Body()->SetVelocity(glm::vec3(0.0f));
        arena.Steps(1);
        return struck->Body()->Velocity().z;
    }

    test::CharacterArena arena;
    BodyPart* struck = nullptr;
    BodyPart* striker = nullptr;
    int taken = 0, blocked = 0, attacked = 0, lastKiller = -1;
    float lastCoef = 0.0f;
};

TEST_F(MeleePair, AStrikeAtExactlyTheThresholdHurtsAndJustBelowDoesNot)
{
    Strike(3.0f - 1e-3f);
    EXPECT_EQ(taken + blocked + attacked, 0);
    EXPECT_FLOAT_EQ(PushAfterStep(), 0.0f);

    Strike(3.0f);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(attacked, 1);
    EXPECT_EQ(blocked, 0);
    EXPECT_FLOAT_EQ(lastCoef, 1.0f);
    EXPECT_EQ(lastKiller, 2);
    // Contacts pass coefficient 1: the take impulse is CollisionImpulseTake.y = 6 N·s on 2 kg.
    EXPECT_NEAR(PushAfterStep(), -3.0f, 1e-4f);
}

TEST_F(MeleePair, ADamageDealingPartOnlyBlocks)
{
    engine::ReadRecord(engine::Json{{"m_IsDealDamage", true}}, *struck);
    Strike(5.0f);
    EXPECT_EQ(blocked, 1);
    EXPECT_EQ(taken + attacked, 0);
    // The deal impulse: CollisionImpulseDeal.y = 2 N·s on 2 kg.
    EXPECT_NEAR(PushAfterStep(), -1.0f, 1e-4f);

    struck->IsDamageImmune = true; // an immune part blocks the same way
    engine::ReadRecord(engine::Json{{"m_IsDealDamage", false}}, *struck);
    Strike(5.0f);
    EXPECT_EQ(blocked, 2);
    EXPECT_EQ(taken, 0);
}

TEST_F(MeleePair, ContactsThatNeverCount)
{
    struct Case
    {
        const char* what;
        void (*arrange)(BodyPart& io_Struck, BodyPart& io_Striker);
    };
    const Case cases[] = {
        {"same character", [](BodyPart& s, BodyPart& o) { o.Id = s.Id; }},
        {"dead striker", [](BodyPart&, BodyPart& o) { o.IsDead = true; }},
        {"dead struck part", [](BodyPart& s, BodyPart&) { s.IsDead = true; }},
        {"striker not a body part", [](BodyPart&, BodyPart& o) { o.GetGameObject().SetTag("Untagged"); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const int idBefore = striker->Id;
        c.arrange(*struck, *striker);
        Strike(10.0f);
        EXPECT_EQ(taken + blocked + attacked, 0);
        EXPECT_FLOAT_EQ(PushAfterStep(), 0.0f);
        struck->IsDead = striker->IsDead = false;
        striker->Id = idBefore;
        striker->GetGameObject().SetTag(std::string(TagName(eTags::BodyPart)));
    }
}

} // namespace
