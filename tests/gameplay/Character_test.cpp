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
#include "engine/render/Outline.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/BodyPart.h"
#include "gameplay/Bot.h"
#include "gameplay/Character.h"
#include "gameplay/EnergyManager.h"
#include "gameplay/KickArea.h"
#include "gameplay/Player.h"
#include "core/Tags.h"
#include "support/CharacterArena.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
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
    // The figures are chosen so that each path leaves its own mark. A strike counts from
    // CollisionImpulse.x = 3 upwards, a blocking part takes an impulse of 2 and a hurt part one of
    // 6. On a mass of 2 these become speeds of 1 and 3, so a mixed-up table shows in the velocity.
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

    // The rigidbody and the collider are added before the BodyPart and its SetRefs call, because
    // Strike later asks the part for both.
    BodyPart& MakePart(const char* i_Name, const glm::vec3& i_Position, int i_Id, bool i_DealsDamage = false)
    {
        engine::GameObject& object = arena.test.Scene().CreateObject(i_Name);
        object.SetTag(std::string(TagName(eTags::BodyPart)));
        object.GetTransform().SetPosition(i_Position);
        auto& body = object.AddComponent<engine::Rigidbody>();
        // Without gravity a part at rest stays at rest, so a velocity read after a step comes from
        // the contact impulse alone. The mass of 2 halves each impulse.
        body.SetUseGravity(false);
        body.SetAngularDrag(0.0f);
        body.SetMass(2.0f);
        object.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
        auto& part = object.AddComponent<BodyPart>();
        part.SetRefs();
        // The deal-damage flag is set through the record reader under its serialised name, the
        // same way the tests switch it later on a finished part.
        engine::ReadRecord(engine::Json{{"m_IsDealDamage", i_DealsDamage}}, part);
        part.Id = i_Id;
        return part;
    }

    /// The striker meets the struck part moving at `i_Speed`; the contact pushes the struck part
    /// towards −Z.
    void Strike(float i_Speed)
    {
        // The speed has to be set before the contact is delivered, since it decides whether the
        // strike counts. The contact's own impulse stays at 0.7 in every strike, so it can't
        // explain why 3.0 counts and 2.999 doesn't.
        striker->Body()->SetVelocity({0.0f, 0.0f, -i_Speed});
        engine::Collision contact;
        contact.collider = striker->GetCollider();
        contact.rigidbody = striker->Body();
        contact.thisCollider = struck->GetCollider();
        contact.contacts = {{struck->Body()->Position(), {0.0f, 0.0f, -1.0f}, -0.01f}};
        contact.impulse = {0.0f, 0.0f, -0.7f};
        // The handler is called by hand. The two spheres stand 10 apart with a radius of 0.2, so
        // the physics step adds no contact of its own.
        struck->OnCollisionEnter(contact);
    }

    /// The struck part's velocity along Z after the next physics step (the striker is held still).
    float PushAfterStep()
    {
        // The striker must be stopped before the step, or the speed given by Strike would carry it
        // towards the struck part.
        striker->Body()->SetVelocity(glm::vec3(0.0f));
        arena.Steps(1);
        return struck->Body()->Velocity().z;
    }

    test::CharacterArena arena;
    BodyPart* struck = nullptr;
    BodyPart* striker = nullptr;
    // The counters run over the whole test and are not reset between strikes. lastKiller starts at
    // -1, an id neither part uses, so an event that never fired can't pass for one from the
    // striker.
    int taken = 0, blocked = 0, attacked = 0, lastKiller = -1;
    float lastCoef = 0.0f;
};

// The strike below the threshold must leave the struck part with zero velocity, because the second
// half relies on it: the final -3 is the full change from one take impulse, 6 / 2, only if the
// part was still at rest.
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

