// The other endpoints: trusted time, wallet-user records, health.
#pragma once

#include <string>

#include "server/api/services.h"

namespace server {

struct PlainAnswer {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
};

// The world-time answer: "datetime" in ISO 8601 with the server day's UTC offset.
PlainAnswer worldTime(const Services& services);
// PUT of a {"GamerTag","Email"} record at <root>/<gamertag>.json; `path` is percent-decoded.
PlainAnswer putUserRecord(Services& services, const std::string& path, const std::string& body);
PlainAnswer health(Services& services);

}  // namespace server
