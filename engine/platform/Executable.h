#pragma once
// Where the running program's executable is, so it can find what ships beside it (its assets).

#include <filesystem>

namespace engine
{

/// The folder of the running executable; the working directory when the platform cannot tell.
std::filesystem::path ExecutableDirectory();

} // namespace engine
