// The caps on open connections: in all, and from one client address unless that address is
// exempt (a load balancer carries many players).
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace server {

class ConnectionLimits {
 public:
  // `perAddress` 0: no cap per address. Addresses in canonical form (client_address.h).
  ConnectionLimits(std::size_t total, std::size_t perAddress, std::vector<std::string> exempt);

  // Counts a new connection from `address` when both caps leave room for it; false otherwise.
  bool admit(const std::string& address);
  // Ends what admit() counted.
  void release(const std::string& address);

 private:
  bool capped(const std::string& address) const;

  const std::size_t total_;
  const std::size_t perAddress_;
  const std::vector<std::string> exempt_;
  std::mutex mutex_;
  std::size_t open_ = 0;
  std::unordered_map<std::string, std::size_t> byAddress_;
};

}  // namespace server
