#pragma once
// Runs the arena executable as a user would and reads what it prints: the exit code, the output, and
// the JSON event lines in it. A fixture gives each test its own data folder, removed afterwards.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace test
{

struct RunResult
{
    int exitCode;
    /// Standard output and standard error, interleaved as printed.
    std::string out;
};

/// Runs the executable with `i_Args` and waits for it; from `i_WorkingDirectory` when one is given,
/// with `i_Environment` ("NAME=value ") set for it alone.
inline RunResult RunArena(const std::string& i_Args, const std::filesystem::path& i_WorkingDirectory = {},
                          const std::string& i_Environment = {})
{
    const std::string cd = i_WorkingDirectory.empty() ? "" : "cd '" + i_WorkingDirectory.string() + "' && ";
    const std::string command = cd + i_Environment + std::string(ARENA_BINARY) + " " + i_Args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buffer{};
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

/// Runs the executable with `i_Environment` ("NAME=value ") set for it alone.
inline RunResult RunArenaWith(const std::string& i_Environment, const std::string& i_Args)
{
    return RunArena(i_Args, {}, i_Environment);
}

/// The lines of `i_Out`, in order.
inline std::vector<std::string> Lines(const std::string& i_Out)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < i_Out.size())
    {
        const std::size_t end = i_Out.find('\n', start);
        lines.push_back(i_Out.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

/// The lines of `i_Out` that are JSON objects, parsed, in order.
inline std::vector<nlohmann::json> EventLines(const std::string& i_Out)
{
    std::vector<nlohmann::json> events;
    for (const std::string& line : Lines(i_Out))
        if (!line.empty() && line[0] == '{') events.push_back(nlohmann::json::parse(line));
    return events;
}

/// A fresh data folder per test.
class ArenaRun : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        dataDir = std::filesystem::temp_directory_path() /
                  ("arena-test-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }
    /// The option that points the executable at this test's data folder.
    std::string Data() const { return " --data-dir " + dataDir.string(); }
    std::filesystem::path dataDir;
};

} // namespace test
