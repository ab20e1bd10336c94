// The score roster, points, the win and loss rules, and the leaderboard panel.

#include "core/GameEvents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/PlayerManager.h"
#include "support/ScoreScene.h"
#include "gameplay/BestPlayerUI.h"
#include "gameplay/BestPlayersControllerUI.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using TavrinSDKSlim::GameManagerV1::GameEvents;
using test::ScoreScene;
using eGameState = ScoreScene::eGameState;

// PlayOnAwake is off, so if these particles are found playing at the end of a test, the score
// keeper must have started them. m_CompleteParticles names the child object, so the two strings
// have to stay equal.
constexpr const char* k_ScoreKeeper = R"({
  "name": "PlayerManager",
  "components": [{"type": "PlayerManager", "m_CompleteParticles": "Complete Particles"}],
  "children": [{"name": "Complete Particles",
                "components": [{"type": "ParticleSystem", "PlayOnAwake": false, "Looping": false}]}]
})";

/// Counts the level-completed events raised while it lives.
struct CompletionCounter
{
    // The handler is keyed by this object's address and captures it, while the event is static and
    // outlives the counter. The destructor therefore has to remove the handler under the same key,
    // or a later level completion would write to a dead counter.
    CompletionCounter()
    {
        GameEvents::OnLevelCompleted.Add(this, [this] { ++count; });
    }
    ~CompletionCounter() { GameEvents::OnLevelCompleted.Remove(this); }
    int count = 0;
};

/// Counts the points raised while it lives.
struct PointCounter
{
    PointCounter()
    {
        // Each raised point adds one whoever scored it, because the handler takes no id. Tests
        // that care who got the point read the roster's scores as well.
        PlayerManager::OnScoreAdd.Add(this, [this] { ++count; });
    }
    ~PointCounter() { PlayerManager::OnScoreAdd.Remove(this); }
    int count = 0;
};

/// A player, three bots (ids 1 to 3) and the score keeper.
struct ScoreArena
{
    // The bots are made in id order, so id n sits at index n - 1, which BotWithId relies on. They
    // stand at z = 2, 4 and 6, with the player at the origin.
    ScoreArena()
    {
        player = &scene.MakePlayer({0.0f, 0.0f, 0.0f});
        for (int id = 1; id <= 3; ++id)
            bots.push_back(&scene.MakeBot(id, {0.0f, 0.0f, 2.0f * id}));
        scores = engine::Instantiate(*scene.library.ParseText(k_ScoreKeeper, "score keeper"))
                     .GetComponent<PlayerManager>();
    }

    /// The roster of the player and the first `i_BotCount` bots.
    void StartRoster(std::size_t i_BotCount = 3)
    {
        // The count must not exceed the three bots made, since the range is taken straight from
        // the vector. With 2, bot 3 stays in the scene and can still be hit, but it has no roster
        // entry.
        std::vector<engine::Ref<Bot>> roster(bots.begin(),
                                             bots.begin() + static_cast<std::ptrdiff_t>(i_BotCount));
        scores->Initialize(roster, *player);
    }
    // Scores come out in roster order. The player is entry 0 and bot n is entry n, so an expected
    // list such as {1, 0, 1, 1} reads by character id.
    std::vector<int> Scores() const
    {
        std::vector<int> out;
        for (const PlayerData& entry : scores->PlayerData)
            out.push_back(entry.Score);
        return out;
    }
    // Valid for ids 1 to 3 only. Id 0 belongs to the player, and here it would turn into a huge
    // index instead of finding anyone.
    Bot& BotWithId(int i_Id) { return *bots[static_cast<std::size_t>(i_Id - 1)]; }

    // Declared first so that it is built before and destroyed after the members below, which are
    // plain pointers to objects made in it or from its library.
    ScoreScene scene;
    Player* player = nullptr;
    std::vector<Bot*> bots;
    PlayerManager* scores = nullptr;
};

// =============================================================================================
// Roster
// =============================================================================================

