// Tickets read "<player id>.<expiry, unix seconds>.<base64url HMAC-SHA-256 of the two>"; the
// dots cannot occur in any of the three parts.
#include "server/auth/session_tickets.h"

#include <charconv>

#include "platform/core/crypto.h"

namespace server {

std::string SessionTickets::sign(std::string_view payload) const {
  return platform::base64UrlEncode(key_.sign(payload));
}

std::chrono::system_clock::time_point SessionTickets::expiryOfNewTicket() const {
  return std::chrono::floor<std::chrono::seconds>(clock_.now()) + lifetime_;
}

std::string SessionTickets::issue(const std::string& playerId) const {
  const auto expiry =
      std::chrono::duration_cast<std::chrono::seconds>(expiryOfNewTicket().time_since_epoch())
          .count();
  const std::string payload = playerId + "." + std::to_string(expiry);
  return payload + "." + sign(payload);
}

std::optional<std::string> SessionTickets::verify(std::string_view ticket) const {
  const auto signatureAt = ticket.rfind('.');
  if (signatureAt == std::string_view::npos || signatureAt == 0) return std::nullopt;
  const auto payload = ticket.substr(0, signatureAt);
  if (!platform::constantTimeEquals(sign(payload), ticket.substr(signatureAt + 1))) {
    return std::nullopt;
  }
  const auto expiryAt = payload.rfind('.');
  if (expiryAt == std::string_view::npos || expiryAt == 0) return std::nullopt;
  std::int64_t expiry = 0;
  const auto digits = payload.substr(expiryAt + 1);
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), expiry);
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  const auto now =
      std::chrono::duration_cast<std::chrono::seconds>(clock_.now().time_since_epoch()).count();
  if (now >= expiry) return std::nullopt;
  return std::string{payload.substr(0, expiryAt)};
}

}  // namespace server
