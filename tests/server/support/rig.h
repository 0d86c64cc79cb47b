// The smallest running system for a test: the sandbox wallet and the rewards server on loopback
// ports, over SQLite in a temporary folder or a scratch PostgreSQL database.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "server/server.h"
#include "tests/server/support/api_client.h"
#include "tests/server/support/scratch_postgres.h"
#include "tools/sandbox_wallet/sandbox_wallet.h"

namespace test_support {

enum class Store { Sqlite, Postgres };
std::string storeName(Store store);

class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A clock the test moves forward.
class TestClock {
 public:
  server::Clock clock() {
    return [this] { return std::chrono::system_clock::now() + std::chrono::hours{offsetHours_}; };
  }
  void advanceDays(int days) { offsetHours_ += 24 * days; }

 private:
  std::atomic<int> offsetHours_{0};
};

// A database address of the kind asked for, kept for the test's life.
class ScratchDatabase {
 public:
  explicit ScratchDatabase(Store store);
  const std::string& address() const { return address_; }
  const std::filesystem::path& folder() const { return dir_.path(); }

 private:
  TempDir dir_;
  std::optional<ScratchPostgres> postgres_;
  std::string address_;
};

// Settings every test shares: generous rate limits, short timeouts, a fixed session secret.
server::ServerConfig testServerConfig(const std::string& database,
                                      const tools::SandboxWalletConfig& walletConfig,
                                      const tools::SandboxWallet& wallet);
tools::SandboxWalletConfig testWalletConfig();

// Runs `send(i)` for i in 0..count-1 on threads of their own, released together; a throw is a
// test failure.
void sendAtOnce(int count, const std::function<void(int)>& send);

class Rig {
 public:
  explicit Rig(Store store, const std::function<void(server::ServerConfig&)>& adjust = {},
               server::Clock clock = {});

  ApiClient client() const { return ApiClient{server->baseUrl()}; }
  // A signed-in player with a linked wallet named after it and `balance` sats granted the way
  // an operator grants them; answers the session ticket.
  std::string fundedPlayer(const std::string& name, std::int64_t balance);
  std::string playerIdOf(const std::string& ticket);
  // What the admin listener's /metrics shows.
  std::string metrics() const;
  // What the sandbox wallet has paid out, in all.
  std::int64_t paidMillisats() const;

  ScratchDatabase database;
  tools::SandboxWalletConfig walletConfig;
  tools::SandboxWallet wallet;
  server::ServerConfig config;
  std::unique_ptr<server::Server> server;
};

}  // namespace test_support
