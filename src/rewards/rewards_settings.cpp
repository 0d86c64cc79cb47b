// Reading the rewards settings from TOML.
#include "rewards/rewards_settings.h"

#include <toml++/toml.h>

namespace rewards {

namespace {

template <class T>
void read(const toml::table& root, std::string_view path, T& into, std::string& problem) {
  const auto node = root.at_path(path);
  if (!node) return;
  if (const auto value = node.value<T>()) {
    into = *value;
  } else if (problem.empty()) {
    problem = std::string(path) + " has the wrong type";
  }
}

bool isAddress(const std::string& url) {
  return url.empty() || url.starts_with("http://") || url.starts_with("https://");
}

}  // namespace

std::variant<RewardsSettings, std::string> loadRewardsSettings(const std::filesystem::path& file) {
  toml::table root;
  try {
    root = toml::parse_file(file.string());
  } catch (const toml::parse_error& error) {
    return file.string() + ": " + std::string(error.description());
  }
  RewardsSettings s;
  std::string problem;
  read(root, "backend.url", s.backendUrl, problem);
  read(root, "backend.title_id", s.titleId, problem);
  read(root, "backend.get_user_virtual_currency", s.getUserVirtualCurrency, problem);
  read(root, "backend.use_leaderboard", s.WannaUseLeaderboard, problem);
  read(root, "backend.show_tournament_panel", s.ShowTournamentPanel, problem);
  read(root, "backend.daily_withdraw_cap_sats", s.satsRedeemedValue, problem);
  read(root, "wallet.base_url", s.walletBaseUrl, problem);
  read(root, "wallet.client_id", s.clientId, problem);
  read(root, "wallet.redirect_url", s.redirectUrl, problem);
  read(root, "wallet.use_database", s.WannaUseFirebase, problem);
  read(root, "world_time.url", s.worldTimeUrl, problem);
  read(root, "cooldown.hours", s.cooldownHours, problem);
  read(root, "cooldown.minutes", s.cooldownMinutes, problem);
  read(root, "cooldown.seconds", s.cooldownSeconds, problem);
  read(root, "cooldown.state_key", s.cooldownStateKey, problem);
  read(root, "cooldown.day_key", s.cooldownDayKey, problem);
  read(root, "database.root_url", s.databaseRootUrl, problem);
  read(root, "share.product_name", s.productName, problem);
  read(root, "share.application_id", s.applicationIdentifier, problem);
  read(root, "share.store_host", s.storeHost, problem);
  read(root, "sandbox_wallet.auto_approve", s.sandboxAutoApprove, problem);
  read(root, "sandbox_wallet.gamertag", s.sandboxGamertag, problem);
  read(root, "sandbox_wallet.email", s.sandboxEmail, problem);
  if (problem.empty()) {
    for (const auto* url :
         {&s.backendUrl, &s.walletBaseUrl, &s.worldTimeUrl, &s.databaseRootUrl, &s.storeHost}) {
      if (!isAddress(*url)) problem = "\"" + *url + "\" is not an http or https address";
    }
  }
  if (problem.empty() && s.satsRedeemedValue < 1) problem = "the daily cap must be at least 1";
  if (problem.empty() && (s.cooldownHours < 0 || s.cooldownMinutes < 0 || s.cooldownSeconds < 0 ||
                          s.cooldownHours + s.cooldownMinutes + s.cooldownSeconds == 0)) {
    problem = "the cooldown must be longer than zero";
  }
  if (problem.empty() && (s.cooldownStateKey.empty() || s.cooldownDayKey.empty() ||
                          s.cooldownStateKey == s.cooldownDayKey)) {
    problem = "the cooldown needs two different key names";
  }
  if (!problem.empty()) return file.string() + ": " + problem;
  return s;
}

}  // namespace rewards
