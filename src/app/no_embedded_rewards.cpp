// A build without the rewards server inside (the web build, whose page's origin serves it).
#include "app/embedded_rewards.h"

namespace server {
class Server {};
}  // namespace server
namespace tools {
class SandboxWallet {};
}  // namespace tools

namespace app {

std::variant<std::unique_ptr<EmbeddedRewards>, std::string> EmbeddedRewards::start(
    rewards::RewardsSettings&, RewardsRuntimeOptions&) {
  return std::string("this build has no embedded rewards server: give a backend address");
}

EmbeddedRewards::~EmbeddedRewards() = default;

}  // namespace app
