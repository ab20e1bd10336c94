// Bot behaviour: the three timers run on real time and schedule themselves again, kick rolls follow
// their probability, a new level start resets energy and timers, death stops them; and once the level
// is over bots stand still but go on kicking.

#include "core/GameConfig.h"
#include "core/GameEvents.h"
#include "flow/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/Bot.h"
#include "support/CharacterArena.h"
#include "support/ScoreScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using TavrinSDKSlim::GameManagerV1::eGameState;
using TavrinSDKSlim::GameManagerV1::GameEvents;

// =================================================================================================
// Timers, on bare bots
// =================================================================================================

/// Bare bots (no body) with round timer periods; real time is waited out in frames of 1/60 s.
class BotTimers : public ::testing::Test
{
  protected:
    // Each range has equal ends, so a random draw from it has one possible result and the tests
    // can predict every tick. The settings are in place before the bot is made.
    void SetUp() override
    {
        BotParametersEditor& timers = scene.Config().Bot;
        timers.ChangeMoveDirectionPeriod = {0.7f, 0.7f};
        timers.CollectPeriod = {1.0f, 1.0f};
        timers.CollectAmount = {3.0f, 3.0f};
        // Longer than any wait in these tests, so no kick disturbs the energy unless a test
        // shortens the period.
        timers.RandomKickPeriod = {100.0f, 100.0f};
        timers.RandomKickProbability = 0.0f;
        EnergyData& energy = scene.Config().Player.Energy;
        energy.EnergyCapacity = 100.0f;
        // The cost is a share of the capacity: 0.01 * 100 = 1 unit.
        energy.EnergyPerAttackRange = {0.01f, 0.01f}; // one unit per kick
        bot = &scene.MakeBot(1);
    }

    /// Frames of 1/60 s until `i_Seconds` more of real time have passed.
    void WaitReal(double i_Seconds) { scene.t.TickUntil(scene.t.Clock().UnscaledTime() + i_Seconds); }

    test::ScoreScene scene;
    Bot* bot = nullptr;
};

TEST_F(BotTimers, TimersRunOnRealTimeAndScheduleThemselvesAgain)
{
    EXPECT_FALSE(bot->CollectEnergyTween().IsActive()) << "no timer before the level starts";
    EXPECT_FALSE(bot->ChangeMoveDirectionTween().IsActive());
    EXPECT_FALSE(bot->RandomKickTween().IsActive());

    // Game time stands still: only real time can drive the timers.
    scene.t.Clock().SetTimeScale(0.0f);
    const double gameTime = scene.t.Clock().Time();
    GameEvents::OnLevelStarted.Raise();
    EXPECT_FLOAT_EQ(bot->Energy, 0.0f);
    EXPECT_TRUE(bot->RandomKickTween().IsActive());

    int directionChanges = 0;
    // Read after the level start, so a direction picked at the start itself is not counted as a
    // change.
    glm::vec3 direction = bot->MoveDirection;
    // 3.6 s falls between ticks of both timers: direction changes come at 0.7, 1.4, 2.1, 2.8 and
    // 3.5 s with the next at 4.2 s, and the fourth payment would come at 4 s. A frame more or less
    // cannot alter the counts.
    const double end = scene.t.Clock().UnscaledTime() + 3.6;
    // The small slack absorbs rounding in the summed frame times, which could otherwise add one
    // more frame.
    while (scene.t.Clock().UnscaledTime() + 1e-9 < end)
    {
        scene.t.Tick();
        if (bot->MoveDirection != direction) ++directionChanges;
        direction = bot->MoveDirection;
        EXPECT_EQ(direction.x, 0.0f) << "wandering stays in the play plane";
        EXPECT_LE(glm::length(direction), 1.0f);
    }
    EXPECT_EQ(directionChanges, 5) << "a new direction every 0.7 s";
    EXPECT_FLOAT_EQ(bot->Energy, 9.0f) << "3 units at 1, 2 and 3 s";
    EXPECT_NEAR(bot->CollectEnergyTween().Duration(false), 1.0f, 1e-6f);
    EXPECT_EQ(scene.t.Clock().Time(), gameTime);
}

TEST_F(BotTimers, KickRollsFollowTheProbabilityAndNeverSpendBelowZero)
{
    struct Case
    {
        const char* what;
        float probability;
        float energy;
        float expected; // after 3.6 s: rolls at 0.5, 1.0, ... 3.5 s
    };
    // Seven rolls fall within 3.6 s. At probability 1 they cost 7 units, 50 to 43. With only 0.5
    // units the first kick spends what there is, and the other six must leave the energy at 0, not
    // below.
    const Case cases[] = {
        {"never", 0.0f, 50.0f, 50.0f},
        {"at every roll", 1.0f, 50.0f, 43.0f},
        {"less than one kick's worth: a small wave, then nothing left", 1.0f, 0.5f, 0.0f},
    };
    BotParametersEditor& timers = scene.Config().Bot;
    timers.RandomKickPeriod = {0.5f, 0.5f};
    // No energy may come in during a case, or it would hide what the kicks cost.
    timers.CollectPeriod = {100.0f, 100.0f};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        timers.RandomKickProbability = c.probability;
        // Starting the level again restarts the timers, so each case counts its rolls from zero.
        // The energy has to be set afterwards, because the start resets it to 0.
        GameEvents::OnLevelStarted.Raise();
        bot->Energy = c.energy;
        WaitReal(3.6);
        EXPECT_FLOAT_EQ(bot->Energy, c.expected);
    }
}

