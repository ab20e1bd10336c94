#include "engine/storage/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace engine
{

namespace fs = std::filesystem;

namespace
{

// The XDG rules say a relative value is invalid and must be ignored, as must an empty one.
fs::path AbsoluteFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || value[0] != '/')
    {
        return {};
    }
    return fs::path(value);
}

// HOME can be missing under service managers and some sandboxes; the user database still knows the home.
fs::path HomeFromUserDatabase()
{
    long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(bufferSize > 0 ? static_cast<std::size_t>(bufferSize) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir ||
        found->pw_dir[0] != '/')
    {
        return {};
    }
    return fs::path(found->pw_dir);
}

} // namespace

fs::path DefaultDataDirectory(std::string_view appName)
{
    const fs::path app{std::string(appName)};
    if (fs::path xdg = AbsoluteFromEnvironment("XDG_DATA_HOME"); !xdg.empty())
    {
        return xdg / app;
    }
    fs::path home = AbsoluteFromEnvironment("HOME");
    if (home.empty())
    {
        home = HomeFromUserDatabase();
    }
    if (!home.empty())
    {
        return home / ".local" / "share" / app;
    }
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    return (ec ? fs::path("/tmp") : temp) / app;
}

} // namespace engine
