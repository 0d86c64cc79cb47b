// The wallet provider's base address taken apart.
#pragma once

#include <string>

namespace server {

struct ProviderAddress {
  bool https = false;
  std::string host;  // without brackets
  std::string port;
  std::string hostAndPort;  // as given, for the Host header
  std::string origin;       // scheme://hostAndPort
  std::string pathPrefix;   // the base address's path, ending with "/"
};

// Throws std::invalid_argument unless `baseUrl` is an http:// or https:// address with a host.
ProviderAddress parseProviderAddress(const std::string& baseUrl);

}  // namespace server