// A part flagged as dealing damage raises OnBlock alone, neither OnTakeDamage nor OnAttack, and
// receives the smaller deal impulse.
TEST_F(MeleePair, ADamageDealingPartOnlyBlocks)
{
    engine::ReadRecord(engine::Json{{"m_IsDealDamage", true}}, *struck);
    Strike(5.0f);
    EXPECT_EQ(blocked, 1);
    EXPECT_EQ(taken + attacked, 0);
    // The deal impulse: CollisionImpulseDeal.y = 2 N·s on 2 kg.
    EXPECT_NEAR(PushAfterStep(), -1.0f, 1e-4f);

    struck->IsDamageImmune = true; // an immune part blocks the same way
    // Clearing the flag leaves immunity as the only reason for the second block. The counters
    // carry on from the first strike, hence the expected 2.
    engine::ReadRecord(engine::Json{{"m_IsDealDamage", false}}, *struck);
    Strike(5.0f);
    EXPECT_EQ(blocked, 2);
    EXPECT_EQ(taken, 0);
}

// Each case breaks one condition and then strikes at speed 10, far above the threshold of 3, so
// the arranged condition alone can account for the silence.
TEST_F(MeleePair, ContactsThatNeverCount)
{
    struct Case
    {
        const char* what;
        // A plain function pointer is enough here because the lambdas in the table capture
        // nothing. They receive both parts as arguments.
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
        // The same two parts serve all the cases, so whatever a case changes has to be put back:
        // the id is saved here, and the death flags and the tag are restored at the end of the
        // loop. A leftover change would make the next case pass for the wrong reason.
        const int idBefore = striker->Id;
        c.arrange(*struck, *striker);
        Strike(10.0f);
        EXPECT_EQ(taken + blocked + attacked, 0);
        // Zero is also the starting point of the next case, as the struck part's velocity is never
        // reset by hand.
        EXPECT_FLOAT_EQ(PushAfterStep(), 0.0f);
        struck->IsDead = striker->IsDead = false;
        striker->Id = idBefore;
        striker->GetGameObject().SetTag(std::string(TagName(eTags::BodyPart)));
    }
}

// =================================================================================================
// Characters from the shipped templates
// =================================================================================================

/// Bots floating in the plane: the upward lift of living parts cancels the world's gravity.
class CharacterTest : public ::testing::Test
{
  protected:
    void SetUp() override { arena.Config().Player.Move.ConstantGravityUp = 9.81f; }

    Bot& SpawnBot(const glm::vec3& i_Position, int i_Id)
    {
        return arena.Spawn<Bot>("characters/Bot.json", i_Position, i_Id);
    }
    // The bar shows its fill as the local X scale of the health image, so 70 health out of 100
    // reads as 0.7.
    static float HealthBarFill(const Character& i_Character)
    {
        return i_Character.HealthImage->GetTransform().LocalScale().x;
    }

    test::CharacterArena arena;
};

// The references and anchors stored in each template are copied first, then SetRefs gathers them
// again on the live object. Any difference means that the template no longer matches its own
// hierarchy.
TEST_F(CharacterTest, TheTemplateHoldsWhatAuthoringGathers)
{
    for (const char* path : {"characters/Player.json", "characters/Bot.json"})
    {
        SCOPED_TRACE(path);
        const auto tmpl = engine::LoadTemplate(path);
        // Loading warnings don't stop a template from being used, so each one is turned into a
        // test failure here.
        for (const std::string& warning : tmpl->Warnings()) ADD_FAILURE() << warning;
        engine::GameObject& root = engine::Instantiate(*tmpl);
        Character& character = *root.GetComponent<Character>();
        // These are copies, not references, so that the SetRefs call below can't change the values
        // it is compared with.
        const std::vector<engine::Ref<BodyPart>> parts = character.BodyParts();
        const std::vector<engine::Ref<engine::Joint>> joints = character.Joints();
        std::vector<glm::vec3> anchors, connected;
        for (const auto& j : joints)
        {
            anchors.push_back(j->Anchor());
            connected.push_back(j->ConnectedAnchor());
            // With automatic configuration on, the connected anchor would be worked out at run
            // time instead of being the authored value compared below.
            EXPECT_FALSE(j->AutoConfigureConnectedAnchor());
        }
        character.SetRefs();
        EXPECT_TRUE(parts == character.BodyParts());
        EXPECT_TRUE(joints == character.Joints());
        EXPECT_GE(parts.size(), 10u);
        EXPECT_EQ(joints.size(), parts.size() - 1) << "one tree: every part but the root hangs on another";
        for (std::size_t i = 0; i < joints.size(); ++i)
        {
            // The comparison is exact on purpose: gathering the references again must not move an
            // anchor even by a rounding error.
            EXPECT_EQ(joints[i]->Anchor(), anchors[i]);
            EXPECT_EQ(joints[i]->ConnectedAnchor(), connected[i]);
        }
        for (const auto& part : parts)
        {
            EXPECT_TRUE(part->GetGameObject().CompareTag(TagName(eTags::BodyPart)));
            EXPECT_NE(part->Body(), nullptr);
            EXPECT_NE(part->GetCollider(), nullptr);
        }
        engine::GameObject* receiver = root.FindPath("Center/KickObject");
        ASSERT_NE(receiver, nullptr);
        EXPECT_TRUE(receiver->CompareTag(TagName(eTags::KickObject)));
        // The instance is removed at once, so the second template is checked in a scene without
        // the first character.
        arena.test.Scene().DestroyImmediate(root);
    }
}

