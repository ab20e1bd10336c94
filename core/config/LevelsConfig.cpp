/*
 * Picks each level's arena and head count, draws bot names and checks the lists behind them.
 * Lookups without an argument pass the stored current level to the overload that takes a number.
 * The Validate methods collect issues and carry on, whereas the random draws throw on an empty
 * list.
 */
#include "core/config/LevelsConfig.h"

#include "core/StorageManager.h"
#include "engine/assets/JsonAsset.h"
#include "engine/core/Random.h"

#include <filesystem>
#include <system_error>

using TavrinSDKSlim::ConfigIssue;

// ---------------------------------------------------------------------------------------------
// Levels
// ---------------------------------------------------------------------------------------------

int LevelsVariablesEditor::GetPlayerNumber() const
{
    return GetPlayerNumber(TavrinSDKSlim::StorageManager::Instance().CurrentLevel());
}

int LevelsVariablesEditor::GetPlayerNumber(int i_CurrentLevel) const
{
    // Levels count from 1 and indexes from 0: with three entries, level 1 reads index 0, and level
    // 5 asks for 4 and gets 2.
    return TavrinSDKSlim::ClampedEntry(PlayerNumber, i_CurrentLevel - 1, "Levels.PlayerNumber");
}

const TavrinSDKSlim::AssetPath& LevelsVariablesEditor::GetLevelTemplate() const
{
    return GetLevelTemplate(TavrinSDKSlim::StorageManager::Instance().CurrentLevel());
}

const TavrinSDKSlim::AssetPath& LevelsVariablesEditor::GetLevelTemplate(int i_CurrentLevel) const
{
    return TavrinSDKSlim::ClampedEntry(Levels, i_CurrentLevel - 1, "Levels.Levels");
}

void LevelsVariablesEditor::Validate(const std::string& i_Path, std::vector<ConfigIssue>& o_Issues) const
{
    TavrinSDKSlim::RequireEntries(Levels, i_Path + ".Levels", o_Issues);
    for (std::size_t i = 0; i < Levels.size(); ++i)
    {
        const std::string field = i_Path + ".Levels[" + std::to_string(i) + "]";
        // An empty path is caught first, so it yields one issue and is never looked up on disk.
        // With the error_code overload, a failed file query counts as a missing file instead of
        // throwing.
        if (Levels[i].IsEmpty())
            o_Issues.push_back({field, "names no level template"});
        // Only whether the file is there: the template itself loads when its level does. A level
        // without its arena would be an empty field that never ends.
        else if (std::error_code ec; !std::filesystem::is_regular_file(engine::ResolveAssetPath(Levels[i].Path()), ec))
            o_Issues.push_back({field, "names the level template \"" + Levels[i].Path() + "\", which does not exist"});
    }
    // The two lists may differ in length, since each lookup clamps against its own list.
    TavrinSDKSlim::RequireEntries(PlayerNumber, i_Path + ".PlayerNumber", o_Issues);
    // A level spawns the player and PlayerNumber - 1 bots.
    for (std::size_t i = 0; i < PlayerNumber.size(); ++i)
        if (PlayerNumber[i] < 1)
            o_Issues.push_back(
                {i_Path + ".PlayerNumber[" + std::to_string(i) + "]",
                 "must count at least the player (1), found " + std::to_string(PlayerNumber[i])});
}

// ---------------------------------------------------------------------------------------------
// Gameplay
// ---------------------------------------------------------------------------------------------

const std::string& NickData::GetRandomName() const
{
    if (Names.empty())
        throw TavrinSDKSlim::ConfigError("", "GamePlay.Enemy.Nicks.Names", "must hold at least one entry");
    return engine::Random::Global().GetRandomItem(Names);
}

const NickData& EnemyData::RandomNick() const
{
    if (Nicks.empty())
        throw TavrinSDKSlim::ConfigError("", "GamePlay.Enemy.Nicks", "must hold at least one entry");
    // Uniform over Nicks, not over names: with two entries holding 1 and 9 names, the lone name
    // comes up half the time.
    return engine::Random::Global().GetRandomItem(Nicks);
}

void GamePlayVariablesEditor::Validate(const std::string& i_Path, std::vector<ConfigIssue>& o_Issues) const
{
    const std::string nicks = i_Path + ".Enemy.Nicks";
    TavrinSDKSlim::RequireEntries(Enemy.Nicks, nicks, o_Issues);
    // RandomNick can return any entry, so a single one without names would make a later
    // GetRandomName throw.
    for (std::size_t i = 0; i < Enemy.Nicks.size(); ++i)
        TavrinSDKSlim::RequireEntries(Enemy.Nicks[i].Names, nicks + "[" + std::to_string(i) + "].Names",
                                      o_Issues);
}
