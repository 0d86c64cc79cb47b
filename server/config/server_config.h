// Every setting of the rewards server, read from TOML with secrets from the environment.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/wallet/wallet_client.h"

namespace server {

struct ServerLimits {
  std::int64_t dailyWithdrawCapSats = 200;
  std::int64_t limitedDailyWithdrawCapSats = 20;  // a limited player's, when below the other
  std::int64_t dailyPayoutBudgetSats = 0;         // all payouts of a server day; 0: no budget
  std::int64_t maxCreditPerCall = 1;              // one verified run is one level win
  std::int64_t maxCreditPerDay = 1000;
  double requestsPerSecond = 20;  // per player
  double requestBurst = 40;
  double loginsPerSecond = 5;  // per client address
  double loginBurst = 20;
  double codeExchangesPerSecond = 0.1;  // wallet logins reaching the provider, per player
  double codeExchangeBurst = 5;
};

struct ServerWheel {
  std::string prizesFile;  // the game's wheel_prizes.json; empty: no wheel
  std::int64_t spinsPerDay = 5;
};

// A build of the game whose runs the server verifies: `command` is the program and its arguments,
// run with the record on stdin.
struct VerifierBuild {
  std::string id;
  std::vector<std::string> command;
  // This build's address-space limit instead of verify.memory_mb (0: none), for a runtime that
  // reserves far more than it uses, as WebAssembly under Node.js does.
  std::optional<std::int64_t> memoryMb;
};

struct ServerVerify {
  int workers = 2;  // local verifier processes at once; 0: remote workers only
  std::int64_t queueLimit = 1000;
  std::int64_t perPlayerQueueLimit = 5;
  std::int64_t cpuSeconds = 20;
  std::int64_t memoryMb = 2048;  // 0: no memory limit
  std::chrono::seconds wallTime{60};
  std::chrono::seconds answerWait{10};
  std::size_t maxRecordBytes = 256 * 1024;
  bool speedRule = true;
  std::chrono::seconds slack{5};
  std::chrono::hours ticketLifetime{24};
  std::int64_t openTicketsPerPlayer = 50;
  std::vector<VerifierBuild> builds;
};

struct ServerConfig {
  std::string listenHost = "127.0.0.1";
  int listenPort = 8765;
  // Where /metrics is served, apart from the players' requests; plain HTTP.
  std::string adminHost = "127.0.0.1";
  int adminPort = 9464;
  std::string database = "sqlite:satsferry-server.sqlite3";
  int databaseConnections = 16;
  int threads = 64;   // handler threads; a request holds one only while it is handled
  int ioThreads = 2;  // reading and writing every connection
  std::size_t maxConnections = 4096;
  // 0: no cap. Addresses in trustedProxies have none.
  std::size_t maxConnectionsPerAddress = 64;
  // Room for a run record of verify.maxRecordBytes and the request around it.
  std::size_t maxBodyBytes = 320 * 1024;
  std::chrono::seconds readTimeout{10};
  std::chrono::seconds writeTimeout{10};
  std::string tlsCertificate;
  std::string tlsPrivateKey;
  std::string sessionSecret;  // empty: a random one per process
  std::chrono::seconds sessionLifetime{24 * 3600};
  std::chrono::minutes dayUtcOffset{0};
  std::string userRecordRoot = "/users";
  // The folder of the game's web page, served on the players' listener; empty: none.
  std::string webRoot;
  // Peers whose X-Forwarded-For names the client; every other peer is the client itself.
  std::vector<std::string> trustedProxies;
  std::chrono::seconds reconcileInterval{60};
  std::chrono::seconds payoutAbandonedAfter{120};
  ServerLimits limits;
  ServerWheel wheel;
  ServerVerify verify;
  WalletProviderConfig wallet;
  // Payments waiting for the provider's answer at once; more wait their turn.
  int paymentThreads = 64;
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

// The accepted build of that id; nothing for any other.
const VerifierBuild* acceptedBuild(const ServerVerify& verify, std::string_view id);

// Throws std::runtime_error naming the first bad [verify] setting.
void validateVerifySettings(const ServerVerify& verify);

// "HOST:PORT" ("[::1]:PORT" for IPv6) into the config, the public or the admin listener's;
// throws std::invalid_argument for anything else.
void setListenAddress(ServerConfig& config, const std::string& hostAndPort);
void setAdminListenAddress(ServerConfig& config, const std::string& hostAndPort);

}  // namespace server
