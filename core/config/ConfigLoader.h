#pragma once
// Reading a configuration asset: the file is read through the record's Reflect, then validated, and
// every problem becomes a ConfigError naming the file and the field, in the field paths the records
// use ("Levels.PlayerNumber", "GamePlay.Enemy.Nicks[2].Names").
// Keys of the file that no field reads are warnings, never errors: "<file>: unknown field <path>".

#include "core/config/ConfigError.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/JsonAsset.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace TavrinSDKSlim
{

/// "/Levels/PlayerNumber/2" -> "Levels.PlayerNumber[2]" (a JSON pointer as a field path).
std::string FieldPathOf(std::string_view i_JsonPointer);

/// The ConfigError for an asset loading error.
ConfigError ToConfigError(const engine::AssetError& i_Error);

/// Rewrites the reader's unknown-key warnings of `i_File` as "<file>: unknown field <path>" and hands
/// them to `o_Warnings`, or prints each to stderr as "warning: <text>" when `o_Warnings` is null.
void ReportConfigWarnings(const std::string& i_File, const std::vector<std::string>& i_Raw,
                          std::vector<std::string>* o_Warnings);

/// Throws the ConfigError for `i_Issues` when there are any: it names the first issue's field, and its
/// problem lists the others.
void ThrowIfIssues(const std::string& i_File, const std::vector<ConfigIssue>& i_Issues);

/// Reads the configuration asset at `i_AssetPath` into a new T, validates it when T has Validate(),
/// and returns it. Throws ConfigError on any problem.
template <class T>
std::shared_ptr<T> LoadConfigAsset(std::string_view i_AssetPath,
                                   std::vector<std::string>* o_Warnings = nullptr)
{
    auto asset = std::make_shared<T>();
    std::vector<std::string> raw;
    try
    {
        engine::LoadRecord(i_AssetPath, *asset, &raw);
    }
    catch (const engine::AssetError& e)
    {
        throw ToConfigError(e);
    }
    const std::string file(i_AssetPath);
    ReportConfigWarnings(file, raw, o_Warnings);
    if constexpr (requires(const T& t) { t.Validate(); }) ThrowIfIssues(file, asset->Validate());
    return asset;
}

} // namespace TavrinSDKSlim