TEST_F(CharacterTest, InitializationTakesThePaletteOfItsIdAndTurnsIntoThePlane)
{
    const std::vector<VisualsData>& palettes = arena.Config().Player.Customization.PlayerVisuals;
    const int count = static_cast<int>(palettes.size());
    ASSERT_GE(count, 2);
    // The ids sit on both sides of the palette count to show the wrap-around. With 4 palettes, ids
    // 1, 3, 4 and 5 take palettes 1, 3, 0 and 1.
    for (int id : {1, count - 1, count, count + 1})
    {
        SCOPED_TRACE(id);
        Bot& bot = SpawnBot({0.0f, 5.0f, 3.0f * static_cast<float>(id)}, id);
        const VisualsData& expected = palettes[static_cast<std::size_t>(id % count)];
        EXPECT_EQ(bot.Id, id);
        EXPECT_EQ(bot.VisualsData.PlayerColor, expected.PlayerColor);
        auto* mesh = bot.GetGameObject().FindPath("Body/Mesh")->GetComponent<engine::SkinnedMeshRenderer>();
        EXPECT_EQ(mesh->SharedMaterial()->AssetPath(), expected.PlayerMaterial.Path());
        EXPECT_EQ(bot.HealthImage->GetColor(), expected.PlayerColor);
        for (const auto& part : bot.BodyParts()) EXPECT_EQ(part->Id, id);
        // The layout's X–Y plane now lies in the world's Z–Y plane.
        for (engine::Rigidbody* body : test::PartBodies(bot)) EXPECT_NEAR(body->Position().x, 0.0f, 1e-5f);
    }
}

TEST_F(CharacterTest, KickAndMeleeDamageFollowTheirTablesAndTheBarShowsIt)
{
    FightData& fight = arena.Config().Player.Fight;
    // Round figures make the arithmetic readable: the health starts at 100, a kick takes between
    // 10 and 50, and a melee hit between 4 and 8, each picked by the coefficient.
    fight.EnemyHealth = 100.0f;
    fight.PlayerDealDamage = {10.0f, 50.0f};
    fight.PlayerDealDamageMelee = {4.0f, 8.0f};
    Bot& bot = SpawnBot({0.0f, 5.0f, 0.0f}, 1);
    EXPECT_FLOAT_EQ(bot.Health, 100.0f);
    EXPECT_FLOAT_EQ(HealthBarFill(bot), 1.0f);

    bot.TakeDamageByKick(0.5f, 0); // lerp(10, 50, 0.5) = 30
    EXPECT_FLOAT_EQ(bot.Health, 70.0f);
    EXPECT_FLOAT_EQ(HealthBarFill(bot), 0.7f);

    // A melee hit refreshes the bar before it lowers the health: the bar shows the health before it.
    bot.BodyParts()[1]->TakeDamage(1.0f, glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), 0);
    // Coefficient 1 takes the top of the melee range: 70 - 8 = 62. The bar stays at 0.7 until
    // something refreshes it again.
    EXPECT_FLOAT_EQ(bot.Health, 62.0f);
    EXPECT_FLOAT_EQ(HealthBarFill(bot), 0.7f);
}

