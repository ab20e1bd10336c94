// JSON files on disk through nlohmann::json: the asset root, file reading and parse errors turned
// into AssetError with line and column (or the field path, for faults the reader checks itself).

#include "engine/assets/JsonAsset.h"

#include <nlohmann/json.hpp>

#include <algorithm>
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
    if (at == std::string::npos)
    {
        // Other errors ("number overflow parsing '1e400'") carry only the bracketed preamble.
        const auto close = what.rfind("] ", what.find(' ') == std::string::npos ? 0 : what.find(' '));
        return what.rfind("[json.exception.", 0) == 0 && close != std::string::npos ? what.substr(close + 2) : what;
    }
    const auto colon = what.find(": ", at);
    return colon == std::string::npos ? what.substr(at) : what.substr(colon + 2);
}

/// Builds the document while checking what the plain parser lets through: nesting deeper than
/// k_MaxJsonDepth (a hostile file would exhaust the stack of whatever walks the tree), a key given
/// twice in one object (the later one would win silently), and numbers out of a double's range.
/// Every fault is an AssetError naming the file and where in it.
class JsonReader final : public nlohmann::json_sax<Json>
{
  public:
    JsonReader(Json& o_Result, std::string_view i_Text, const std::string& i_Source)
        : m_Dom(o_Result, false), m_Text(i_Text), m_Source(i_Source)
    {
    }

    bool null() override { return Value() && m_Dom.null(); }
    bool boolean(bool i_Value) override { return Value() && m_Dom.boolean(i_Value); }
    bool number_integer(number_integer_t i_Value) override { return Value() && m_Dom.number_integer(i_Value); }
    bool number_unsigned(number_unsigned_t i_Value) override { return Value() && m_Dom.number_unsigned(i_Value); }
    bool number_float(number_float_t i_Value, const string_t& i_Text) override
    {
        return Value() && m_Dom.number_float(i_Value, i_Text);
    }
    bool string(string_t& i_Value) override { return Value() && m_Dom.string(i_Value); }
    bool binary(binary_t& i_Value) override { return Value() && m_Dom.binary(i_Value); }
    bool start_object(std::size_t i_Size) override
    {
        Open(true);
        return m_Dom.start_object(i_Size);
    }
    bool key(string_t& i_Key) override
    {
        Frame& frame = m_Frames.back();
        frame.key = i_Key;
        if (std::find(frame.keys.begin(), frame.keys.end(), i_Key) != frame.keys.end())
            throw AssetError(m_Source, Path(), "the key \"" + i_Key + "\" is given twice in one object");
        frame.keys.push_back(i_Key);
        return m_Dom.key(i_Key);
    }
    bool end_object() override
    {
        m_Frames.pop_back();
        return m_Dom.end_object();
    }
    bool start_array(std::size_t i_Size) override
    {
        Open(false);
        return m_Dom.start_array(i_Size);
    }
    bool end_array() override
    {
        m_Frames.pop_back();
        return m_Dom.end_array();
    }
    bool parse_error(std::size_t i_Position, const std::string&, const nlohmann::detail::exception& i_Error) override
    {
        const auto [line, column] = LineAndColumn(m_Text, i_Position);
        throw AssetError(m_Source, "",
                         "line " + std::to_string(line) + ", column " + std::to_string(column) +
                             ": invalid JSON: " + ParseReason(i_Error.what()));
    }

  private:
    struct Frame
    {
        bool isObject = false;
        std::size_t index = 0; // of the next element, in an array
        std::string key;       // the latest key, in an object
        std::vector<std::string> keys;
    };

    /// A value (or a container's start) takes the next place in the array around it.
    bool Value()
    {
        if (!m_Frames.empty() && !m_Frames.back().isObject) ++m_Frames.back().index;
        return true;
    }
    void Open(bool i_IsObject)
    {
        Value();
        if (m_Frames.size() >= k_MaxJsonDepth)
            throw AssetError(m_Source, Path(), "nested deeper than " + std::to_string(k_MaxJsonDepth) + " levels");
        m_Frames.push_back({i_IsObject, 0, {}, {}});
    }
    /// The JSON pointer of the current place ("/Levels/2/PlayerNumber").
    std::string Path() const
    {
        std::string path;
        for (const Frame& f : m_Frames) path += '/' + (f.isObject ? PointerToken(f.key) : std::to_string(f.index - 1));
        return path;
    }
    /// A key as a pointer token: "~" and "/" are written "~0" and "~1".
    static std::string PointerToken(const std::string& i_Key)
    {
        std::string token;
        for (const char c : i_Key)
        {
            if (c == '~')
                token += "~0";
            else if (c == '/')
                token += "~1";
            else
                token += c;
        }
        return token;
    }

    nlohmann::detail::json_sax_dom_parser<Json> m_Dom;
    std::string_view m_Text;
    const std::string& m_Source;
    std::vector<Frame> m_Frames;
};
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
    Json result;
    JsonReader reader(result, i_Text, i_Source);
    Json::sax_parse(i_Text.begin(), i_Text.end(), &reader);
    return result;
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
