// The rewards' outside world for one run: the HTTP client pumped each frame, the backend
// client, the device identity, and with no backend address the rewards server and the sandbox
// wallet embedded on loopback, with their files in the data folder.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>

#include "platform/engine/world.h"
#include "rewards/rewards_settings.h"
#include "server/ledger/server_clock.h"

namespace server {
class Server;
}
namespace tools {
class SandboxWallet;
}

namespace app {

struct RewardsRuntimeOptions {
  std::filesystem::path dataDir;
  rewards::RewardsSettings settings;  // as configured; empty addresses mean the embedded ones
  std::string backendUrl;             // --backend: overrides the configured backend
  server::Clock serverClock;          // the embedded server's clock; empty = the system clock
  // The game binary that replays won runs for the embedded server; empty = this executable.
  std::filesystem::path verifier;
};

class RewardsRuntime {
 public:
  // Starts what the settings call for and installs the rewards' services; an error text when
  // the embedded server or wallet cannot start.
  static std::variant<std::unique_ptr<RewardsRuntime>, std::string> start(
      RewardsRuntimeOptions options, platform::World& world);
  ~RewardsRuntime();
  RewardsRuntime(const RewardsRuntime&) = delete;
  RewardsRuntime& operator=(const RewardsRuntime&) = delete;

  // Settings with every address resolved.
  const rewards::RewardsSettings& settings() const;
  // The embedded ones; nullptr when the backend is elsewhere.
  server::Server* embeddedServer() const;
  tools::SandboxWallet* sandboxWallet() const;
  // Lets the requests in flight finish (their callbacks run), up to `limit`.
  void drain(std::chrono::milliseconds limit);

 private:
  struct Parts;
  explicit RewardsRuntime(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

}  // namespace app
