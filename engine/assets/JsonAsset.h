#pragma once
// JSON asset files: where assets live, reading a file with errors an author can act on, and
// configuration records loaded from (or written to) JSON through their Reflect function.
//
//   GameConfig config;
//   std::vector<std::string> warnings;
//   engine::LoadRecord("config/GameConfig.json", config, &warnings);   // throws engine::AssetError
//   for (const auto& w : warnings) Debug::LogWarning(w);               // keys no field reads
//
// A configuration file is one JSON object whose keys are the record's field names, nested as the
// records nest. Fields the file leaves out keep the record's constructor defaults.

#include "engine/assets/Reflector.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// -- asset root ---------------------------------------------------------------------------------------
/// The folder asset paths are relative to. Process-wide; "assets" (relative to the working directory)
/// until the game sets its own at start-up.
const std::filesystem::path& AssetRoot();
void SetAssetRoot(std::filesystem::path i_Root);
/// Where the shipped assets of a program are, in this order: `i_Override` when it is not empty (a
/// command-line flag or the ARENA_ASSETS variable; it must be a folder), else "assets" beside the
/// executable (a build tree or an unpacked archive), else "share/<app>/assets" under the install
/// prefix the executable's folder belongs to (<prefix>/bin). Returns the empty path when none is a
/// folder and says why in `o_Error`.
std::filesystem::path LocateAssetRoot(const std::filesystem::path& i_ExecutableDirectory, std::string_view i_AppName,
                                      std::string_view i_Override, std::string* o_Error);
/// `i_AssetPath` under the asset root, lexically normalised; an absolute path is kept as it is.
std::filesystem::path ResolveAssetPath(std::string_view i_AssetPath);

// -- documents ---------------------------------------------------------------------------------------
/// Reads and parses the JSON file at an asset path. Throws AssetError naming the file when it is
/// missing or unreadable, and with line and column when it is not valid JSON.
Json ReadJsonFile(std::string_view i_AssetPath);
/// How deep objects and arrays may nest in an asset; deeper is an error.
inline constexpr std::size_t k_MaxJsonDepth = 128;
/// Parses JSON text; `i_Source` names it in messages. Throws AssetError like ReadJsonFile, and also
/// for nesting deeper than k_MaxJsonDepth, a key given twice in one object, or a number beyond a
/// double's range.
Json ParseJson(std::string_view i_Text, const std::string& i_Source);

// -- records -----------------------------------------------------------------------------------------
namespace detail
{
using RecordVisit = void (*)(Reflector& io_Reflector, void* io_Record);
void LoadRecordFile(std::string_view i_AssetPath, RecordVisit i_Visit, void* io_Record,
                    std::vector<std::string>* o_Warnings);
void ReadRecordJson(const Json& i_Json, std::string i_Source, RecordVisit i_Visit, void* io_Record,
                    std::vector<std::string>* o_Warnings);
void WriteRecordJson(Json& o_Json, RecordVisit i_Visit, void* io_Record);
template <class T> void Visit(Reflector& io_Reflector, void* io_Record)
{
    io_Reflector.Value(*static_cast<T*>(io_Record));
}
} // namespace detail

/// Reads the JSON file at an asset path into `io_Record` (a type with Reflect). Keys the record does
/// not declare are appended to `o_Warnings` when given. Throws AssetError; on a throw the record may
/// be partly read. Template references inside are loaded through TemplateLibrary::Current().
template <class T>
void LoadRecord(std::string_view i_AssetPath, T& io_Record, std::vector<std::string>* o_Warnings = nullptr)
{
    detail::LoadRecordFile(i_AssetPath, &detail::Visit<T>, &io_Record, o_Warnings);
}

/// Reads a JSON value into a record; `i_Source` names it in messages.
template <class T>
void ReadRecord(const Json& i_Json, T& io_Record, std::string i_Source = "<json>",
                std::vector<std::string>* o_Warnings = nullptr)
{
    detail::ReadRecordJson(i_Json, std::move(i_Source), &detail::Visit<T>, &io_Record, o_Warnings);
}

/// Writes a record's fields to `o_Json` (replacing it) in the order Reflect declares them.
/// References are written as null: they mean nothing outside a template.
template <class T> void WriteRecord(T& i_Record, Json& o_Json)
{
    detail::WriteRecordJson(o_Json, &detail::Visit<T>, &i_Record);
}

} // namespace engine
