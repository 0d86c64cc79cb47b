// Why a level win was not credited: the reason the player reads, and its kind for /metrics
// (build, ticket, replay, too_fast, replayed, unverifiable, busy, record, daily_limit).
#pragma once

#include <string>

namespace server {

struct RunRefusal {
  std::string kind;
  std::string reason;
};

namespace run_refusals {

inline constexpr const char* kNoRecord = "A level win is credited only with its run record";
inline constexpr const char* kUnverifiable = "The run could not be verified";
inline constexpr const char* kAlreadyCredited = "This run was already credited";
inline constexpr const char* kBusy =
    "The server is busy verifying other runs; the win is kept and sent again later";

inline RunRefusal unacceptedBuild(const std::string& build) {
  return {"build", "This build of the game is not accepted by the server: " + build};
}

}  // namespace run_refusals

}  // namespace server
