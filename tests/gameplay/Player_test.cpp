// Player control: the order of death and score for each kind of hit, death ending the level without a
// continue, steering by the joystick, the drag transitions, braking to rest, the release attack with
// an empty store, pushes and being kicked.

#include "analytics/RemoteSettingsManager.h"
#include "core/GameConfig.h"
#include "core/GameEvents.h"
#include "core/InputManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/input/Pointer.h"
#include "engine/render/LineRenderer.h"
#include "gameplay/Bot.h"
#include "gameplay/EnergyManager.h"
#include "gameplay/KickArea.h"
#include "gameplay/KickObject.h"
#include "gameplay/Player.h"
#include "gameplay/PlayerManager.h"
#include "support/CharacterArena.h"
#include "support/ScoreScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using TavrinSDKSlim::InputManager;
using TavrinSDKSlim::GameManagerV1::eGameState;
using TavrinSDKSlim::GameManagerV1::GameEvents;

// =================================================================================================
// Death, score and the end of the level
// =================================================================================================

/// Records deaths and points in the order they are raised.
struct DeathAndScoreLog
{
    // Both events write to one list, which is what makes their relative order visible; two
    // counters could not show it. Both are static, so the destructor has to take the handlers off
    // again.
    DeathAndScoreLog()
    {
        Character::OnDead.Add(this, [this] { order.push_back("death"); });
        PlayerManager::OnScoreAdd.Add(this, [this] { order.push_back("score"); });
    }
    ~DeathAndScoreLog()
    {
        Character::OnDead.Remove(this);
        PlayerManager::OnScoreAdd.Remove(this);
    }
    std::vector<std::string> order;
};

