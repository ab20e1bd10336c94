#pragma once

// Where a game keeps its per-user files (settings, saves) on a desktop, following the XDG base directory
// rules. Only the folder is chosen here; callers pick file names inside it.

#include <filesystem>
#include <string_view>

namespace engine
{

/// The per-user data folder for `appName` (a single folder name, e.g. "arena"):
/// "$XDG_DATA_HOME/<app>" when XDG_DATA_HOME is an absolute path, else "$HOME/.local/share/<app>" when
/// HOME is an absolute path, else "<home from the user database>/.local/share/<app>", else
/// "<temp folder>/<app>" as a last resort that at least works until reboot. The folder is not created;
/// opening a store in it does that.
std::filesystem::path DefaultDataDirectory(std::string_view appName);

} // namespace engine
