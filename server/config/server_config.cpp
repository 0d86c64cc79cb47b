// TOML settings of the server over toml++.
#include "server/config/server_config.h"

#include <toml++/toml.h>

#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <utility>

#include "server/http/client_address.h"
#include "server/verify/run_ids.h"
#include "server/wallet/payment_description.h"

namespace server {

namespace {

template <class T>
void read(const toml::table& table, const char* section, const char* key, T& target) {
  const auto node = table[section][key];
  if (!node) return;
  if constexpr (std::is_same_v<T, std::string>) {
    if (const auto value = node.value<std::string>()) {
      target = *value;
      return;
    }
  } else if constexpr (std::is_same_v<T, bool>) {
    if (const auto value = node.value_exact<bool>()) {
      target = *value;
      return;
    }
  } else if constexpr (std::is_same_v<T, double>) {
    if (const auto value = node.value<double>()) {
      target = *value;
      return;
    }
  } else {
    if (const auto value = node.value<std::int64_t>()) {
      target = static_cast<T>(*value);
      return;
    }
  }
  throw std::runtime_error(std::string{"setting "} + section + "." + key + " has the wrong type");
}

template <class Duration>
void readDuration(const toml::table& table, const char* section, const char* key,
                  Duration& target) {
  auto count = static_cast<std::int64_t>(target.count());
  read(table, section, key, count);
  target = Duration{count};
}

void requirePositive(std::int64_t value, const char* name) {
  if (value < 1) throw std::runtime_error(std::string{"setting "} + name + " must be at least 1");
}

void requireNotNegative(std::int64_t value, const char* name) {
  if (value < 0) throw std::runtime_error(std::string{"setting "} + name + " must not be negative");
}

std::vector<VerifierBuild> readBuilds(const toml::table& table) {
  std::vector<VerifierBuild> builds;
  const auto node = table["verify"]["builds"];
  if (!node) return builds;
  const auto* entries = node.as_array();
  if (entries == nullptr) throw std::runtime_error("setting verify.builds must be an array");
  for (const auto& entry : *entries) {
    const auto* build = entry.as_table();
    const auto id = build ? (*build)["id"].value<std::string>() : std::nullopt;
    const auto* command = build ? (*build)["command"].as_array() : nullptr;
    if (!id || command == nullptr) {
      throw std::runtime_error("each verify.builds entry needs an id and a command array");
    }
    VerifierBuild read{*id, {}, {}};
    for (const auto& word : *command) {
      const auto text = word.value<std::string>();
      if (!text) throw std::runtime_error("verify.builds command of " + *id + " holds a non-text");
      read.command.push_back(*text);
    }
    if (const auto memory = (*build)["memory_mb"]) {
      read.memoryMb = memory.value<std::int64_t>();
      if (!read.memoryMb || *read.memoryMb < 0) {
        throw std::runtime_error("verify.builds memory_mb of " + *id + " must be 0 or more");
      }
    }
    builds.push_back(std::move(read));
  }
  return builds;
}

std::vector<std::string> readTrustedProxies(const toml::table& table) {
  std::vector<std::string> proxies;
  const auto node = table["server"]["trusted_proxies"];
  if (!node) return proxies;
  const auto* entries = node.as_array();
  if (entries == nullptr)
    throw std::runtime_error("setting server.trusted_proxies must be an array");
  for (const auto& entry : *entries) {
    const auto text = entry.value<std::string>();
    const auto address = text ? canonicalAddress(*text) : std::nullopt;
    if (!address) {
      throw std::runtime_error("each server.trusted_proxies entry must be an IP address");
    }
    proxies.push_back(*address);
  }
  return proxies;
}

// "HOST:PORT" without the brackets of an IPv6 host; `label` names the address in errors.
std::pair<std::string, int> hostAndPortOf(std::string_view label, const std::string& hostAndPort) {
  const auto colon = hostAndPort.rfind(':');
  if (colon == std::string::npos || colon == 0) {
    throw std::invalid_argument(std::string{label} + " address must be HOST:PORT, got \"" +
                                hostAndPort + "\"");
  }
  int port = -1;
  try {
    std::size_t used = 0;
    port = std::stoi(hostAndPort.substr(colon + 1), &used);
    if (used != hostAndPort.size() - colon - 1) port = -1;
  } catch (const std::exception&) {
    port = -1;
  }
  if (port < 0 || port > 65535) {
    throw std::invalid_argument(std::string{label} + " port must be 0 to 65535, got \"" +
                                hostAndPort + "\"");
  }
  auto host = hostAndPort.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  }
  return {host, port};
}

}  // namespace

std::optional<std::string> processEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string{value};
}

void setListenAddress(ServerConfig& config, const std::string& hostAndPort) {
  std::tie(config.listenHost, config.listenPort) = hostAndPortOf("listen", hostAndPort);
}