TEST(PlayerDamage, AMeleeDeathScoresBeforeTheDeathAndAKickDeathAfterIt)
{
    struct Case
    {
        const char* what;
        bool player;
        bool kick;
        std::vector<std::string> order;
    };
    // Melee on the player is the only row that scores first. The order depends on both the victim
    // and the kind of hit, so all four pairs are listed.
    const Case cases[] = {
        {"player, melee", true, false, {"score", "death"}},
        {"player, kick", true, true, {"death", "score"}},
        {"bot, melee", false, false, {"death", "score"}},
        {"bot, kick", false, true, {"death", "score"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        test::ScoreScene scene; // every hit kills
        Player& player = scene.MakePlayer();
        Bot& bot = scene.MakeBot(1, {0.0f, 0.0f, 3.0f});
        Bot& killer = scene.MakeBot(2, {0.0f, 0.0f, 6.0f});
        auto& scores = scene.t.Scene().CreateObject("PlayerManager").AddComponent<PlayerManager>();
        // Two bots are in the roster and at most one of them dies, so the level is never won here
        // and no completion mixes into the log.
        scores.Initialize(std::vector<engine::Ref<Bot>>{&bot, &killer}, player);
        scene.SetState(eGameState::Playing);

        // The cast gives both branches the common base type; Player and Bot on their own have no
        // shared type for the conditional to pick.
        Character& victim = c.player ? static_cast<Character&>(player) : bot;
        DeathAndScoreLog log;
        if (c.kick)
            victim.TakeDamageByKick(1.0f, 2);
        else
            victim.OnTakeDamage(1.0f, 2);
        EXPECT_EQ(log.order, c.order);
        // The killer has id 2, which is also its index in the roster because the player takes
        // entry 0.
        EXPECT_EQ(scores.PlayerData[2].Score, 1) << "the killer's point";

        // A dead character takes no more hits: neither its health nor anyone's score moves.
        const float health = victim.Health;
        // These hits are credited to id 1 and not to the first killer, so a point wrongly given
        // for a dead victim would show up in an entry that should still be 0.
        victim.TakeDamageByKick(1.0f, 1);
        victim.OnTakeDamage(1.0f, 1);
        EXPECT_EQ(victim.Health, health);
        EXPECT_EQ(scores.PlayerData[1].Score, 0);
        EXPECT_EQ(log.order.size(), 2u);
    }
}

TEST(PlayerDamage, ThePlayersDeathFailsTheLevelWithoutAContinueEvenWithAReviveLeft)
{
    test::ScoreScene scene;
    TavrinSDKSlim::RemoteSettingsManager::SetMaxContinueAmount(1); // a revive would be offered
    Player& player = scene.MakePlayer();
    scene.SetState(eGameState::Playing);
    // Two counters, because the two ways of failing are separate events and the test has to show
    // that only one of them was raised.
    int failed = 0, failedForGood = 0;
    GameEvents::OnLevelFailed.Add(&scene, [&] { ++failed; });
    GameEvents::OnLevelFailedNoContinue.Add(&scene, [&] { ++failedForGood; });
    const float energyBefore = EnergyManager::Instance().Energy();

    player.Dead();
    // The second call must find the player already dead. Otherwise the end of the level would be
    // raised twice and the count below would be 2.
    player.Dead();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(failedForGood, 1) << "one death, one end";
    EXPECT_EQ(scene.Game().GameState, eGameState::GameOver);
    EXPECT_GT(EnergyManager::Instance().Energy(), energyBefore) << "the kill energy of the death";
    // The handlers hold references to local counters, so they have to go before the test returns.
    // The checks above are expectations, which do not leave the function early, so these lines are
    // reached even after a failure.
    GameEvents::OnLevelFailed.Remove(&scene);
    GameEvents::OnLevelFailedNoContinue.Remove(&scene);
}

// =================================================================================================
// Control of a shipped player
// =================================================================================================

/// The shipped player floating alone in the plane (the upward lift cancels gravity), with round move
/// values, driven through the input manager as the HUD drives it.
class PlayerControl : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        GameConfig& config = arena.Config();
        MoveData& move = config.Player.Move;
        move.ConstantGravityUp = 9.81f;
        // The four drags all differ, so a move value mixed up with a standing one, or a linear
        // with an angular one, cannot pass unnoticed.
        move.MoveDragValue = 1.0f;
        move.MoveAngularDragValue = 2.0f;
        move.StandDragValue = 5.0f;
        move.StandAngularDragValue = 7.0f;
        // Delay and duration add up to 0.5 s, which is why the tests wait 0.6 s for the drags to
        // settle.
        move.StandToMoveTransitionDelay = 0.1f;
        move.StandToMoveTransitionDuration = 0.4f;
        move.StandToMoveTransitionEase = 1; // linear
        move.StopDuration = 0.3f;
        move.MoveSpeedMainBody = 20.0f;
        move.MoveSpeedAllBodies = 3.0f;
        move.PushForceMainBody = {2.0f, 6.0f};
        move.PushForceAllBodies = {0.5f, 1.5f};
        // With no attack set, a release only brakes and changes the drags. The kick test turns the
        // attack on for itself.
        config.Player.Fight.AttackType = eAttackType::None;
        config.Input.Joystick.IsStatic = false;
        config.Input.Joystick.IsResetDirection = true;
        config.Input.Joystick.Radius = 120.0f;
        input = &InputManager::Instance();
        player = &arena.Spawn<Player>("characters/Player.json", {0.0f, 0.0f, 0.0f}, 0);
    }
    // The pointer is shared by the whole program, so a finger left down by one test would
    // otherwise still be down in the next.
    void TearDown() override { engine::Pointer::Reset(); }

    void Press(glm::vec2 i_At = {500.0f, 500.0f})
    {
        // The pointer goes down before the input manager is told, so that it finds the finger's
        // position and state already in place. Release keeps the same order.
        engine::Pointer::Set({i_At, true});
        input->InputDown();
    }
    /// Puts the finger at `i_Deflection` × radius from the joystick's base.
    void Deflect(glm::vec2 i_Deflection)
    {
        // The factor has to equal the Radius set in SetUp. A deflection of {0.3, -0.6} puts the
        // finger (36, -72) away from the base. Only the position changes, so this does not press.
        engine::Pointer::SetPosition(input->JoystickPosition() + i_Deflection * 120.0f);
    }
    void Release()
    {
        engine::Pointer::SetDown(false);
        input->InputUp();
    }

    /// Every part's linear and angular drag equal these.
    void ExpectDrags(float i_Drag, float i_Angular) const
    {
        // The tolerance is tight, so this suits settled drags only; a value caught in the middle
        // of a transition needs a wider one.
        for (engine::Rigidbody* body : test::PartBodies(*player))
        {
            EXPECT_NEAR(body->Drag(), i_Drag, 1e-4f);
            EXPECT_NEAR(body->AngularDrag(), i_Angular, 1e-4f);
        }
    }
    // The joints between the parts pass momentum around without changing the sum, so the total
    // shows what was applied from outside, however the body bends.
    glm::vec3 Momentum() const
    {
        glm::vec3 p(0.0f);
        for (engine::Rigidbody* body : test::PartBodies(*player)) p += body->Mass() * body->Velocity();
        return p;
    }
    // Takes the maximum, so a result near zero means that every part is at rest, which an average
    // or the momentum could hide.
    float FastestPart() const
    {
        float fastest = 0.0f;
        for (engine::Rigidbody* body : test::PartBodies(*player)) fastest = std::max(fastest, glm::length(body->Velocity()));
        return fastest;
    }

    test::CharacterArena arena;
    InputManager* input = nullptr;
    Player* player = nullptr;
};

