// Runs one verifier: the build's command with the record on stdin, under CPU-time, memory and
// wall-clock limits, with its output read up to a bound.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace server {

struct VerifierLimits {
  std::int64_t cpuSeconds = 20;
  std::int64_t memoryMb = 2048;  // 0: no limit
  std::chrono::seconds wallTime{60};
};

struct VerifierOutput {
  // Exited with status 0 and printed at most kMaxVerifierOutput bytes.
  bool exitedCleanly = false;
  // Set `stop` while it ran: the verifier was killed and its run is not decided.
  bool interrupted = false;
  std::string out;
  // What went wrong when it did not exit cleanly, and the end of its stderr, for the log.
  std::string failure;
};

inline constexpr std::size_t kMaxVerifierOutput = 64 * 1024;

// Never throws for what the verifier does; throws std::runtime_error when it cannot be started.
VerifierOutput runVerifier(const std::vector<std::string>& command, std::string_view record,
                           const VerifierLimits& limits, const std::atomic<bool>& stop);

}  // namespace server