// A hit squashes the drawn body (the skinned mesh's own scale) and it stretches back to rest; the
// parts and their colliders never change size. A second hit mid-squash starts again from rest.
TEST_F(CharacterTest, AHitSquashesOnlyTheDrawnBodyAndItSettlesBackToRest)
{
    arena.Config().Player.Fight.EnemyHealth = 1000.0f; // many hits, no death
    Bot& bot = SpawnBot({0.0f, 5.0f, 0.0f}, 1);
    engine::Transform& drawn = bot.GetGameObject().FindPath("Body/Mesh")->GetTransform();
    std::vector<glm::vec3> partScales;
    std::vector<float> radii;
    for (const auto& part : bot.BodyParts())
    {
        partScales.push_back(part->GetTransform().LocalScale());
        // Only parts with a sphere collider add a radius, so this list can be shorter than the
        // part list. The check below walks it with its own index and must visit the parts in the
        // same order.
        if (auto* sphere = dynamic_cast<engine::SphereCollider*>(part->GetCollider())) radii.push_back(sphere->Radius());
    }
    const auto expectPartsUntouched = [&]
    {
        std::size_t r = 0;
        for (std::size_t i = 0; i < bot.BodyParts().size(); ++i)
        {
            const BodyPart& part = *bot.BodyParts()[i];
            EXPECT_EQ(part.GetTransform().LocalScale(), partScales[i]);
            if (auto* sphere = dynamic_cast<engine::SphereCollider*>(part.GetCollider()))
            {
                EXPECT_EQ(sphere->Radius(), radii[r++]);
            }
        }
    };
    // Rest is a scale of exactly one on each axis, so the distance from it measures the squash
    // whichever axes are stretched or flattened.
    const auto squashed = [&] { return glm::distance(drawn.LocalScale(), glm::vec3(1.0f)); };

    // The hits are held in std::function because the lambdas capture the bot, which a plain
    // function pointer can't do.
    const struct
    {
        const char* name;
        std::function<void()> hit;
    } hits[] = {
        {"kick", [&] { bot.TakeDamageByKick(1.0f, 0); }},
        {"melee", [&] { bot.BodyParts()[1]->TakeDamage(1.0f, glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), 0); }},
    };
    for (const auto& h : hits)
    {
        SCOPED_TRACE(h.name);
        // This also guards the step between the two hits: the kick's squash must have ended on
        // exactly one, not merely close to it, before the melee hit begins.
        ASSERT_EQ(drawn.LocalScale(), glm::vec3(1.0f));
        h.hit();
        arena.test.engine.TickFor(0.05);
        EXPECT_GT(squashed(), 0.02f) << "the body is drawn squashed";
        expectPartsUntouched();
        h.hit();
        // The two waits after the second hit add up to k_SquashSeconds plus 0.05, counted from
        // that hit. The body must still be squashed halfway and at rest at the end.
        arena.test.engine.TickFor(Character::k_SquashSeconds * 0.5);
        EXPECT_GT(squashed(), 0.0f) << "the second hit squashes anew";
        arena.test.engine.TickFor(Character::k_SquashSeconds * 0.5 + 0.05);
        EXPECT_NEAR(squashed(), 0.0f, 1e-5f) << "back at rest";
        expectPartsUntouched();
    }
}

// The eyes look where the body goes: moving along a direction of the play plane brings both eyes to
// that side of the head; a body that stops keeps looking where it went.
TEST_F(CharacterTest, TheEyesTurnToTheMoveDirectionAndStayThereWhenTheBodyStops)
{
    Bot& bot = SpawnBot({0.0f, 5.0f, 0.0f}, 1);
    engine::GameObject* head = bot.GetGameObject().FindPath("Body/Head");
    ASSERT_NE(head, nullptr);
    const engine::GameObject* left = head->FindPath("Face/Eye.L");
    const engine::GameObject* right = head->FindPath("Face/Eye.R");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // Measures how far the midpoint of the eyes lies from the head's centre along the given
    // direction. The X part is removed, because the eyes' offset out of the play plane says
    // nothing about where they look.
    const auto eyesToward = [&](const glm::vec3& i_Direction)
    {
        const glm::vec3 middle = 0.5f * (left->GetTransform().Position() + right->GetTransform().Position());
        const glm::vec3 across = middle - head->GetTransform().Position();
        return glm::dot(across - glm::dot(across, glm::vec3(1, 0, 0)) * glm::vec3(1, 0, 0), i_Direction);
    };
    // Opposite directions follow each other, so the eyes have to cross the head and can't pass by
    // staying where the previous direction left them.
    const glm::vec3 directions[] = {{0, 0, 1}, {0, 0, -1}, {0, 1, 0}, {0, -1, 0}};
    for (const glm::vec3& d : directions)
    {
        SCOPED_TRACE(testing::Message() << "moving along (" << d.y << ", " << d.z << ")");
        for (int frame = 0; frame < 30; ++frame)
        {
            // The velocity is written again before each step, so that joints, drag or gravity
            // can't bend the motion away from the tested direction.
            for (engine::Rigidbody* body : test::PartBodies(bot)) body->SetVelocity(2.0f * d);
            arena.test.Steps(1);
        }
        EXPECT_GT(eyesToward(d), 0.02f) << "the eyes are on the side the body moves to";
        for (engine::Rigidbody* body : test::PartBodies(bot)) body->SetVelocity(glm::vec3(0.0f));
        arena.test.Steps(20);
        EXPECT_GT(eyesToward(d), 0.02f) << "still looking that way";
    }
}

