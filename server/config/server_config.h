// Every setting of the rewards server, read from TOML with secrets from the environment.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "server/wallet/wallet_client.h"

namespace server {

struct ServerLimits {
  std::int64_t dailyWithdrawCapSats = 200;
  std::int64_t limitedDailyWithdrawCapSats = 20;  // a limited player's, when below the other
  std::int64_t dailyPayoutBudgetSats = 0;         // all payouts of a server day; 0: no budget
  std::int64_t maxCreditPerCall = 100;
  std::int64_t maxCreditPerDay = 1000;
  double requestsPerSecond = 20;  // per player
  double requestBurst = 40;
  double loginsPerSecond = 5;  // per client address
  double loginBurst = 20;
};

struct ServerWheel {
  std::string prizesFile;  // the game's wheel_prizes.json; empty: no wheel
  std::int64_t spinsPerDay = 5;
};

struct ServerConfig {
  std::string listenHost = "127.0.0.1";
  int listenPort = 8765;
  std::string database = "sqlite:satsferry-server.sqlite3";
  int databaseConnections = 16;
  int threads = 64;
  std::size_t maxBodyBytes = 64 * 1024;
  std::chrono::seconds readTimeout{10};
  std::chrono::seconds writeTimeout{10};
  std::string tlsCertificate;
  std::string tlsPrivateKey;
  std::string sessionSecret;  // empty: a random one per process
  std::chrono::seconds sessionLifetime{24 * 3600};
  std::chrono::minutes dayUtcOffset{0};
  std::string userRecordRoot = "/users";
  std::chrono::seconds reconcileInterval{60};
  std::chrono::seconds payoutAbandonedAfter{120};
  ServerLimits limits;
  ServerWheel wheel;
  WalletProviderConfig wallet;
};

using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// The process environment.
std::optional<std::string> processEnvironment(const char* name);

// Reads `file` over the defaults, then the environment: SATSFERRY_SESSION_SECRET,
// SATSFERRY_WALLET_API_KEY, SATSFERRY_WALLET_CLIENT_SECRET and SATSFERRY_DATABASE.
// Throws std::runtime_error naming the file and the bad setting.
ServerConfig loadServerConfig(const std::filesystem::path& file,
                              const EnvironmentLookup& environment = processEnvironment);
void applyEnvironment(ServerConfig& config, const EnvironmentLookup& environment);

// "HOST:PORT" into the config; throws std::invalid_argument for anything else.
void setListenAddress(ServerConfig& config, const std::string& hostAndPort);

}  // namespace server
