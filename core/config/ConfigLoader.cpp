/*
 * Turns the asset reader's errors and warnings, and the issues of a record's validation, into
 * messages that use field paths. FieldPathOf() does the translation from JSON pointers for both
 * ToConfigError() and ReportConfigWarnings(), while ThrowIfIssues() receives field paths already
 * in that form.
 */
#include "core/config/ConfigLoader.h"

#include <algorithm>
#include <cctype>
#include <iostream>

namespace TavrinSDKSlim
{

namespace
{
bool IsIndex(std::string_view i_Segment)
{
    return !i_Segment.empty() &&
           std::all_of(i_Segment.begin(), i_Segment.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

constexpr std::string_view k_UnknownField = ": unknown field";
} // namespace

// Each pass takes one segment. For "/Nicks/2/Names", "Nicks" starts the path, "2" is all digits
// and becomes "[2]", and "Names" is joined with a dot: "Nicks[2].Names". An object key made only
// of digits is also written as an index.
std::string FieldPathOf(std::string_view i_JsonPointer)
{
    std::string path;
    std::size_t start = 0;
    while (start < i_JsonPointer.size())
    {
        if (i_JsonPointer[start] == '/') ++start;
        const std::size_t end = std::min(i_JsonPointer.find('/', start), i_JsonPointer.size());
        std::string segment;
        for (std::size_t i = start; i < end; ++i)
        {
            // JSON pointers escape '~' as "~0" and '/' as "~1".
            if (i_JsonPointer[i] == '~' && i + 1 < end)
            {
                // Unescaping follows the split at '/', so "a~1b" stays one segment, "a/b".
                segment += i_JsonPointer[i + 1] == '1' ? '/' : '~';
                ++i;
            }
            else
                segment += i_JsonPointer[i];
        }
        if (IsIndex(segment))
            path += "[" + segment + "]";
        else
        {
            if (!path.empty()) path += '.';
            path += segment;
        }
        // Leaves start on the next '/', which the next pass skips, or at the end of the text,
        // which ends the loop.
        start = end;
    }
    return path;
}

ConfigError ToConfigError(const engine::AssetError& i_Error)
{
    return ConfigError(i_Error.File(), FieldPathOf(i_Error.JsonPath()), i_Error.Problem());
}

void ReportConfigWarnings(const std::string& i_File, const std::vector<std::string>& i_Raw,
                          std::vector<std::string>* o_Warnings)
{
    const std::string prefix = i_File + ": ";
    for (const std::string& raw : i_Raw)
    {
        std::string text = raw;
        const std::string_view view(raw);
        // A warning that lacks this prefix or ending is passed on unchanged.
        if (view.starts_with(prefix) && view.ends_with(k_UnknownField))
        {
            const std::string_view pointer =
                view.substr(prefix.size(), view.size() - prefix.size() - k_UnknownField.size());
            text = i_File + ": unknown field " + FieldPathOf(pointer);
        }
        if (o_Warnings)
            o_Warnings->push_back(std::move(text));
        else
            std::cerr << "warning: " << text << '\n';
    }
}

void ThrowIfIssues(const std::string& i_File, const std::vector<ConfigIssue>& i_Issues)
{
    if (i_Issues.empty()) return;
    std::string problem = i_Issues.front().Problem;
    for (std::size_t i = 1; i < i_Issues.size(); ++i)
        problem += "; also " + i_Issues[i].Field + ": " + i_Issues[i].Problem;
    // Issues A "p" and B "q" give field A with the problem "p; also B: q", so one throw reports
    // them all.
    throw ConfigError(i_File, i_Issues.front().Field, std::move(problem));
}

} // namespace TavrinSDKSlim
