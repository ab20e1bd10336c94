#pragma once
// Level data: which arena each level plays in and how many characters it holds
// (`GameConfig::Levels`), the arena's invisible walls and the bots' nicknames (`GameConfig::GamePlay`).
//
// The lists are read by the current level, a number from 1 up kept by the storage manager. Lookups
// clamp to the last entry, so the last level repeats for ever. Every list must hold at least one
// entry; Validate reports those that do not.

#include "core/config/AssetPath.h"
#include "core/config/ConfigError.h"
#include "engine/assets/Reflector.h"

#include <string>
#include <vector>

namespace TavrinSDKSlim
{

/// SDK layer of the levels record; empty.
struct LevelsVariablesEditorBase
{
    void Reflect(engine::Reflector&) {}

  protected:
    LevelsVariablesEditorBase() = default;
};

/// SDK layer of the gameplay record; empty.
struct GamePlayVariablesEditorBase
{
    void Reflect(engine::Reflector&) {}

  protected:
    GamePlayVariablesEditorBase() = default;
};

} // namespace TavrinSDKSlim

struct LevelsVariablesEditor : TavrinSDKSlim::LevelsVariablesEditorBase
{
    /// The arenas: the level template instantiated for each level, by level number - 1.
    std::vector<TavrinSDKSlim::AssetPath> Levels;
    /// Characters in each level, the player included, by level number - 1.
    std::vector<int> PlayerNumber;

    /// `PlayerNumber[min(level - 1, count - 1)]` for the stored current level.
    int GetPlayerNumber() const;
    int GetPlayerNumber(int i_CurrentLevel) const;
    /// `Levels[min(level - 1, count - 1)]`: the template of the stored current level's arena.
    const TavrinSDKSlim::AssetPath& GetLevelTemplate() const;
    const TavrinSDKSlim::AssetPath& GetLevelTemplate(int i_CurrentLevel) const;

    void Reflect(engine::Reflector& r)
    {
        LevelsVariablesEditorBase::Reflect(r);
        r.Field("Levels", Levels);
        r.Field("PlayerNumber", PlayerNumber);
    }
    /// Appends the problems of this record; `i_Path` is its own field path ("Levels").
    void Validate(const std::string& i_Path, std::vector<TavrinSDKSlim::ConfigIssue>& o_Issues) const;
};

/// The arena's invisible walls.
struct LevelData
{
    /// When a level object is enabled, its right and left invisible walls are placed on the world's
    /// X axis (depth) at +d and -d, d = this offset + half the right wall's X scale. World units.
    float InvisibleWallsOffset = 0.0f;

    void Reflect(engine::Reflector& r) { r.Field("InvisibleWallsOffset", InvisibleWallsOffset); }
};

/// The names of one country, and its flag.
struct NickData
{
    /// The flag shown beside the names on the leaderboard: the country's two-letter code ("DE").
    std::string Flag;
    std::vector<std::string> Names;

    /// A uniformly random entry of `Names` (game-wide random source). Throws ConfigError when empty.
    const std::string& GetRandomName() const;

    void Reflect(engine::Reflector& r)
    {
        r.Field("Flag", Flag);
        r.Field("Names", Names);
    }
};

/// Bot names.
struct EnemyData
{
    /// Not read: bot health is FightData::EnemyHealth.
    float BotHealth = 0.0f;
    std::vector<NickData> Nicks;

    /// A uniformly random entry of `Nicks` (game-wide random source). Throws ConfigError when empty.
    const NickData& RandomNick() const;

    void Reflect(engine::Reflector& r)
    {
        r.Field("BotHealth", BotHealth);
        r.Field("Nicks", Nicks);
    }
};

struct GamePlayVariablesEditor : TavrinSDKSlim::GamePlayVariablesEditorBase
{
    LevelData Level;
    EnemyData Enemy;

    void Reflect(engine::Reflector& r)
    {
        GamePlayVariablesEditorBase::Reflect(r);
        r.Field("Level", Level);
        r.Field("Enemy", Enemy);
    }
    /// Appends the problems of this record; `i_Path` is its own field path ("GamePlay").
    void Validate(const std::string& i_Path, std::vector<TavrinSDKSlim::ConfigIssue>& o_Issues) const;
};