TEST_F(PlayerControl, TheJoystickSteersInThePlaneOnlyWhilePressed)
{
    arena.Run(1.0);
    // The finger is moved without being pressed, so the position alone must not steer.
    Deflect({0.3f, -0.6f});
    arena.Steps(10);
    EXPECT_EQ(player->MoveDirection, glm::vec3(0.0f)) << "a finger that is not down steers nothing";

    Press();
    ASSERT_TRUE(player->Trajectory()->Enabled());
    Deflect({0.3f, -0.6f});
    const glm::vec3 start = player->Center()->GetTransform().Position();
    arena.Run(0.5);
    // Joystick x drives world Z and joystick y world Y; the deflection is not normalised.
    EXPECT_NEAR(player->InputDirection.x, 0.3f, 1e-4f);
    EXPECT_NEAR(player->InputDirection.y, -0.6f, 1e-4f);
    // The deflection has a length of about 0.67. Had it been normalised, the values would be about
    // -0.89 and 0.45 instead of -0.6 and 0.3.
    EXPECT_NEAR(player->MoveDirection.x, 0.0f, 1e-6f);
    EXPECT_NEAR(player->MoveDirection.y, -0.6f, 1e-4f);
    EXPECT_NEAR(player->MoveDirection.z, 0.3f, 1e-4f);
    player->Update(); // the centre follows the body once per frame
    const glm::vec3 moved = player->Center()->GetTransform().Position() - start;
    EXPECT_GT(glm::length(moved), 0.2f);
    // Compares directions only: 0.95 allows about 18 degrees between the way the body went and the
    // way it was steered, as the parts swing while they are pulled along.
    EXPECT_GT(glm::dot(glm::normalize(moved), glm::normalize(glm::vec3(0.0f, -0.6f, 0.3f))), 0.95f);
    const glm::vec3 line = player->Trajectory()->GetTransform().Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_GT(glm::dot(line, glm::normalize(player->MoveDirection)), 0.999f) << "the aiming line looks along the move";
    EXPECT_LT(glm::distance(player->Trajectory()->GetTransform().Position(), player->Center()->GetTransform().Position()),
              1e-4f)
        << "and starts at the body";

    Release();
    EXPECT_FALSE(player->Trajectory()->Enabled());
}

TEST_F(PlayerControl, DragsEaseToStandingAndAStillRunningTransitionOutlastsANewPress)
{
    arena.Run(0.6); // the stop the enable hook starts: delay 0.1 s, then 0.4 s
    ExpectDrags(5.0f, 7.0f);

    Press();
    ExpectDrags(1.0f, 2.0f);
    // A full second is twice the transition's length, so a leftover transition that was still
    // writing drags would have shown by now.
    arena.Run(1.0);
    ExpectDrags(1.0f, 2.0f);

    Release();
    arena.Run(0.1 + 0.2); // half-way through the transition, linear ease
    // Half-way from 1 to 5 is 1 + 4 × 0.5 = 3. The drag climbs by 10 a second here, so the
    // tolerance of 0.15 allows for about 0.015 s of frame timing.
    for (engine::Rigidbody* body : test::PartBodies(*player)) EXPECT_NEAR(body->Drag(), 3.0f, 0.15f);
    // Pressing again sets the move drags, but the transition keeps writing until it ends.
    Press();
    ExpectDrags(1.0f, 2.0f);
    // About 0.2 s of the transition is left, so this passes its end. The drags finish at the
    // standing values although the finger is down.
    arena.Run(0.25);
    ExpectDrags(5.0f, 7.0f);
    EXPECT_FALSE(player->ChangeDragTween().IsActive());
}

