#pragma once
// The shipped assets the test binaries read: found the way the game finds them (ARENA_ASSETS, else
// "assets" beside the executable, which the build links to the source tree's folder).

#include "engine/assets/JsonAsset.h"
#include "engine/platform/Executable.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace test
{

inline const std::string& ShippedAssetDir()
{
    static const std::string s_Dir = [] {
        const char* fromEnvironment = std::getenv("ARENA_ASSETS");
        std::string error;
        const std::filesystem::path root = engine::LocateAssetRoot(
            engine::ExecutableDirectory(), "arena", fromEnvironment ? fromEnvironment : "", &error);
        if (root.empty())
        {
            std::fprintf(stderr, "tests: %s\n", error.c_str());
            std::abort();
        }
        return std::filesystem::absolute(root).string();
    }();
    return s_Dir;
}

} // namespace test
