// The rewards server and the sandbox wallet run in-process on loopback, for a game started
// without a backend address.
#pragma once

#include <memory>
#include <string>
#include <variant>

#include "app/rewards_runtime.h"

namespace app {

class EmbeddedRewards {
 public:
  // Starts the server, and the sandbox wallet when no wallet is configured, and points
  // `settings` at them; an error text when they cannot start.
  static std::variant<std::unique_ptr<EmbeddedRewards>, std::string> start(
      rewards::RewardsSettings& settings, RewardsRuntimeOptions& options);
  // Stops them.
  ~EmbeddedRewards();
  EmbeddedRewards(const EmbeddedRewards&) = delete;
  EmbeddedRewards& operator=(const EmbeddedRewards&) = delete;

  server::Server* server() const { return server_.get(); }
  tools::SandboxWallet* wallet() const { return sandbox_.get(); }

 private:
  EmbeddedRewards() = default;
  std::unique_ptr<tools::SandboxWallet> sandbox_;
  std::unique_ptr<server::Server> server_;
};

}  // namespace app