TEST_F(CharacterTest, DeathGreysOutFallsApartAndIsRaisedOnce)
{
    struct Case
    {
        TavrinSDKSlim::Pair number;
        int items;
    };
    // The drawn number is rounded up: 2.5 gives 3, and any draw between 2.01 and 2.99 gives 3 as
    // well, which keeps the random cases predictable. Zero and negative ranges drop nothing.
    const Case cases[] = {{{2.0f, 2.0f}, 2}, {{2.5f, 2.5f}, 3}, {{2.01f, 2.99f}, 3}, {{0.0f, 0.0f}, 0},
                          {{-2.0f, -1.0f}, 0}};
    int deaths = 0;
    // OnDead belongs to the class, not to one bot, so a single subscription hears the deaths of
    // all the bots in the loop.
    Character::OnDead.Add(this, [&] { ++deaths; });
    float z = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "FallApartNumber (" << c.number.x << ", " << c.number.y << ")");
        arena.Config().Player.Fight.FallApartNumber = c.number;
        // Dead bots and their items stay in the scene, so each case spawns 5 further along Z,
        // clear of the earlier ones.
        Bot& bot = SpawnBot({0.0f, 5.0f, z += 5.0f}, 1);
        // Items from earlier cases are still active, so the drop is measured as a difference from
        // this count.
        const std::size_t before = arena.ActiveEnergyItems();
        const int deathsBefore = deaths;
        // Killed twice in one step, by a wave and a blow: one death, one fall.
        bot.TakeDamageByKick(1.0f, 2);
        bot.TakeDamageByKick(1.0f, 3);
        bot.OnTakeDamage(1.0f, 3);
        // The direct call comes last. It must add nothing if the blows have already killed the
        // bot, and it makes the death certain if the configured damage left some health.
        bot.Dead();
        EXPECT_TRUE(bot.IsDead);
        EXPECT_EQ(deaths, deathsBefore + 1);
        EXPECT_EQ(arena.ActiveEnergyItems() - before, static_cast<std::size_t>(c.items));
        for (const auto& part : bot.BodyParts()) EXPECT_TRUE(part->IsDead);
        EXPECT_FALSE(bot.GetGameObject().FindPath("HealthBar")->ActiveSelf());
        engine::GameObject& mesh = *bot.GetGameObject().FindPath("Body/Mesh");
        EXPECT_EQ(mesh.GetComponent<engine::SkinnedMeshRenderer>()->SharedMaterial()->AssetPath(),
                  "materials/characters/Inactive.json");
        EXPECT_EQ(mesh.GetComponent<engine::Outline>()->GetColor(), engine::colors::Grey);
    }
    // The handler captures a local counter by reference and the event outlives the test, so it
    // must be removed before the counter goes out of scope.
    Character::OnDead.Remove(this);
}