TEST_F(PlayerControl, ReleaseBrakesTheBodyToRestOverStopDuration)
{
    Press();
    Deflect({1.0f, 0.0f});
    arena.Run(1.0);
    // Makes sure there is speed to lose; a body that never moved would pass the braking checks for
    // nothing.
    ASSERT_GT(FastestPart(), 1.0f);

    Release();
    // Keeps a handle to the first braking, because the next release stores a new one in the player
    // and the old one could no longer be asked about.
    const engine::Tween first = player->StopMovingTween();
    arena.Run(0.15);
    EXPECT_GT(FastestPart(), 0.0f) << "braking is gradual";
    // A second release at once replaces the braking rather than stacking a second one.
    Press();
    EXPECT_FALSE(player->StopMovingTween().IsActive()) << "a press kills the braking";
    Release();
    EXPECT_FALSE(first.IsActive());

    // Each update keeps 1 - x of the velocity, so when x reaches 1 nothing is left, whatever the speed.
    arena.Run(0.3);
    EXPECT_FALSE(player->StopMovingTween().IsActive());
    // The second braking has had its full 0.3 s by now. The limit is far below what drag alone
    // would leave after so short a time, so it shows that the braking itself removed the speed.
    EXPECT_LT(FastestPart(), 1e-5f);
}

TEST_F(PlayerControl, AReleaseKicksWithTheStoreAndAnEmptyStoreStillSendsTheSmallestWave)
{
    FightData& fight = arena.Config().Player.Fight;
    fight.AttackType = eAttackType::Kick;
    // The bot has to survive the first wave to be hit by the second, so its health is set far
    // above the damage. The forces and torque below are zero for the same reason: it must stay
    // within reach.
    fight.EnemyHealth = 1000.0f;
    fight.FlyAwayMainBodyForce = fight.FlyAwayAllBodiesForce = 0.0f;
    fight.MinMaxKickTorque = {0.0f, 0.0f};
    Bot& bot = arena.Spawn<Bot>("characters/Bot.json", {0.0f, 0.0f, 1.5f}, 1);
    std::vector<float> hits;
    bot.GetGameObject().GetComponentInChildren<KickObject>(true)->OnTriggered.Add(
        this, [&](glm::vec3, float i_Power, int) { hits.push_back(i_Power); });
    KickArea& wave = *player->GetGameObject().GetComponentInChildren<KickArea>(true);
    EnergyManager& store = EnergyManager::Instance();
    // The store is set as a share of the capacity, because the wave reports its power as that
    // share: 0.8 here comes back as 0.8 in the first hit, whatever the capacity is.
    store.SetEnergy(0.8f * arena.Config().Player.Energy.EnergyCapacity);
    arena.Steps(2);

    Press();
    Release();
    // Checked before any time has run, so the store has to be emptied at the release itself and
    // not when the wave goes out after the scaling.
    EXPECT_EQ(store.Energy(), 0.0f) << "the kick spends the whole store";
    arena.Run(fight.PreKickScaleDuration + 0.6);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FLOAT_EQ(hits[0], 0.8f);

    Press();
    Release(); // nothing left to spend
    arena.Run(fight.PreKickScaleDuration + 0.6);
    // The count is asserted before hits[1] is read. A second entry with power 0 shows that a wave
    // was sent and touched the bot, which is different from no wave at all.
    ASSERT_EQ(hits.size(), 2u) << "the wave goes out all the same";
    EXPECT_FLOAT_EQ(hits[1], 0.0f);
    EXPECT_FLOAT_EQ(wave.EnergyCoef(), 0.0f);
}

