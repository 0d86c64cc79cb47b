// The address a request came from: the TCP peer, or behind a trusted proxy the client that proxy
// names in X-Forwarded-For.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// The address in one text form (IPv4-mapped IPv6 as IPv4); nothing when it is no IP address.
std::optional<std::string> canonicalAddress(std::string_view text);

// `trustedProxies` in canonical form. From a trusted peer, the right-most X-Forwarded-For entry
// that is not itself a trusted proxy; from any other peer, or without such an entry, the peer.
std::string clientAddress(const std::string& peer, std::string_view forwardedFor,
                          const std::vector<std::string>& trustedProxies);

}  // namespace server
