// Session tickets: the player id and an expiry, signed with the server's secret, so every server
// process that shares the secret accepts them and none needs to store them.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/crypto.h"
#include "server/ledger/server_clock.h"

namespace server {

class SessionTickets {
 public:
  SessionTickets(std::string_view secret, std::chrono::seconds lifetime, const ServerClock& clock)
      : key_(secret), lifetime_(lifetime), clock_(clock) {}

  std::string issue(const std::string& playerId) const;
  std::chrono::system_clock::time_point expiryOfNewTicket() const;
  // The player id of a well-signed ticket that has not expired.
  std::optional<std::string> verify(std::string_view ticket) const;

 private:
  std::string sign(std::string_view payload) const;
  platform::HmacSha256Key key_;
  std::chrono::seconds lifetime_;
  const ServerClock& clock_;
};

}  // namespace server
