// The level wins a server still has to answer: each with its run record, the build that made it
// and the server's ticket for the run. They are kept in the settings store until answered, so a
// win earned offline, or before the game closed, is sent with a later sign-in.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace rewards {

struct RunCredit {
  std::string record;  // Base64
  std::string build;
  std::string ticket;  // empty: the server gave none
};

// A won level's run as the game hands it over: its record, made for a run id, and its build.
struct WonRun {
  std::function<std::string(const std::string& runId)> record;
  std::string build;
};

// At most this many wins wait; a longer wait drops the oldest.
inline constexpr std::size_t kMaxWaitingCredits = 20;

std::vector<RunCredit> loadWaitingCredits();
void saveWaitingCredits(const std::vector<RunCredit>& credits);

// A run id for a run the server gave no ticket to.
std::string newRunId();

}  // namespace rewards