TEST_F(CharacterTest, TheEnergyLabelShowsWholePercentsTruncated)
{
    Bot& bot = SpawnBot({0.0f, 5.0f, 0.0f}, 1);
    auto* label = bot.GetGameObject().FindPath("Center/Label/EnergyPercent")->GetComponent<engine::Text>();
    // 0.999 and 0.004 tell truncation from the other roundings: 99.9 must show as 99 and not 100,
    // and 0.4 as 0 and not 1.
    const std::pair<float, const char*> cases[] = {{0.0f, "0%"}, {0.004f, "0%"}, {0.5f, "50%"}, {0.999f, "99%"},
                                                   {1.0f, "100%"}};
    for (const auto& [coef, text] : cases)
    {
        bot.SetEnergyArea(coef, false);
        EXPECT_EQ(label->GetText(), text) << coef;
    }
}

TEST_F(CharacterTest, EveryCharacterScalesWithThePlayersEnergy)
{
    EnergyData& energy = arena.Config().Player.Energy;
    energy.ScaleUp = {1.0f, 1.5f};
    energy.ScaleUpDuration = 0.2f;
    Player& player = arena.Spawn<Player>("characters/Player.json", {0.0f, 5.0f, 0.0f}, 0);
    Bot& bot = SpawnBot({0.0f, 5.0f, 4.0f}, 1);
    // The energy has to be set before the two calls below, which take the new scale from it. At
    // 60% of capacity the range 1 to 1.5 gives 1 + 0.6 * 0.5 = 1.3.
    EnergyManager::Instance().SetEnergy(0.6f * energy.EnergyCapacity);
    player.SetAreaEnergy();
    bot.UpdateScale();
    // The run of 0.3 s outlasts the scaling time of 0.2 s, so the final size is read and not a
    // value on the way.
    arena.Run(0.3);
    // The casts give the list one common pointer type, since Player and Bot pointers alone would
    // not let it be deduced.
    for (const Character* c : {static_cast<const Character*>(&player), static_cast<const Character*>(&bot)})
    {
        EXPECT_NEAR(c->ScalableObject->GetTransform().LocalScale().x, 1.3f, 1e-4f);
        EXPECT_NEAR(c->Center()->GetTransform().LocalScale().x, 1.3f, 1e-4f);
    }
    auto* label = player.GetGameObject().FindPath("Center/Label/EnergyPercent")->GetComponent<engine::Text>();
    EXPECT_EQ(label->GetText(), "60%");
}

TEST_F(CharacterTest, ThePlayersMeleeFeedsTheStoreAndItsKickSpendsAllOfIt)
{
    EnergyData& energy = arena.Config().Player.Energy;
    // Ranges with equal ends remove the randomness: an attack adds exactly 0.1 and a block exactly
    // 0.02.
    energy.EnergyPerAttackRange = {0.1f, 0.1f};
    energy.EnergyPerBlockRange = {0.02f, 0.02f};
    Player& player = arena.Spawn<Player>("characters/Player.json", {0.0f, 5.0f, 0.0f}, 0);
    EnergyManager& store = EnergyManager::Instance();
    EXPECT_FLOAT_EQ(store.Energy(), 0.0f);

    BodyPart* hurt = nullptr;
    BodyPart* fist = nullptr;
    // Picks one part of each kind, the last found in the list. The conditional chooses which
    // pointer is assigned, and the assertion below fails if the body lacks either kind.
    for (const auto& part : player.BodyParts()) (part->IsDealDamage() ? fist : hurt) = part.Get();
    ASSERT_TRUE(hurt && fist);
    hurt->TakeDamage(1.0f, hurt->Body()->Position(), {0.0f, 1.0f, 0.0f}, 1);
    EXPECT_FLOAT_EQ(store.EnergyCoef(), 0.1f);
    // A blow on a damage-dealing part counts as a block, so the store grows by the smaller amount:
    // 0.1 + 0.02 = 0.12.
    fist->TakeDamage(1.0f, fist->Body()->Position(), {0.0f, 1.0f, 0.0f}, 1);
    EXPECT_FLOAT_EQ(store.EnergyCoef(), 0.12f);

    // The value has to be kept before the kick, because Kick empties the store at once.
    const float releasedWith = store.EnergyCoef();
    player.Kick();
    EXPECT_FLOAT_EQ(store.Energy(), 0.0f);
    // Runs past the scaling that precedes the wave. The store is already empty by then, so a wave
    // with the old coefficient shows that the energy was carried over from the moment of the kick.
    arena.Run(arena.Config().Player.Fight.PreKickScaleDuration + 0.05);
    KickArea& wave = *player.GetGameObject().FindPath("Center/KickArea")->GetComponent<KickArea>();
    EXPECT_FLOAT_EQ(wave.EnergyCoef(), releasedWith);
}

