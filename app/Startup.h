#pragma once
// What every front end (the desktop executable, the browser page) reads and checks before the game
// touches its store: the game configuration, the SDK settings, the scene and every arena it will load.

#include <string>

namespace app
{

/// Reads and installs the game configuration (`i_ConfigPath`: an asset path, or an absolute file) and
/// the SDK settings, and loads the scene and every configured arena, which stay cached for play. On
/// the first fault it writes one line naming the file and the field to stderr and returns false;
/// nothing has been stored by then.
bool LoadStartupFiles(const std::string& i_ConfigPath);

} // namespace app
