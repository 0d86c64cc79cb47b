// The fake verifiers' script, written once per test process into a folder of its own.
#include "tests/server/support/fake_verifier.h"

#include <fstream>

#include "platform/core/crypto.h"
#include "tests/server/support/rig.h"

namespace test_support {

namespace {

constexpr const char* kScript = R"sh(#!/bin/sh
mode=$1 build=$2 log=$3
fields=$(base64 -d 2>/dev/null)
set -- $fields
echo "$1" >>"$log"
won() {
  printf '{"verdict":"won","build":"%s","run":"%s","level":%s,"ship":2,"sim_seconds":%s,"frames":%s}\n' \
    "$build" "$1" "$2" "$3" 100
}
case $mode in
  won) won "$@" ;;
  slow) sleep 2; won "$@" ;;
  refused) echo '{"verdict":"refused","reason":"The replay did not win the level"}' ;;
  crash) exit 3 ;;
  hang) exec sleep 600 ;;
  garbage) echo 'not a verdict' ;;
  huge) head -c 1000000 /dev/zero | tr '\0' x ;;
esac
)sh";

struct ScriptFolder {
  ScriptFolder() {
    std::ofstream{script()} << kScript;
    std::ofstream{log()};
  }
  std::filesystem::path script() const { return dir.path() / "verifier.sh"; }
  std::filesystem::path log() const { return dir.path() / "verified-runs.log"; }
  TempDir dir;
};

const ScriptFolder& folder() {
  static const ScriptFolder made;
  return made;
}

}  // namespace

void addFakeVerifierBuilds(server::ServerVerify& verify) {
  for (const char* mode : {"won", "slow", "refused", "crash", "hang", "garbage", "huge"}) {
    const std::string build = std::string{"test-"} + mode;
    verify.builds.push_back(
        {build, {"/bin/sh", folder().script().string(), mode, build, folder().log().string()}, {}});
  }
}

std::string fakeRecord(const std::string& run, int level, double simSeconds) {
  const std::string text = run + " " + std::to_string(level) + " " + std::to_string(simSeconds);
  return platform::base64Encode({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

std::string freshFakeRecord() {
  return fakeRecord("run-" + platform::secureRandomHex(12));
}

const std::filesystem::path& fakeVerifierLog() {
  static const auto path = folder().log();
  return path;
}

}  // namespace test_support
