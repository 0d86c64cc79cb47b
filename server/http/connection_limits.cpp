#include "server/http/connection_limits.h"

#include <algorithm>

namespace server {

ConnectionLimits::ConnectionLimits(std::size_t total, std::size_t perAddress,
                                   std::vector<std::string> exempt)
    : total_(total), perAddress_(perAddress), exempt_(std::move(exempt)) {}

bool ConnectionLimits::capped(const std::string& address) const {
  return perAddress_ > 0 && std::find(exempt_.begin(), exempt_.end(), address) == exempt_.end();
}

bool ConnectionLimits::admit(const std::string& address) {
  std::lock_guard lock(mutex_);
  if (open_ >= total_) return false;
  if (capped(address)) {
    auto& count = byAddress_[address];
    if (count >= perAddress_) return false;
    ++count;
  }
  ++open_;
  return true;
}

void ConnectionLimits::release(const std::string& address) {
  std::lock_guard lock(mutex_);
  --open_;
  if (!capped(address)) return;
  const auto found = byAddress_.find(address);
  if (--found->second == 0) byAddress_.erase(found);
}

}  // namespace server