TEST(PlayerManagerTest, RosterNamesEveryCharacterAndRestartsWithEachLevel)
{
    ScoreArena a;
    a.StartRoster();
    const std::vector<NickData>& nicks = a.scene.Config().GamePlay.Enemy.Nicks;
    // Returns a pointer into the config's own list, or null when no group has the flag. This lets
    // a check tell an unknown flag from a name that sits in the wrong group.
    const auto groupOf = [&](const std::string& i_Flag) -> const NickData*
    {
        for (const NickData& group : nicks)
            if (group.Flag == i_Flag) return &group;
        return nullptr;
    };

    // An assertion rather than an expectation, because the lines below index entries 0 to 3 and
    // would run off a shorter roster.
    ASSERT_EQ(a.scores->PlayerData.size(), 4u);
    const PlayerData& mine = a.scores->PlayerData[0];
    // Compares addresses, not values: MyPlayerData has to return the roster's own entry, so that a
    // point given through the roster is seen through it too.
    EXPECT_EQ(a.scores->MyPlayerData(), &mine);
    EXPECT_EQ(mine.Id, 0);
    EXPECT_EQ(mine.Name, "Player");
    EXPECT_NE(groupOf(mine.Flag), nullptr) << "the player carries the flag of a random nickname group";
    EXPECT_EQ(mine.VisualsData.PanelColor, ScoreScene::Palette(0.1f).PanelColor);

    for (int id = 1; id <= 3; ++id)
    {
        const PlayerData& entry = a.scores->PlayerData[static_cast<std::size_t>(id)];
        EXPECT_EQ(entry.Id, id);
        EXPECT_EQ(entry.Score, 0);
        const NickData* group = groupOf(entry.Flag);
        ASSERT_NE(group, nullptr) << "bot " << id;
        EXPECT_NE(std::find(group->Names.begin(), group->Names.end(), entry.Name), group->Names.end())
            << "bot " << id << "'s name " << entry.Name << " belongs to its flag's group";
        // Three palettes for four characters: bot 3 wraps around to the player's.
        const float palette = 0.1f * static_cast<float>(id % 3 + 1);
        // The sum gives 0.2 for bot 1, 0.3 for bot 2 and 0.1 for bot 3, the last being the value
        // checked for the player above.
        EXPECT_EQ(entry.VisualsData.PanelColor, ScoreScene::Palette(palette).PanelColor) << "bot " << id;
    }

    // Deaths are counted only in the Playing state, so without this line the kill count below
    // would stay at 0 and the restart would have nothing to clear.
    a.scene.SetState(eGameState::Playing);
    a.BotWithId(1).TakeDamageByKick(1.0f, 0);
    EXPECT_EQ(a.scores->KilledEnemyNumber(), 1);
    // Two bots and the player make three entries. The first roster left a score of 1 and one
    // counted death, so zeros here prove that Initialize clears both and does not append to the
    // old list.
    a.StartRoster(2);
    EXPECT_EQ(a.Scores(), (std::vector<int>{0, 0, 0})) << "a new level starts every score at 0";
    EXPECT_EQ(a.scores->KilledEnemyNumber(), 0);
}

TEST(PlayerManagerTest, OneNicknameServesEveryBot)
{
    ScoreArena a;
    // The names are drawn in Initialize, so the list has to be replaced before StartRoster. With
    // one name for three bots, the draw must cope with a name that is already taken.
    a.scene.Config().GamePlay.Enemy.Nicks = {NickData{"IT", {"Solo"}}};
    a.StartRoster();
    for (const PlayerData& entry : a.scores->PlayerData)
        EXPECT_EQ(entry.Name, entry.Id == 0 ? "Player" : "Solo") << "two bots may draw the same name";
}

// =============================================================================================
// Win and loss
// =============================================================================================

struct Step
{
    enum eKind
    {
        SetState,
        KillBot,
        KillPlayer
    } kind;
    // One field serves two kinds of step, so that the table can use plain braces. KillPlayer
    // ignores it, and a SetState step casts it back to the enum.
    int victim = 0;    ///< bot id (KillBot); the state (SetState)
    int killer = 0;    ///< character id credited with the kill
    // This is the running total since the case began, not the number raised by the step alone, so
    // a step after the win expects 1 again. SetState steps skip the check.
    int completed = 0; ///< level-completed events expected after this step
};

struct WinCase
{
    const char* name;
    // Sets how many counted deaths win the level. All three bots exist in every case, so with 2 a
    // step can still kill a bot that is outside the roster.
    std::size_t rosterBots;
    std::vector<Step> steps;
    int killed;              ///< bot deaths counted at the end
    std::vector<int> scores; ///< by character id, at the end
    eGameState state;        ///< at the end
};

