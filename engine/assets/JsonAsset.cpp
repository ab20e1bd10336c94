// JSON files on disk through nlohmann::json: the asset root, file reading and parse errors turned
// into AssetError with line and column.

#include "engine/assets/JsonAsset.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace engine
{

namespace
{
std::filesystem::path& RootStorage()
{
    static std::filesystem::path s_Root = "assets";
    return s_Root;
}

/// Line and column (both from 1) of the character at byte `i_Byte`, counted from 1 as nlohmann's
/// parse errors count it: the character the parser stopped at.
std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view i_Text, std::size_t i_Byte)
{
    std::size_t line = 1;
    std::size_t column = 1;
    const std::size_t end = std::min(i_Byte > 0 ? i_Byte - 1 : 0, i_Text.size());
    for (std::size_t i = 0; i < end; ++i)
    {
        if (i_Text[i] == '\n')
        {
            ++line;
            column = 1;
        }
        else
            ++column;
    }
    return {line, column};
}

/// nlohmann's message without its "[json.exception...] parse error at line x, column y: " preamble.
std::string ParseReason(const char* i_What)
{
    std::string what = i_What;
    const auto at = what.find("parse error");
    if (at == std::string::npos) return what;
    const auto colon = what.find(": ", at);
    return colon == std::string::npos ? what.substr(at) : what.substr(colon + 2);
}
} // namespace

const std::filesystem::path& AssetRoot()
{
    return RootStorage();
}

void SetAssetRoot(std::filesystem::path i_Root)
{
    RootStorage() = std::move(i_Root);
}

std::filesystem::path LocateAssetRoot(const std::filesystem::path& i_ExecutableDirectory, std::string_view i_AppName,
                                      std::string_view i_Override, std::string* o_Error)
{
    std::error_code ec;
    if (!i_Override.empty())
    {
        const std::filesystem::path root(i_Override);
        if (std::filesystem::is_directory(root, ec)) return root;
        if (o_Error) *o_Error = "the asset folder " + root.string() + " does not exist";
        return {};
    }
    const std::filesystem::path candidates[] = {
        i_ExecutableDirectory / "assets",
        i_ExecutableDirectory.parent_path() / "share" / std::filesystem::path(i_AppName) / "assets",
    };
    for (const std::filesystem::path& candidate : candidates)
        if (std::filesystem::is_directory(candidate, ec)) return candidate.lexically_normal();
    if (o_Error)
        *o_Error = "no assets beside the executable (" + candidates[0].string() + ") or under its install prefix (" +
                   candidates[1].lexically_normal().string() + "); name the folder with ARENA_ASSETS or --assets";
    return {};
}

std::filesystem::path ResolveAssetPath(std::string_view i_AssetPath)
{
    const std::filesystem::path path(i_AssetPath);
    if (path.is_absolute()) return path.lexically_normal();
    return (RootStorage() / path).lexically_normal();
}

Json ParseJson(std::string_view i_Text, const std::string& i_Source)
{
    try
    {
        return Json::parse(i_Text.begin(), i_Text.end());
    }
    catch (const Json::parse_error& e)
    {
        const auto [line, column] = LineAndColumn(i_Text, e.byte);
        throw AssetError(i_Source, "",
                         "line " + std::to_string(line) + ", column " + std::to_string(column) +
                             ": invalid JSON: " + ParseReason(e.what()));
    }
}

Json ReadJsonFile(std::string_view i_AssetPath)
{
    const std::filesystem::path file = ResolveAssetPath(i_AssetPath);
    const std::string source(i_AssetPath);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        throw AssetError(source, "", "file not found (looked for " + file.string() + ")");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) throw AssetError(source, "", "cannot read " + file.string());
    return ParseJson(text.str(), source);
}

namespace detail
{
void ReadRecordJson(const Json& i_Json, std::string i_Source, RecordVisit i_Visit, void* io_Record,
                    std::vector<std::string>* o_Warnings)
{
    Reflector r = Reflector::ForReading(i_Json, std::move(i_Source), o_Warnings);
    i_Visit(r, io_Record);
}

void LoadRecordFile(std::string_view i_AssetPath, RecordVisit i_Visit, void* io_Record,
                    std::vector<std::string>* o_Warnings)
{
    const Json json = ReadJsonFile(i_AssetPath);
    ReadRecordJson(json, std::string(i_AssetPath), i_Visit, io_Record, o_Warnings);
}

void WriteRecordJson(Json& o_Json, RecordVisit i_Visit, void* io_Record)
{
    o_Json = nullptr;
    Reflector r = Reflector::ForWriting(o_Json);
    i_Visit(r, io_Record);
}
} // namespace detail

} // namespace engine
