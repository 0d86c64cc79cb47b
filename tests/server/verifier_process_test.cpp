// A verifier starts in a process group of its own, with the limits, default signal handling and
// none of the server's settings, and many start at once from the verify threads.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "server/verify/verifier_process.h"

namespace {

const std::atomic<bool> kNoStop{false};

TEST(VerifierProcess, StartsInItsOwnGroupUnderTheLimitsWithDefaultSignalsAndNoServerSettings) {
  ::setenv("SATSFERRY_SESSION_SECRET", "not for verifiers", 1);
  const server::VerifierLimits limits{7, 512, std::chrono::seconds{20}};
  const auto out =
      server::runVerifier({"sh", "-c",
                           "read -r line; echo \"$line\"; ulimit -t; ulimit -v; "
                           "[ \"$(cut -d' ' -f5 /proc/$$/stat)\" = $$ ] && echo own-group; "
                           "echo \"${SATSFERRY_SESSION_SECRET:-unset}\""},
                          "the record\n", limits, kNoStop);
  ::unsetenv("SATSFERRY_SESSION_SECRET");
  ASSERT_TRUE(out.exitedCleanly) << out.failure;
  EXPECT_EQ(out.out, "the record\n7\n524288\nown-group\nunset\n");
  // Read by the started program itself: a shell blocks every signal for a moment while it forks.
  const auto signals = server::runVerifier({"grep", "-E", "^Sig(Blk|Ign)", "/proc/self/status"}, "",
                                           limits, kNoStop);
  ASSERT_TRUE(signals.exitedCleanly) << signals.failure;
  EXPECT_EQ(signals.out, "SigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\n");
}

TEST(VerifierProcess, ManyStartedAtOnceEachReadTheirOwnRecord) {
  constexpr int kThreads = 32;
  std::vector<std::string> outputs(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&outputs, i] {
      for (int round = 0; round < 4; ++round) {
        const std::string record = "record " + std::to_string(i) + "." + std::to_string(round);
        const auto out = server::runVerifier({"cat"}, record, {}, kNoStop);
        if (!out.exitedCleanly || out.out != record) outputs[i] = record + " gave " + out.out;
      }
    });
  }
  for (auto& t : threads) t.join();
  for (const auto& problem : outputs) EXPECT_EQ(problem, "");
}

}  // namespace
