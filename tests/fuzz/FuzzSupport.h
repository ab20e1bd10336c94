#pragma once
// What the fuzz targets share: the game's assets and components set up once per process, and a
// scratch folder of the process's own where an input becomes a file, because the loaders under test
// read files the way the game does.
//
// Each target runs its input through one loader exactly as the game does and lets anything the game
// would not survive escape: an exception other than the loader's documented error reaches
// std::terminate (as it would in the game), a sanitizer report or a broken promise aborts.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace fuzz
{

/// Points the asset root at the shipped assets (ARENA_ASSETS, else "assets" beside the executable),
/// registers the game's components and silences informational lines. Safe to call on every input.
void SetUpGame();

/// A folder only this process uses, emptied and created on the first call, removed at exit.
const std::filesystem::path& ScratchFolder();

/// Writes `size` bytes to `file` (replacing it); aborts when the disk refuses, which is no finding.
void WriteFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size);

/// True when the promise named `check` is not to be checked in this run: ARENA_FUZZ_SUSPEND lists the
/// suspended ones, comma-separated (scripts/fuzz.sh suspends those whose fault is still open, so the
/// fuzzers look for other faults meanwhile).
bool Suspended(std::string_view check);

/// Stops the run unless a loader's error message is one line that starts with the file it names and
/// that file is `expectedFile`.
void CheckOneLineNaming(std::string_view message, std::string_view namedFile, std::string_view expectedFile);

/// Stops the run with a message naming the promise a loader broke.
[[noreturn]] void Broken(std::string_view what);

} // namespace fuzz
