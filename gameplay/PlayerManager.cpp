/*
 * Keeps the level's score table and turns character deaths into a level win. Initialize has to run
 * first: with an empty roster AddScore and onKillCharacter change no count. Points and deaths are
 * counted apart, since AddScore credits a killer by id while onKillCharacter counts bot deaths
 * without learning who caused them. OnEnable and OnDisable bound the time in which deaths are
 * heard.
 */
#include "gameplay/PlayerManager.h"

#include "core/GameConfig.h"
#include "flow/GameManager.h"
#include "engine/assets/Reflector.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/Bot.h"
#include "gameplay/Player.h"

namespace
{
constexpr const char* k_PlayerName = "Player";
} // namespace

engine::ParticleSystem* PlayerManager::CompleteParticles() const
{
    return m_CompleteParticles.Get();
}

void PlayerManager::Initialize(std::span<const engine::Ref<Bot>> i_Bots, Player& i_Player)
{
    const GameConfig& config = GameConfig::Get();
    const EnemyData& enemy = config.GamePlay.Enemy;
    const CustomizationData& looks = config.Player.Customization;

    m_KilledEnemyNumber = 0;
    m_Player = &i_Player;
    m_PlayerDeathSeen = false;

    PlayerData.clear();
    // One allocation covers the player and all bots: 5 bots reserve room for 6 entries.
    PlayerData.reserve(i_Bots.size() + 1);

    ::PlayerData& mine = PlayerData.emplace_back();
    mine.Flag = enemy.RandomNick().Flag;
    mine.Id = 0;
    mine.Name = k_PlayerName;
    mine.Initialize();
    mine.VisualsData = looks.GetPlayerVisuals(0);

    for (const engine::Ref<Bot>& ref : i_Bots)
    {
        const Bot* bot = ref.Get();
        // A reference that reads as null adds no entry, so it also lowers the number of deaths
        // needed to win.
        if (!bot) continue;
        const NickData& group = enemy.RandomNick();
        ::PlayerData& entry = PlayerData.emplace_back();
        entry.Flag = group.Flag;
        entry.Id = bot->Id;
        entry.Name = group.GetRandomName();
        entry.Initialize();
        entry.VisualsData = looks.GetPlayerVisuals(bot->Id);
    }
    OnRosterChanged.Raise();
}

void PlayerManager::AddScore(int i_Id)
{
    // The test is made on the signed id, because a negative id cast to size_t would become a huge
    // index.
    if (i_Id < 0 || i_Id >= static_cast<int>(PlayerData.size())) return;
    ++PlayerData[static_cast<std::size_t>(i_Id)].Score;
    OnScoreAdd.Raise();
    if (i_Id == 0) GameConfig::Get().Haptics.PlayKill();
}

void PlayerManager::onKillCharacter()
{
    // Read before the state test: a player who died while not Playing must not later pass for a bot.
    const bool isPlayerDeath = !m_PlayerDeathSeen && m_Player && m_Player->IsDead;
    // Latched, because the player still reads as dead at later events and those must not be taken
    // for the same death again.
    if (isPlayerDeath) m_PlayerDeathSeen = true;

    // Without a roster or a game flow there is no level to win (and a count against "size - 1" of an
    // empty roster would complete one at once).
    if (PlayerData.empty() || GameManager::IsInstanceNull()) return;
    if (GameManager::Instance().GameState != TavrinSDKSlim::GameManagerV1::eGameState::Playing) return;
    if (isPlayerDeath) return;

    ++m_KilledEnemyNumber;
    // The roster includes the player, so the target is one below its size: with 4 entries the
    // third bot death wins.
    if (m_KilledEnemyNumber >= static_cast<int>(PlayerData.size()) - 1)
    {
        if (engine::ParticleSystem* particles = m_CompleteParticles.Get()) particles->Play();
        GameManager::Instance().LevelCompleted();
    }
}

void PlayerManager::OnEnable()
{
    Character::OnDead.Add(this, [this] { onKillCharacter(); });
}

void PlayerManager::OnDisable()
{
    Character::OnDead.Remove(this);
}

void PlayerManager::Reflect(engine::Reflector& r)
{
    r.Field("m_CompleteParticles", m_CompleteParticles);
}