TEST_F(PlayerControl, APushSpendsTheStoreAndMovesTheBodyOnlyWithAHeadingAndEnergy)
{
    MoveData& move = arena.Config().Player.Move;
    move.MoveDragValue = move.StandDragValue = 0.0f; // momentum is then only changed by the push
    const float capacity = arena.Config().Player.Energy.EnergyCapacity;
    arena.Run(0.6);
    // A known starting velocity makes the cut visible. From rest, a push that kept the old
    // velocity and one that removed it would look the same.
    const glm::vec3 drift{0.0f, 0.0f, 0.5f};
    float mass = 0.0f;
    for (engine::Rigidbody* body : test::PartBodies(*player)) mass += body->Mass();
    const float others = static_cast<float>(player->BodyParts().size() - 1);

    struct Case
    {
        const char* what;
        float store; // fraction of the capacity
        glm::vec3 direction;
    };
    const Case cases[] = {
        {"an empty store does nothing", 0.0f, {0.0f, 1.0f, 0.0f}},
        {"no heading does nothing, but the store is spent", 0.5f, {0.0f, 0.0f, 0.0f}},
        {"half a store, upwards", 0.5f, {0.0f, 1.0f, 0.0f}},
        {"a full store, backwards", 1.0f, {0.0f, 0.0f, -1.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (engine::Rigidbody* body : test::PartBodies(*player))
        {
            // Set again for every case, because the push before it leaves the parts moving and the
            // expected momentum starts from this drift alone.
            body->SetVelocity(drift);
            body->SetAngularVelocity(glm::vec3(0.0f));
        }
        EnergyManager::Instance().SetEnergy(c.store * capacity);
        player->Push(c.direction);
        // Holds in every case, including the one with no heading: asking for a push costs the
        // whole store even when nothing moves.
        EXPECT_EQ(EnergyManager::Instance().Energy(), 0.0f);
        arena.Steps(1);
        // The drift is cut by the push's power, then the impulses add up; joints only move momentum
        // between the parts.
        const bool pushes = c.store > 0.0f && glm::length(c.direction) > 0.0f;
        // With half a store upwards, the drift's momentum halves, the main body gets 4 (half-way
        // from 2 to 6) and each other part gets 1 (half-way from 0.5 to 1.5). With a full store
        // the drift is gone and the impulses are 6 and 1.5.
        const glm::vec3 expected =
            pushes ? mass * drift * (1.0f - c.store) +
                         c.direction * (move.PushForceMainBody.Lerp(c.store) + others * move.PushForceAllBodies.Lerp(c.store))
                   : mass * drift;
        const glm::vec3 got = Momentum();
        // The tolerance grows with the mass, so it allows an error of 0.001 in the body's mean
        // velocity, however heavy the character is.
        EXPECT_NEAR(got.y, expected.y, 1e-3f * mass);
        EXPECT_NEAR(got.z, expected.z, 1e-3f * mass);
    }
}

TEST_F(PlayerControl, AWaveThrowsEveryPartAwayFromItsCentre)
{
    FightData& fight = arena.Config().Player.Fight;
    // No damage is dealt, so the player stays alive and only the throw is measured.
    fight.EnemyDealDamage = {0.0f, 0.0f};
    fight.FlyAwayMainBodyForcePlayer = 8.0f;
    fight.FlyAwayAllBodiesForcePlayer = 2.0f;
    MoveData& move = arena.Config().Player.Move;
    move.MoveDragValue = move.StandDragValue = 0.0f;
    arena.Run(0.6);
    // Starts from rest, so that the momentum after the step comes from the wave alone.
    for (engine::Rigidbody* body : test::PartBodies(*player)) body->SetVelocity(glm::vec3(0.0f));

    const glm::vec3 centre = player->Center()->GetTransform().Position() + glm::vec3(0.0f, -3.0f, 1.0f);
    glm::vec3 expected(0.0f);
    const float c = 0.5f;
    // Each part is pushed along its own line from the centre, so the directions differ and have to
    // be summed one by one. At a coefficient of 0.5 the main part gets 4 and each other part 1.
    // The sum is taken before the hit, while the parts are still where the wave finds them.
    for (const auto& part : player->BodyParts())
        expected += glm::normalize(part->Body()->Position() - centre) * (part == player->PushBodyPart ? 8.0f * c : 2.0f * c);
    player->OnKickObjectTriggered(centre, c, 1);
    arena.Steps(1);
    const glm::vec3 got = Momentum();
    EXPECT_NEAR(got.y, expected.y, 1e-3f * glm::length(expected));
    EXPECT_NEAR(got.z, expected.z, 1e-3f * glm::length(expected));
}

} // namespace