TEST(PlayerManagerTest, WinAndLossRules)
{
    const auto state = [](eGameState s) { return Step{Step::SetState, static_cast<int>(s), 0, 0}; };
    const auto kill = [](int i_Bot, int i_Killer, int i_Completed) {
        return Step{Step::KillBot, i_Bot, i_Killer, i_Completed};
    };
    // Points and counted deaths are separate tallies. In the Idle case the player kills all three
    // bots and scores 3, but the first death came before Playing, so the count ends at 2 of 3 and
    // the level stays in Playing. After the player's death, bot 2 still gets its point for bot 3
    // while the count stays at 2.
    const std::vector<WinCase> cases = {
        {"the last of three bot deaths while playing completes the level",
         3,
         {state(eGameState::Playing), kill(1, 0, 0), kill(2, 0, 0), kill(3, 0, 1)},
         3,
         {3, 0, 0, 0},
         eGameState::Finished},
        {"bots killed by bots count as well",
         3,
         {state(eGameState::Playing), kill(1, 2, 0), kill(2, 3, 0), kill(3, 0, 1)},
         3,
         {1, 0, 1, 1},
         eGameState::Finished},
        {"the player's death after two bot deaths fails the level and never completes it; killers still "
         "score",
         3,
         {state(eGameState::Playing),
          kill(1, 0, 0),
          kill(2, 0, 0),
          {Step::KillPlayer, 0, 3, 0},
          kill(3, 2, 0)},
         2,
         {2, 0, 1, 1},
         eGameState::GameOver},
        {"a bot death after the win neither counts nor completes it again",
         2,
         {state(eGameState::Playing), kill(1, 0, 0), kill(2, 0, 1), kill(3, 0, 1)},
         2,
         {3, 0, 0},
         eGameState::Finished},
        {"deaths before the level starts are not counted",
         3,
         {state(eGameState::Idle), kill(1, 0, 0), state(eGameState::Playing), kill(2, 0, 0), kill(3, 0, 0)},
         2,
         {3, 0, 0, 0},
         eGameState::Playing},
        {"deaths while paused are not counted",
         3,
         {state(eGameState::Playing), kill(1, 0, 0), state(eGameState::Paused), kill(2, 0, 0),
          state(eGameState::Playing), kill(3, 0, 0)},
         2,
         {3, 0, 0, 0},
         eGameState::Playing},
    };

    for (const WinCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh arena for each case, because dead bots, scores and the game state would
        // otherwise carry over into the next one.
        ScoreArena a;
        a.StartRoster(c.rosterBots);
        // Declared after the arena, so it starts at 0 with the roster already set up and unhooks
        // itself before the scene is torn down.
        CompletionCounter completions;

        for (std::size_t i = 0; i < c.steps.size(); ++i)
        {
            const Step& step = c.steps[i];
            if (step.kind == Step::SetState)
            {
                a.scene.SetState(static_cast<eGameState>(step.victim));
                continue;
            }
            // A single hit of 1.0 kills in this scene, so each of these steps is one death
            // credited to the killer's id.
            if (step.kind == Step::KillBot)
                a.BotWithId(step.victim).TakeDamageByKick(1.0f, step.killer);
            else
                a.player->TakeDamageByKick(1.0f, step.killer);
            // Checked after each kill and not just at the end, so that a completion raised too
            // early, for example on the second of three deaths, is caught at the step that caused
            // it.
            EXPECT_EQ(completions.count, step.completed) << "after step " << i;
        }
        EXPECT_EQ(a.scores->KilledEnemyNumber(), c.killed);
        EXPECT_EQ(a.Scores(), c.scores);
        EXPECT_EQ(a.scene.Game().GameState, c.state);
        // A lost or unfinished case must leave the particles still, so starting them on any bot
        // death or on game over would fail here.
        EXPECT_EQ(a.scores->CompleteParticles()->IsPlaying(), completions.count > 0)
            << "the completion particles play exactly when the level is won";
    }
}

// =============================================================================================
// Points
// =============================================================================================

