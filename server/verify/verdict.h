// What a verifier's output says of a run: won (with what the replay saw), refused with the
// verifier's reason, or nothing that can be trusted.
#pragma once

#include <cstdint>
#include <string>

#include "server/verify/verifier_process.h"

namespace server {

struct Verdict {
  enum class Kind { Won, Refused, Unverifiable };
  Kind kind = Kind::Unverifiable;
  // Refused: the verifier's reason, for the player. Unverifiable: what was wrong, for the log.
  std::string reason;
  std::string build;
  std::string run;
  std::int64_t level = 0;
  std::int64_t ship = 0;
  std::int64_t frames = 0;
  double simSeconds = 0;
};

inline constexpr std::int64_t kLevels = 20;

// The one JSON line of a verifier that exited cleanly; a won verdict must name `build`.
Verdict readVerdict(const VerifierOutput& output, const std::string& build);

}  // namespace server
