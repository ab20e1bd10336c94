#pragma once
// The score keeper: the roster of the current level, a point per kill, and the win rule.
//
// Roster. The level hands over its characters right after creating them (Initialize): one entry per
// character, index = character id. The player's entry is named "Player"; each bot gets a nickname
// drawn from GamePlay.Enemy.Nicks (a random group, then a random name of it; two bots may draw the
// same name). Colours come from Player.Customization.PlayerVisuals[id mod count].
//
// Points. The damage code calls AddScore with the killer's id whenever a character's health falls
// to 0 or below. Every call is a point, whatever the game state: kills after the level has ended
// still score. The dead character's own guard (a dead character takes no more damage) is what keeps
// a body killed twice in one physics step from scoring twice.
//
// Win rule. Every Character::OnDead is looked at while the game state is Playing: a bot's death
// counts, and when every bot of the roster has died the completion particles play and the game flow
// hears LevelCompleted(). The player's own death never counts (the player's code fails the level).
// Deaths while not Playing neither count nor complete the level, so once the level is won or lost
// later deaths change nothing.
//
// Telling the deaths apart. Character::OnDead carries no argument. The player's death is the first
// death event at which the roster's player reads as dead; every other death event is a bot's. This
// holds because the player's death raises the event before the game flow leaves Playing, and every
// later death is then outside Playing anyway.
//
// Lifetime: a scene singleton; the roster lives until the next Initialize. The characters are held
// as checked references and are not owned.

#include "core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "gameplay/PlayerData.h"

#include <span>
#include <vector>

class Bot;
class Player;

namespace engine
{
class ParticleSystem;
}

class PlayerManager : public TavrinSDKSlim::Singleton<PlayerManager>
{
  public:
    /// Raised after every point (AddScore), with no arguments.
    static inline engine::Event<> OnScoreAdd;
    /// Raised after every Initialize, once the new roster is complete, so views of the roster (the
    /// leaderboard) show the level's names from its first frame rather than from its first point.
    static inline engine::Event<> OnRosterChanged;

    /// The roster; index = character id. Rebuilt by every Initialize.
    std::vector<::PlayerData> PlayerData;

    /// The player's entry (PlayerData[0]), or nullptr before the first Initialize.
    const ::PlayerData* MyPlayerData() const { return PlayerData.empty() ? nullptr : &PlayerData.front(); }
    /// Bot deaths counted while Playing since the last Initialize.
    int KilledEnemyNumber() const { return m_KilledEnemyNumber; }
    /// The particle system played when the level is won, or nullptr.
    engine::ParticleSystem* CompleteParticles() const;

    /// Builds the roster of a new level and restarts the death count: the player's entry, then one per
    /// bot in array order. The bots (all live) carry their ids 1, 2, ... already. GamePlay.Enemy.Nicks
    /// and each group's Names must not be empty (ConfigError otherwise). The player is kept as a
    /// checked reference until the next call; the bots are not kept. Raises OnRosterChanged.
    void Initialize(std::span<const engine::Ref<Bot>> i_Bots, Player& i_Player);
    /// One point for the character with id `i_Id` (the killer): its Score grows by 1, OnScoreAdd is
    /// raised, and the kill haptic plays when the player scored. An id outside the roster is ignored.
    void AddScore(int i_Id);

    /// The Character::OnDead handler (the win rule above). Does nothing before the first Initialize.
    void onKillCharacter();

    /// Subscribes onKillCharacter to Character::OnDead.
    void OnEnable() override;
    void OnDisable() override;

    /// Authored field: "m_CompleteParticles" (path to the particle system).
    void Reflect(engine::Reflector& r) override;

  private:
    engine::Ref<engine::ParticleSystem> m_CompleteParticles;
    int m_KilledEnemyNumber = 0;
    /// The roster's player, to recognise its death among the death events.
    engine::Ref<Player> m_Player;
    bool m_PlayerDeathSeen = false;
};