TEST(PlayerManagerTest, EveryPointRaisesTheEventAndOnlyThePlayersPlaysTheKillHaptic)
{
    ScoreArena a;
    a.StartRoster();
    PointCounter points;
    // A reference, so the checks below read the live gate. A copy would keep showing the value
    // from before the points.
    const HapticsVariableEditor& haptics = a.scene.Config().Haptics;

    // The bot's point goes first because the gate closes on the player's point. In the other
    // order, the bot's check could not tell who had closed it.
    a.scores->AddScore(2);
    EXPECT_EQ(points.count, 1);
    EXPECT_TRUE(haptics.m_IsHapticReady) << "a bot's point asks for no haptic";

    a.scores->AddScore(0);
    EXPECT_EQ(points.count, 2);
    EXPECT_FALSE(haptics.m_IsHapticReady) << "the player's point asked for the kill haptic (its gate closed)";

    // The roster holds ids 0 to 3, so 7 lies past its end and -1 before its start. Both calls have
    // to return without raising the event or touching a score.
    a.scores->AddScore(7);
    a.scores->AddScore(-1);
    EXPECT_EQ(points.count, 2) << "ids outside the roster score nothing";
    EXPECT_EQ(a.Scores(), (std::vector<int>{1, 0, 1, 0}));
}

/// Deals its hits from inside the next physics step, one after the other.
class Striker : public engine::Component
{
  public:
    std::vector<std::function<void()>> hits;
    void FixedUpdate() override
    {
        for (auto& hit : hits)
            hit();
        // Clearing makes each hit land once, even if more physics steps follow. It also lets the
        // test see from the empty list that the hits were really dealt.
        hits.clear();
    }
};

TEST(PlayerManagerTest, ABotKilledTwiceInOnePhysicsStepScoresOnce)
{
    // The player lands the first lethal hit, bot 3 the second, both in the same step.
    const bool kinds[][2] = {{true, true}, {false, true}, {true, false}, {false, false}};
    // A kick and a melee hit enter through different methods, so all four orders are tried. A
    // guard in just one of the two would let some pair score twice.
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE(std::string(kind[0] ? "kick" : "melee") + " then " + (kind[1] ? "kick" : "melee"));
        ScoreArena a;
        a.StartRoster();
        a.scene.SetState(eGameState::Playing);
        Bot& victim = a.BotWithId(1);
        // Builds a hit to be dealt later. The kind and the killer are copied into the returned
        // function because these parameters are gone by then; the bot is held by reference and
        // lives as long as the arena.
        const auto hit = [&victim](bool i_Kick, int i_Killer) -> std::function<void()>
        {
            return [&victim, i_Kick, i_Killer]
            {
                if (i_Kick)
                    victim.TakeDamageByKick(1.0f, i_Killer);
                else
                    victim.OnTakeDamage(1.0f, i_Killer);
            };
        };
        Striker& striker = a.scene.t.Scene().CreateObject("Striker").AddComponent<Striker>();
        a.scene.t.Steps(1); // a new component's physics steps begin after its first frame
        // Filled in only after the warm-up step, so that neither hit can land before the point
        // counter below is listening.
        striker.hits = {hit(kind[0], 0), hit(kind[1], 3)};
        PointCounter points;

        a.scene.t.Steps(1);
        EXPECT_TRUE(striker.hits.empty()) << "the hits were dealt in the step";
        EXPECT_TRUE(victim.IsDead);
        EXPECT_EQ(points.count, 1);
        // The player's hit came first and takes the point. Bot 3's entry stays at 0, so the check
        // covers who was credited as well as how many points were raised.
        EXPECT_EQ(a.Scores(), (std::vector<int>{1, 0, 0, 0})) << "the second hit finds the bot dead";
        EXPECT_EQ(a.scores->KilledEnemyNumber(), 1);
    }
}

// =============================================================================================
// Leaderboard
// =============================================================================================