/// The worst distance of a part from where the layout puts it, seen from the centre part (its position
/// and turn) and at scale `i_Scale`: the body's shape error, whatever way the body as a whole has turned.
float ShapeError(const Character& i_Character, float i_Scale)
{
    const engine::Rigidbody& centre = *i_Character.CenterBodyPart->Body();
    // Turning the offsets back by the centre part's rotation takes the body's overall turn out of
    // the measure, leaving only the bending and stretching.
    const glm::quat inverse = glm::inverse(centre.Rotation());
    float worst = 0.0f;
    for (const auto& part : i_Character.BodyParts())
    {
        // The centre part rests unturned in the template, so its frame is the layout's frame.
        const glm::vec3 seen = inverse * (part->Body()->Position() - centre.Position());
        const glm::vec3 authored = part->InitialPosition() - i_Character.CenterBodyPart->InitialPosition();
        // The authored offset grows with the scale: a part laid out 0.5 from the centre belongs at
        // 0.8 when the scale is 1.6, and if it is found at 0.83 on the same line its error is
        // 0.03.
        worst = std::max(worst, glm::length(seen - authored * i_Scale));
    }
    return worst;
}

TEST_F(CharacterTest, JointsHoldTheBodyTogetherUnderRepinningAndScaling)
{
    Bot& bot = SpawnBot({0.0f, 5.0f, 0.0f}, 1);
    // Wander off the spawn point first: the body must grow about itself, not about where it was made.
    for (int step = 0; step < 60; ++step)
    {
        bot.Move({0.0f, 0.5f, 1.0f});
        arena.Steps(1);
    }
    // The body is brought to rest before its position is noted, or leftover drift would count
    // against the check that it grew in place.
    for (engine::Rigidbody* body : test::PartBodies(bot))
    {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
    arena.Steps(1);
    const glm::vec3 before = bot.CenterBodyPart->Body()->Position();
    ASSERT_GT(glm::length(before - glm::vec3(0.0f, 5.0f, 0.0f)), 1.0f);

    // Both ends of the range are 1.6, so the target size doesn't depend on how much energy is
    // stored.
    arena.Config().Player.Energy.ScaleUp = {1.6f, 1.6f};
    arena.Config().Player.Energy.ScaleUpDuration = 0.4f;
    bot.UpdateScale();
    float worstGap = 0.0f;
    // At 50 steps a second this covers one second, while the scaling takes 0.4 s. The gap is
    // checked after each step because joints may open while the size is changing and close again
    // by the end.
    for (int step = 0; step < 50; ++step)
    {
        arena.Steps(1);
        worstGap = std::max(worstGap, test::WorstJointGap(bot));
    }
    EXPECT_NEAR(bot.ScalableObject->GetTransform().LocalScale().x, 1.6f, 1e-4f);
    EXPECT_LT(worstGap, 0.02f);
    EXPECT_LT(ShapeError(bot, 1.6f), 0.05f) << "the body kept its shape at the new size";
    EXPECT_LT(glm::length(bot.CenterBodyPart->Body()->Position() - before), 0.1f) << "and grew where it was";

    // Whatever moved a joint's anchors, the next step pins them back to the authored points.
    engine::Joint& neck = *bot.Joints()[1];
    // Both anchors are copied before they are disturbed, so the later checks compare with the
    // authored values and not with the shifted ones.
    const glm::vec3 anchor = neck.Anchor(), connected = neck.ConnectedAnchor();
    neck.SetAnchor(anchor + glm::vec3(0.0f, 0.3f, 0.0f));
    neck.SetConnectedAnchor(connected - glm::vec3(0.2f, 0.0f, 0.0f));
    arena.Steps(1);
    EXPECT_EQ(neck.Anchor(), anchor);
    EXPECT_EQ(neck.ConnectedAnchor(), connected);

    // Struck hard, it wobbles and comes back to shape.
    for (engine::Rigidbody* body : test::PartBodies(bot))
        body->AddForce({0.0f, 1.0f, 3.0f}, engine::ForceMode::VelocityChange);
    // The push shared by all the parts moves the body as a whole and hardly shows in ShapeError.
    // This extra blow to a single part is what bends it.
    bot.BodyParts()[2]->Body()->AddForce({0.0f, -6.0f, 0.0f}, engine::ForceMode::VelocityChange);
    arena.Steps(5);
    EXPECT_GT(ShapeError(bot, 1.6f), 0.05f) << "the blow deforms the body";
    arena.Run(3.0);
    EXPECT_LT(ShapeError(bot, 1.6f), 0.05f);
    EXPECT_LT(test::WorstJointGap(bot), 0.02f);
}

TEST_F(CharacterTest, NoPartLeavesThePlayPlaneOverALongSeededRun)
{
    // Health this large keeps the bots alive through the kicks and blows of the whole run, since a
    // dead bot would fall apart.
    arena.Config().Player.Fight.EnemyHealth = 1e6f;
    std::vector<Bot*> bots;
    const MoveData& move = arena.Config().Player.MoveEnemy;
    for (int i = 0; i < 4; ++i)
    {
        // The ids differ, so contacts between the bots count as strikes and not as a body touching
        // itself.
        bots.push_back(&SpawnBot({0.0f, 5.0f, 2.0f * static_cast<float>(i)}, i + 1));
        // The drags a bot's stop leaves it with, for good.
        for (engine::Rigidbody* body : test::PartBodies(*bots.back()))
        {
            body->SetDrag(move.StandDragValue);
            body->SetAngularDrag(move.StandAngularDragValue);
        }
    }
    engine::Random& random = engine::Random::Global();
    // The generator is seeded after the bots are spawned, so the draws of the run start from the
    // same point whatever spawning may have used.
    random.Seed(2024);
    float worstX = 0.0f, worstGap = 0.0f, fastest = 0.0f;
    const int steps = 60 * 50; // one minute of play
    for (int step = 0; step < steps; ++step)
    {
        for (Bot* bot : bots)
        {
            // Each bot gets a new direction once a second. The X part of the random vector is
            // dropped, so the steering itself never pushes out of the play plane.
            if (step % 50 == 0)
            {
                const glm::vec3 s = random.InsideUnitSphere();
                bot->MoveDirection = {0.0f, s.y, s.z};
            }
            // Wander inside a box around the start, as the arena's walls would keep them.
            const glm::vec3 c = bot->CenterBodyPart->Body()->Position();
            glm::vec3 d = bot->MoveDirection;
            // Outside the box the direction is replaced on that axis alone by a full unit back
            // towards the centre: at z = 7 it becomes -1, while the Y part goes on as drawn.
            if (std::abs(c.z) > 6.0f) d.z = -std::copysign(1.0f, c.z);
            if (std::abs(c.y - 5.0f) > 4.0f) d.y = -std::copysign(1.0f, c.y - 5.0f);
            bot->Move(d);
            // A chance of 0.004 per step comes to about one kick every five seconds for each bot,
            // or some 48 over the whole run. The strength is drawn only when a kick happens.
            if (random.Value() < 0.004f) bot->Kick(random.Value());
        }
        arena.Steps(1);
        for (Bot* bot : bots)
        {
            worstGap = std::max(worstGap, test::WorstJointGap(*bot));
            for (engine::Rigidbody* body : test::PartBodies(*bot))
            {
                // This must stop the run by itself: std::max keeps its first argument when the
                // second is NaN, so a body with invalid numbers would leave the maxima below
                // untouched and the test would pass.
                ASSERT_TRUE(std::isfinite(body->Position().y)) << "step " << step;
                worstX = std::max(worstX, std::abs(body->Position().x));
                fastest = std::max(fastest, glm::length(body->Velocity()));
            }
        }
    }
    // The limits apply to the worst value seen after any step, not to the final state, so even a
    // brief excursion out of the plane fails.
    EXPECT_LT(worstX, 1e-3f);
    EXPECT_LT(worstGap, 0.1f) << "blows and waves stretch a body for a moment, never apart";
    EXPECT_LT(fastest, 30.0f) << "no body explodes";
}

} // namespace