void setAdminListenAddress(ServerConfig& config, const std::string& hostAndPort) {
  std::tie(config.adminHost, config.adminPort) = hostAndPortOf("admin listen", hostAndPort);
}

ServerConfig loadServerConfig(const std::filesystem::path& file,
                              const EnvironmentLookup& environment) {
  ServerConfig config;
  toml::table table;
  try {
    table = toml::parse_file(file.string());
  } catch (const toml::parse_error& error) {
    throw std::runtime_error("cannot read " + file.string() + ": " +
                             std::string{error.description()});
  }
  try {
    std::string listen;
    read(table, "server", "listen", listen);
    if (!listen.empty()) setListenAddress(config, listen);
    std::string adminListen;
    read(table, "server", "admin_listen", adminListen);
    if (!adminListen.empty()) setAdminListenAddress(config, adminListen);
    read(table, "server", "database", config.database);
    read(table, "server", "database_connections", config.databaseConnections);
    read(table, "server", "threads", config.threads);
    read(table, "server", "io_threads", config.ioThreads);
    read(table, "server", "max_connections", config.maxConnections);
    read(table, "server", "max_connections_per_address", config.maxConnectionsPerAddress);
    read(table, "server", "max_body_bytes", config.maxBodyBytes);
    readDuration(table, "server", "read_timeout_seconds", config.readTimeout);
    readDuration(table, "server", "write_timeout_seconds", config.writeTimeout);
    read(table, "server", "tls_certificate", config.tlsCertificate);
    read(table, "server", "tls_private_key", config.tlsPrivateKey);
    read(table, "server", "session_secret", config.sessionSecret);
    auto sessionHours = config.sessionLifetime.count() / 3600;
    read(table, "server", "session_hours", sessionHours);
    config.sessionLifetime = std::chrono::hours{sessionHours};
    readDuration(table, "server", "day_utc_offset_minutes", config.dayUtcOffset);
    read(table, "server", "user_record_root", config.userRecordRoot);
    read(table, "server", "web_root", config.webRoot);
    config.trustedProxies = readTrustedProxies(table);

    auto& limits = config.limits;
    read(table, "limits", "daily_withdraw_cap_sats", limits.dailyWithdrawCapSats);
    read(table, "limits", "limited_daily_withdraw_cap_sats", limits.limitedDailyWithdrawCapSats);
    read(table, "limits", "daily_payout_budget_sats", limits.dailyPayoutBudgetSats);
    read(table, "limits", "max_credit_per_call", limits.maxCreditPerCall);
    read(table, "limits", "max_credit_per_day", limits.maxCreditPerDay);
    read(table, "limits", "requests_per_second", limits.requestsPerSecond);
    read(table, "limits", "request_burst", limits.requestBurst);
    read(table, "limits", "logins_per_second", limits.loginsPerSecond);
    read(table, "limits", "login_burst", limits.loginBurst);
    read(table, "limits", "code_exchanges_per_second", limits.codeExchangesPerSecond);
    read(table, "limits", "code_exchange_burst", limits.codeExchangeBurst);

    read(table, "wheel", "prizes_file", config.wheel.prizesFile);
    read(table, "wheel", "spins_per_day", config.wheel.spinsPerDay);

    auto& verify = config.verify;
    read(table, "verify", "workers", verify.workers);
    read(table, "verify", "queue_limit", verify.queueLimit);
    read(table, "verify", "per_player_queue_limit", verify.perPlayerQueueLimit);
    read(table, "verify", "cpu_seconds", verify.cpuSeconds);
    read(table, "verify", "memory_mb", verify.memoryMb);
    readDuration(table, "verify", "wall_seconds", verify.wallTime);
    readDuration(table, "verify", "answer_wait_seconds", verify.answerWait);
    read(table, "verify", "max_record_bytes", verify.maxRecordBytes);
    read(table, "verify", "speed_rule", verify.speedRule);
    readDuration(table, "verify", "slack_seconds", verify.slack);
    readDuration(table, "verify", "ticket_lifetime_hours", verify.ticketLifetime);
    read(table, "verify", "open_tickets_per_player", verify.openTicketsPerPlayer);
    verify.builds = readBuilds(table);

    readDuration(table, "payouts", "reconcile_interval_seconds", config.reconcileInterval);
    readDuration(table, "payouts", "abandoned_after_seconds", config.payoutAbandonedAfter);

    auto& wallet = config.wallet;
    read(table, "wallet", "base_url", wallet.baseUrl);
    read(table, "wallet", "client_id", wallet.clientId);
    read(table, "wallet", "api_key", wallet.apiKey);
    read(table, "wallet", "client_secret", wallet.clientSecret);
    read(table, "wallet", "token_path", wallet.tokenPath);
    read(table, "wallet", "user_path", wallet.userPath);
    read(table, "wallet", "send_payment_path", wallet.sendPaymentPath);
    read(table, "wallet", "transaction_path", wallet.transactionPath);
    read(table, "wallet", "payment_description", wallet.paymentDescription);
    auto timeoutSeconds = std::chrono::duration_cast<std::chrono::seconds>(wallet.timeout).count();
    read(table, "wallet", "timeout_seconds", timeoutSeconds);
    read(table, "wallet", "payment_threads", config.paymentThreads);
    wallet.timeout = std::chrono::seconds{timeoutSeconds};
  } catch (const std::exception& error) {
    throw std::runtime_error(file.string() + ": " + error.what());
  }
  requirePositive(config.databaseConnections, "server.database_connections");
  requirePositive(config.threads, "server.threads");
  requirePositive(config.ioThreads, "server.io_threads");
  requirePositive(static_cast<std::int64_t>(config.maxConnections), "server.max_connections");
  requirePositive(config.paymentThreads, "wallet.payment_threads");
  requirePositive(static_cast<std::int64_t>(config.maxBodyBytes), "server.max_body_bytes");
  requirePositive(config.limits.maxCreditPerCall, "limits.max_credit_per_call");
  requirePositive(config.limits.dailyWithdrawCapSats, "limits.daily_withdraw_cap_sats");
  requirePositive(config.limits.limitedDailyWithdrawCapSats,
                  "limits.limited_daily_withdraw_cap_sats");
  requirePositive(config.wheel.spinsPerDay, "wheel.spins_per_day");
  if (!(config.limits.codeExchangesPerSecond > 0) || !(config.limits.codeExchangeBurst >= 1)) {
    throw std::runtime_error(
        "settings limits.code_exchanges_per_second must be above 0 and code_exchange_burst at "
        "least 1");
  }
  if (config.limits.dailyPayoutBudgetSats < 0) {
    throw std::runtime_error("setting limits.daily_payout_budget_sats must not be negative");
  }
  validateVerifySettings(config.verify);
  validatePaymentDescription(config.wallet.paymentDescription);
  if (config.maxBodyBytes < config.verify.maxRecordBytes + 4096) {
    throw std::runtime_error(
        "setting server.max_body_bytes must exceed verify.max_record_bytes by 4096 at least, "
        "room for the request around a run record");
  }
  applyEnvironment(config, environment);
  return config;
}