/// A leaderboard panel with `i_Rows` rows and the player's row. Each row has the template layout (a
/// "Panel" image, a label one level down) and is wired by SetRefs. The panel starts inactive.
BestPlayersControllerUI& MakePanel(ScoreScene& io_Scene, int i_Rows)
{
    // The fragment has no opening brace or name but does carry the closing brace. Each use puts
    // {"name": ... in front of it, which gives all the rows and the player's row the same layout.
    const std::string row = R"("components": [{"type": "BestPlayerUI"}], "children": [
        {"name": "Panel", "components": [{"type": "Image"}]},
        {"name": "Frame", "children": [{"name": "Label", "components": [{"type": "Text"}]}]}]})";
    std::string rows, refs;
    for (int i = 0; i < i_Rows; ++i)
    {
        const std::string name = "Row " + std::to_string(i);
        // For two rows this builds "Row 0", "Row 1", with the comma put before every name but the
        // first. The row objects below each end in a comma instead, because the player's row
        // always follows them.
        refs += (i ? ", \"" : "\"") + name + "\"";
        rows += R"({"name": ")" + name + "\", " + row + ", ";
    }
    const std::string json = R"({"name": "Leaderboard", "active": false,
        "components": [{"type": "BestPlayersControllerUI", "m_BestPlayers": [)" +
                             refs + R"(], "m_Player": "Player Row"}],
        "children": [)" + rows +
                             R"({"name": "Player Row", )" + row + "]}";
    engine::GameObject& panel = engine::Instantiate(*io_Scene.library.ParseText(json, "leaderboard"));
    // The panel's children are exactly the rows and the player's row, so each has the component.
    // SetRefs has to run before a test reads a label or a panel colour through the row.
    for (std::size_t i = 0; i < panel.ChildCount(); ++i)
        panel.Child(i).GetComponent<BestPlayerUI>()->SetRefs();
    return *panel.GetComponent<BestPlayersControllerUI>();
}

/// What a row shows: its label's text and colour, and its panel's colour.
struct RowView
{
    std::string text;
    engine::Color textColor;
    engine::Color panelColor;
    // Text and both colours must match exactly. The colours are expected to be handed over from
    // the entry unchanged, so no tolerance is needed.
    friend bool operator==(const RowView&, const RowView&) = default;
};
RowView Shown(const BestPlayerUI& i_Row)
{
    return {i_Row.TextLabel()->GetText(), i_Row.TextLabel()->GetColor(), i_Row.Panel()->GetColor()};
}
RowView Expected(const PlayerData& i_Entry)
{
    // Builds the text by hand rather than through BestPlayerUI::Label, so a change in that
    // method's format shows up as a failure and is not copied into the expectation.
    return {i_Entry.Name + " - " + std::to_string(i_Entry.Score), i_Entry.VisualsData.TextColor,
            i_Entry.VisualsData.PanelColor};
}

TEST(LeaderboardTest, RowsShowTheBestEntriesAndThePlayerRowOnlyWhenLeftOut)
{
    struct Case
    {
        const char* name;
        std::vector<int> points; ///< points to give, by character id (player, bots 1 to 3)
        std::vector<int> rows;   ///< ids expected in the two rows
        bool playerRowShown;
    };
    // Two rows for four characters always leave two out. With points {0, 2, 1, 3} the order is bot
    // 3, bot 1, bot 2, player, so the rows show 3 and 1 and the player needs the extra row.
    const Case cases[] = {
        {"player 1, bot 1, others 0: the player then bot 1, the tie keeps roster order",
         {1, 1, 0, 0},
         {0, 1},
         false},
        {"the player with the lowest score and a full board", {0, 2, 1, 3}, {3, 1}, true},
        {"nobody scored: roster order", {0, 0, 0, 0}, {0, 1}, false},
        {"ties among bots keep id order", {0, 2, 2, 2}, {1, 2}, true},
        {"the player alone at the top", {4, 1, 2, 3}, {0, 3}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScoreArena a;
        a.StartRoster();
        BestPlayersControllerUI& panel = MakePanel(a.scene, 2);
        // Switched on before the points are given, so the rows reach their final order through a
        // refresh at each point.
        panel.GetGameObject().SetActive(true);
        for (int id = 0; id < 4; ++id)
            for (int p = 0; p < c.points[static_cast<std::size_t>(id)]; ++p)
                a.scores->AddScore(id);

        ASSERT_EQ(panel.BestPlayers().size(), 2u);
        // The expected entry is looked up by id after all the points are in. This works only while
        // ranking leaves PlayerData in id order; sorting the roster itself would break the lookup.
        for (std::size_t i = 0; i < 2; ++i)
            EXPECT_EQ(Shown(*panel.BestPlayers()[i]),
                      Expected(a.scores->PlayerData[static_cast<std::size_t>(c.rows[i])]))
                << "row " << i;
        BestPlayerUI& mine = *panel.PlayerRow();
        EXPECT_EQ(mine.GetGameObject().ActiveSelf(), c.playerRowShown);
        EXPECT_EQ(Shown(mine), Expected(*a.scores->MyPlayerData()))
            << "set from the player's entry either way";
    }
}

TEST(LeaderboardTest, RefreshesAtEveryPointAndWhenEnabled)
{
    ScoreArena a;
    a.StartRoster();
    BestPlayersControllerUI& panel = MakePanel(a.scene, 3);
    const BestPlayerUI& top = *panel.BestPlayers()[0];

    // Bot 2 now leads with one point, but the row has never been filled, so its label is still
    // empty. The same point must appear when the panel is switched on, without a new one being
    // scored.
    a.scores->AddScore(2);
    EXPECT_EQ(top.TextLabel()->GetText(), "") << "an inactive panel does not listen";
    panel.GetGameObject().SetActive(true);
    EXPECT_EQ(Shown(top), Expected(a.scores->PlayerData[2])) << "enabling refreshes at once";

    a.scores->AddScore(3);
    a.scores->AddScore(3);
    EXPECT_EQ(Shown(top), Expected(a.scores->PlayerData[3])) << "every point refreshes";
    EXPECT_EQ(top.TextLabel()->GetText(), a.scores->PlayerData[3].Name + " - 2");

    // Bot 1 goes from 0 to 3 points while the panel is off, which would put it above bot 3's 2.
    // The old text has to stay until the panel is enabled again.
    panel.GetGameObject().SetActive(false);
    a.scores->AddScore(1);
    a.scores->AddScore(1);
    a.scores->AddScore(1);
    EXPECT_EQ(top.TextLabel()->GetText(), a.scores->PlayerData[3].Name + " - 2");
    panel.GetGameObject().SetActive(true);
    EXPECT_EQ(top.TextLabel()->GetText(), a.scores->PlayerData[1].Name + " - 3");
}

TEST(LeaderboardTest, RowFindsItsPanelAndTheFirstLabelBelowIt)
{
    ScoreScene scene;
    BestPlayersControllerUI& panel = MakePanel(scene, 1);
    const BestPlayerUI& row = *panel.BestPlayers()[0];
    ASSERT_NE(row.Panel(), nullptr);
    EXPECT_EQ(row.Panel()->GetGameObject().Name(), "Panel");
    ASSERT_NE(row.TextLabel(), nullptr);
    // The label sits inside "Frame", not directly under the row, so a search of the direct
    // children alone would come back empty.
    EXPECT_EQ(row.TextLabel()->GetGameObject().Name(), "Label");

    PlayerData entry;
    entry.Name = "Chloe";
    entry.Score = 12;
    EXPECT_EQ(BestPlayerUI::Label(entry), "Chloe - 12");
}

} // namespace

TEST(LeaderboardTest, RowsShowEachNewRosterBeforeAnyPointIsScored)
{
    ScoreArena a;
    BestPlayersControllerUI& panel = MakePanel(a.scene, 3);
    // The panel is enabled while no roster exists yet, so its first refresh has to cope with
    // having no entries to show.
    panel.GetGameObject().SetActive(true);
    // With every score at 0 the ranking keeps roster order, so row i must show entry i: the
    // player, then bots 1 and 2.
    const auto expectRoster = [&](const char* i_When) {
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(Shown(*panel.BestPlayers()[i]), Expected(a.scores->PlayerData[i])) << i_When << ", row " << i;
    };

    a.StartRoster(); // the level loads
    expectRoster("at level start");

    // Puts bot 3 on top with 2 points, so the rows differ from the roster order before the reset.
    // If Initialize did not refresh the panel, this old ranking would still be on show.
    a.scores->AddScore(3);
    a.scores->AddScore(3);
    a.StartRoster(); // a reset loads the level again: new names, colours and zero scores
    expectRoster("after a reset");
    EXPECT_EQ(panel.BestPlayers()[0]->TextLabel()->GetText(), "Player - 0");
}
