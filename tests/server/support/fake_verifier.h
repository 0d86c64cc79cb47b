// Stand-in verifiers for tests: one shell script that reads a test record (Base64 of
// "RUN LEVEL SIM_SECONDS"), notes the run in a log and answers as its build's mode says.
#pragma once

#include <filesystem>
#include <string>

#include "server/config/server_config.h"

namespace test_support {

// The builds, each named "test-" + its mode: won (a won verdict for the record's run), slow
// (the same after 2 s), refused, crash (exit 3), hang (sleeps), garbage (a line that is no
// verdict) and huge (a megabyte of output).
void addFakeVerifierBuilds(server::ServerVerify& verify);
inline constexpr const char* kAcceptingBuild = "test-won";

// A record the fake verifiers read.
std::string fakeRecord(const std::string& run, int level = 1, double simSeconds = 0);
// A record with a run id of its own.
std::string freshFakeRecord();

// One line per run a fake verifier was run for: the run's id.
const std::filesystem::path& fakeVerifierLog();

}  // namespace test_support
