/*
 * Backs the fuzz targets with one-time game set-up, a per-process scratch folder and the checks on
 * a loader's error message. Trouble with the run itself, such as missing assets or a file that
 * cannot be written, exits with 2, while a broken promise aborts.
 */
#include "fuzz/FuzzSupport.h"

#include "app/GameComponents.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonAsset.h"
#include "engine/core/Log.h"
#include "engine/platform/Executable.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace fuzz
{

void SetUpGame()
{
    static const bool ready = [] {
        const char* override = std::getenv("ARENA_ASSETS");
        std::string error;
        const std::filesystem::path root =
            engine::LocateAssetRoot(engine::ExecutableDirectory(), "arena", override ? override : "", &error);
        if (root.empty())
        {
            std::fprintf(stderr, "fuzz: %s\n", error.c_str());
            std::exit(2);
        }
        engine::SetAssetRoot(root);
        TavrinSDKSlim::RegisterGameComponents(engine::ComponentRegistry::Global());
        engine::Log::SetEnabled(false);
        return true;
    }();
    (void)ready;
}

namespace
{
struct Scratch
{
    std::filesystem::path folder;
    Scratch()
    {
        // Per process: the long runs fuzz several targets (and workers) side by side.
        folder = std::filesystem::temp_directory_path() / ("arena-fuzz-" + std::to_string(::getpid()));
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        std::filesystem::create_directories(folder);
    }
    ~Scratch()
    {
        // The overload with an error code reports a file error instead of throwing, and a throw
        // out of a destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};
} // namespace

const std::filesystem::path& ScratchFolder()
{
    // Removed when the process exits normally. An abort runs no static destructors, so after
    // Broken the folder and its last input stay.
    static const Scratch scratch;
    return scratch.folder;
}

void WriteFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Buffered bytes may reach the disk only on close, so the stream is tested after it.
    out.close();
    if (!out)
    {
        std::fprintf(stderr, "fuzz: cannot write %s\n", file.c_str());
        std::exit(2);
    }
}

bool Suspended(std::string_view check)
{
    static const std::string list = [] {
        const char* text = std::getenv("ARENA_FUZZ_SUSPEND");
        // Commas on both ends let a name match whole entries only: "a,b" becomes ",a,b,", where
        // ",a," is found but a mere part of a name is not.
        return "," + std::string(text ? text : "") + ",";
    }();
    return list.find("," + std::string(check) + ",") != std::string::npos;
}

void CheckOneLineNaming(std::string_view message, std::string_view namedFile, std::string_view expectedFile)
{
    if (namedFile != expectedFile) Broken("an error naming another file than the one read");
    // substr stops at the message's end, so a message shorter than the file name just compares
    // unequal.
    if (message.substr(0, expectedFile.size()) != expectedFile) Broken("an error message that does not start with its file");
    if (message.find_first_of("\n\r") != std::string_view::npos && !Suspended("one-line-messages"))
        Broken("an error message of more than one line (one-line-messages)");
}

void Broken(std::string_view what)
{
    std::fprintf(stderr, "fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

} // namespace fuzz