const VerifierBuild* acceptedBuild(const ServerVerify& verify, std::string_view id) {
  for (const auto& build : verify.builds) {
    if (build.id == id) return &build;
  }
  return nullptr;
}

void validateVerifySettings(const ServerVerify& verify) {
  requireNotNegative(verify.workers, "verify.workers");
  requirePositive(verify.queueLimit, "verify.queue_limit");
  requirePositive(verify.perPlayerQueueLimit, "verify.per_player_queue_limit");
  requirePositive(verify.cpuSeconds, "verify.cpu_seconds");
  requireNotNegative(verify.memoryMb, "verify.memory_mb");
  requirePositive(verify.wallTime.count(), "verify.wall_seconds");
  requireNotNegative(verify.answerWait.count(), "verify.answer_wait_seconds");
  requirePositive(static_cast<std::int64_t>(verify.maxRecordBytes), "verify.max_record_bytes");
  requireNotNegative(verify.slack.count(), "verify.slack_seconds");
  requirePositive(verify.ticketLifetime.count(), "verify.ticket_lifetime_hours");
  requirePositive(verify.openTicketsPerPlayer, "verify.open_tickets_per_player");
  for (std::size_t i = 0; i < verify.builds.size(); ++i) {
    const auto& build = verify.builds[i];
    if (!isBuildId(build.id)) {
      throw std::runtime_error("verify.builds id \"" + build.id +
                               "\" must be 1 to 100 characters of A-Z a-z 0-9 . _ + -");
    }
    if (build.command.empty() || build.command.front().empty()) {
      throw std::runtime_error("verify.builds " + build.id + " needs a command to run");
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (verify.builds[j].id == build.id) {
        throw std::runtime_error("verify.builds names " + build.id + " twice");
      }
    }
  }
}

void applyEnvironment(ServerConfig& config, const EnvironmentLookup& environment) {
  if (auto value = environment("SATSFERRY_SESSION_SECRET")) config.sessionSecret = *value;
  if (auto value = environment("SATSFERRY_WALLET_API_KEY")) config.wallet.apiKey = *value;
  if (auto value = environment("SATSFERRY_WALLET_CLIENT_SECRET")) {
    config.wallet.clientSecret = *value;
  }
  if (auto value = environment("SATSFERRY_DATABASE")) config.database = *value;
}

}  // namespace server
