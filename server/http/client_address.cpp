// X-Forwarded-For is a comma-separated list, each proxy appending the peer it saw: only the
// entries that trusted proxies appended can be believed, read from the right.
#include "server/http/client_address.h"

#include <algorithm>
#include <boost/asio/ip/address.hpp>

namespace server {

namespace {

bool isTrusted(const std::string& address, const std::vector<std::string>& trustedProxies) {
  return std::find(trustedProxies.begin(), trustedProxies.end(), address) != trustedProxies.end();
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::optional<std::string> canonicalAddress(std::string_view text) {
  boost::system::error_code error;
  auto address = boost::asio::ip::make_address(std::string{text}, error);
  if (error) return std::nullopt;
  if (address.is_v6() && address.to_v6().is_v4_mapped()) {
    address = boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, address.to_v6());
  }
  return address.to_string();
}

std::string clientAddress(const std::string& peer, std::string_view forwardedFor,
                          const std::vector<std::string>& trustedProxies) {
  auto current = canonicalAddress(peer).value_or(peer);
  if (!isTrusted(current, trustedProxies)) return peer;
  while (!forwardedFor.empty()) {
    const auto comma = forwardedFor.rfind(',');
    const auto entry =
        trimmed(comma == std::string_view::npos ? forwardedFor : forwardedFor.substr(comma + 1));
    forwardedFor =
        comma == std::string_view::npos ? std::string_view{} : forwardedFor.substr(0, comma);
    // A proxy's entry that is no address ends what can be believed.
    const auto address = canonicalAddress(entry);
    if (!address) return current;
    current = *address;
    if (!isTrusted(current, trustedProxies)) return current;
  }
  return current;
}

}  // namespace server