TEST_F(BotTimers, ANewLevelStartResetsTheEnergyAndRestartsEveryTimer)
{
    GameEvents::OnLevelStarted.Raise();
    WaitReal(2.5);
    ASSERT_FLOAT_EQ(bot->Energy, 6.0f);
    // These handles are kept from before the restart, since the bot's accessors will then return
    // the new timers. Through them the test can tell that the old ones were really stopped.
    const engine::Tween oldCollect = bot->CollectEnergyTween();
    const engine::Tween oldDirection = bot->ChangeMoveDirectionTween();
    const engine::Tween oldKick = bot->RandomKickTween();

    GameEvents::OnLevelStarted.Raise();
    EXPECT_FLOAT_EQ(bot->Energy, 0.0f);
    EXPECT_FALSE(oldCollect.IsActive());
    EXPECT_FALSE(oldDirection.IsActive());
    EXPECT_FALSE(oldKick.IsActive());
    // This reaches 3.2 s, past the old timer's third payment at 3 s but short of the new timer's
    // first at 3.5 s. The further 0.4 s passes that one.
    WaitReal(0.7);
    EXPECT_FLOAT_EQ(bot->Energy, 0.0f) << "the old timer would have paid at 3 s";
    WaitReal(0.4);
    EXPECT_FLOAT_EQ(bot->Energy, 3.0f) << "the new one pays a period after the restart";
}

TEST_F(BotTimers, DeathStopsEveryTimer)
{
    GameEvents::OnLevelStarted.Raise();
    WaitReal(1.5);
    bot->Dead();
    EXPECT_FLOAT_EQ(bot->Energy, 0.0f);
    EXPECT_FALSE(bot->CollectEnergyTween().IsActive());
    EXPECT_FALSE(bot->ChangeMoveDirectionTween().IsActive());
    EXPECT_FALSE(bot->RandomKickTween().IsActive());
    const glm::vec3 direction = bot->MoveDirection;
    // Long enough for three payments and four direction changes, had the timers survived.
    WaitReal(3.0);
    EXPECT_FLOAT_EQ(bot->Energy, 0.0f);
    EXPECT_EQ(bot->MoveDirection, direction);
}

// =================================================================================================
// Driving, on a shipped bot
// =================================================================================================

TEST(BotDriving, BotsDriveOnlyWhilePlayingButKeepKickingAfterTheLevelEnds)
{
    test::CharacterArena arena;
    GameConfig& config = arena.Config();
    config.Player.Move.ConstantGravityUp = 9.81f;
    // Wandering and collecting are put off beyond the test's length, so the bot keeps the
    // direction it is given and its energy changes only through kicks.
    config.Bot.ChangeMoveDirectionPeriod = {100.0f, 100.0f};
    config.Bot.CollectPeriod = {100.0f, 100.0f};
    config.Bot.RandomKickPeriod = {0.25f, 0.25f};
    config.Bot.RandomKickProbability = 1.0f;
    config.Player.Energy.EnergyCapacity = 100.0f;
    config.Player.Energy.EnergyPerAttackRange = {0.01f, 0.01f};
    config.Player.Fight.MinMaxKickTorque = {0.0f, 0.0f}; // kicks do not spin the body about

    // Held under construction so that the component can be disabled before the object comes to
    // life; enabled, it could run its own start and change the state.
    engine::GameObject& object = arena.test.Scene().CreateUnderConstruction("GameManager");
    GameManager& game = object.AddComponent<GameManager>();
    game.SetEnabled(false); // never started: the test sets the state
    arena.test.Scene().FinishConstruction(object);

    Bot& bot = arena.Spawn<Bot>("characters/Bot.json", {0.0f, 0.0f, 0.0f}, 1);
    // The body gets a second to settle before the level starts, so that this movement is not
    // mistaken for driving.
    arena.Run(1.0);
    game.GameState = eGameState::Playing;
    GameEvents::OnLevelStarted.Raise();
    // Direction and energy are written after the event, because a level start resets the energy.
    bot.MoveDirection = {0.0f, 0.0f, 1.0f};
    bot.Energy = 50.0f;

    const auto centre = [&] { return bot.CenterBodyPart->Body()->Position(); };
    glm::vec3 from = centre();
    // Kicks come at 0.25, 0.5, 0.75 and 1.0 s, four units in all. The extra 0.1 s keeps the end of
    // the run away from a kick.
    arena.Run(1.1);
    EXPECT_GT(centre().z - from.z, 0.3f) << "driven along its direction while playing";
    EXPECT_FLOAT_EQ(bot.Energy, 46.0f) << "a kick every 0.25 s";

    game.GameState = eGameState::Finished;
    // Speed left over from driving would carry the body on and look like driving, so every part is
    // stopped first.
    for (engine::Rigidbody* body : test::PartBodies(bot)) body->SetVelocity(glm::vec3(0.0f));
    from = centre();
    // The kick timer was not restarted: this run covers 1.1 to 2.1 s after the level start, with
    // kicks at 1.25, 1.5, 1.75 and 2.0 s.
    arena.Run(1.0);
    EXPECT_LT(glm::length(centre() - from), 0.05f) << "no driving once the level is over";
    EXPECT_FLOAT_EQ(bot.Energy, 42.0f) << "but the kicks go on";
}

} // namespace
