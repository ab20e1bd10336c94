/*
 * Builds the error message and keeps its three parts for separate access.
 */
#include "core/config/ConfigError.h"

#include <utility>

namespace TavrinSDKSlim
{

namespace
{
std::string JoinFile(const std::string& i_File, const std::string& i_Field, const std::string& i_Problem)
{
    std::string message;
    for (const std::string* part : {&i_File, &i_Field, &i_Problem})
    {
        // Empty parts add no separator: an empty file with "Levels" and "bad" gives "Levels: bad".
        if (part->empty()) continue;
        if (!message.empty()) message += ": ";
        message += *part;
    }
    return message;
}
} // namespace

// The base class is initialised first, so the message is built before the parameters are moved
// from.
ConfigError::ConfigError(std::string i_File, std::string i_Field, std::string i_Problem)
    : std::runtime_error(JoinFile(i_File, i_Field, i_Problem)), m_File(std::move(i_File)),
      m_Field(std::move(i_Field)), m_Problem(std::move(i_Problem))
{
}

} // namespace TavrinSDKSlim
