#include "engine/platform/Executable.h"

#include <system_error>

namespace engine
{

std::filesystem::path ExecutableDirectory()
{
    std::error_code ec;
#if defined(__linux__)
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && self.has_parent_path()) return self.parent_path();
#endif
    // Browsers mount the packaged files at the root of their virtual file system; elsewhere the
    // working directory is the best guess left.
    std::filesystem::path here = std::filesystem::current_path(ec);
    return ec ? std::filesystem::path(".") : here;
}

} // namespace engine
