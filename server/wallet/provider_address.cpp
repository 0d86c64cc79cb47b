// Base addresses parsed by Boost.URL.
#include "server/wallet/provider_address.h"

#include <boost/url/parse.hpp>
#include <stdexcept>

namespace server {

ProviderAddress parseProviderAddress(const std::string& baseUrl) {
  const auto parsed = boost::urls::parse_uri(baseUrl);
  if (!parsed || (parsed->scheme() != "http" && parsed->scheme() != "https") ||
      parsed->host_address().empty()) {
    throw std::invalid_argument("wallet base address needs http:// or https:// and a host");
  }
  ProviderAddress address;
  address.https = parsed->scheme() == "https";
  address.host = parsed->host_address();
  address.port = parsed->has_port() ? std::string{parsed->port()} : address.https ? "443" : "80";
  address.hostAndPort = parsed->encoded_host_and_port();
  address.origin = std::string{parsed->scheme()} + "://" + address.hostAndPort;
  address.pathPrefix = parsed->encoded_path().empty() ? "/" : std::string{parsed->encoded_path()};
  if (address.pathPrefix.back() != '/') address.pathPrefix += '/';
  return address;
}

}  // namespace server
