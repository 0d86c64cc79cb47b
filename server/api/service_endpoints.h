// The other endpoints: trusted time, wallet-user records, health, the page's settings.
#pragma once

#include <string>
#include <string_view>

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
// What the served page needs to know beside its own origin: the wallet provider's address and the
// game's client id there, the ones this server exchanges the page's login codes with.
HttpResponse pageSettings(const Services& services);
inline constexpr std::string_view kPageSettingsPath = "/page-settings.json";

}  // namespace server
