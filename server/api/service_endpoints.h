// The other endpoints: trusted time, wallet-user records, health.
#pragma once

#include <string>

#include "server/api/services.h"
#include "server/http/http_listener.h"

namespace server {

// The world-time answer: "datetime" in ISO 8601 with the server day's UTC offset.
HttpResponse worldTime(const Services& services);
// PUT of a {"GamerTag","Email"} record at <root>/<gamertag>.json by the signed-in player the
// gamertag is linked to; `path` is percent-decoded. Throws ApiError when it is another's.
HttpResponse putUserRecord(Services& services, const std::string& playerId, const std::string& path,
                           const std::string& body);
HttpResponse health(Services& services);

}  // namespace server
