// The record commands of the command line: verifying a record, the seeds of headless runs, and
// writing the last won run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace app {

// --verify-run FILE ("-": stdin): one JSON line on stdout, exit code 0; 1 when the game data
// cannot be read.
int runVerifier(const std::string& file, const std::filesystem::path& gameDataDir);

// The seeds of a headless run's levels, one after another, from its --seed.
std::function<std::uint64_t()> runSeeds(std::uint64_t seed);

// Writes the last won run's record under a fresh run id, to stdout for "-"; false (logged) when
// there is none or the file cannot be written.
bool writeLastWonRun(const std::filesystem::path& file);

}  // namespace app
