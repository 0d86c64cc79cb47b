// Waiting credits as a JSON list in the settings store.
#include "rewards/run_credits.h"

#include <nlohmann/json.hpp>

#include "platform/core/crypto.h"
#include "platform/core/log.h"
#include "platform/settings/player_prefs.h"

namespace rewards {

namespace {

constexpr const char* kWaitingCreditsKey = "WaitingRunCredits";

}  // namespace

std::vector<RunCredit> loadWaitingCredits() {
  std::vector<RunCredit> credits;
  const auto text = platform::PlayerPrefs::GetString(kWaitingCreditsKey, "[]");
  const auto list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_array()) {
    Log::warning("the waiting level credits are unreadable; they are dropped");
    return credits;
  }
  for (const auto& item : list) {
    if (!item.is_object() || !item.contains("record") || !item["record"].is_string()) continue;
    credits.push_back({item["record"].get<std::string>(), item.value("build", std::string{}),
                       item.value("ticket", std::string{})});
  }
  return credits;
}

void saveWaitingCredits(const std::vector<RunCredit>& credits) {
  auto list = nlohmann::json::array();
  const std::size_t first =
      credits.size() > kMaxWaitingCredits ? credits.size() - kMaxWaitingCredits : 0;
  for (std::size_t i = first; i < credits.size(); ++i) {
    list.push_back({{"record", credits[i].record},
                    {"build", credits[i].build},
                    {"ticket", credits[i].ticket}});
  }
  platform::PlayerPrefs::SetString(kWaitingCreditsKey, list.dump());
  platform::PlayerPrefs::Save();
}

std::string newRunId() {
  return "local-" + platform::secureRandomHex(16);
}

}  // namespace rewards
