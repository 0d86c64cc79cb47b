// Trusted time, the realtime-database style user records and the health check.
#include "server/api/service_endpoints.h"

#include <nlohmann/json.hpp>

#include "platform/core/iso8601.h"
#include "platform/core/log.h"
#include "server/http/api_error.h"

namespace server {

namespace {

using nlohmann::json;

HttpResponse jsonError(int status, const std::string& message) {
  return {status, json{{"error", message}}.dump()};
}

}  // namespace

HttpResponse worldTime(const Services& services) {
  const auto now = services.clock.now();
  const auto offset = services.clock.utcOffset();
  const auto unixSeconds =
      std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  const json body = {{"datetime", platform::formatIso8601(now, offset)},
                     {"utc_datetime", platform::formatIso8601(now, std::chrono::minutes{0})},
                     {"utc_offset", platform::formatUtcOffset(offset)},
                     {"unixtime", unixSeconds},
                     {"timezone", offset.count() == 0 ? "Etc/UTC" : "server"}};
  return {200, body.dump()};
}

HttpResponse putUserRecord(Services& services, const std::string& playerId, const std::string& path,
                           const std::string& body) {
  auto root = services.config.userRecordRoot;
  if (!root.empty() && root.back() == '/') root.pop_back();
  const std::string suffix = ".json";
  if (!path.starts_with(root + "/") || !path.ends_with(suffix) ||
      path.size() <= root.size() + 1 + suffix.size()) {
    return jsonError(404, "No such record path");
  }
  const auto gamertag = path.substr(root.size() + 1, path.size() - root.size() - 1 - suffix.size());
  if (gamertag.find('/') != std::string::npos || gamertag.size() > 100) {
    return jsonError(400, "The gamertag must be one path segment of at most 100 bytes");
  }
  const auto record = json::parse(body, nullptr, false);
  if (record.is_discarded() || !record.is_object() || !record.contains("GamerTag") ||
      !record["GamerTag"].is_string() || !record.contains("Email") ||
      !record["Email"].is_string()) {
    return jsonError(400, "The body must be a JSON object with text GamerTag and Email");
  }
  if (record["GamerTag"].get<std::string>() != gamertag) {
    return jsonError(400, "GamerTag does not match the path");
  }
  if (record["Email"].get_ref<const std::string&>().size() > 254) {
    return jsonError(400, "Email is too long");
  }
  const json stored = {{"GamerTag", gamertag}, {"Email", record["Email"]}};
  if (!services.wallets.storeUserRecord(playerId, gamertag, stored.dump())) {
    throw api_errors::notAuthorized(
        "Permission denied: the gamertag is not linked to this account");
  }
  return {200, stored.dump()};
}

HttpResponse health(Services& services) {
  try {
    services.database.transact([](SqlSession& sql) { sql.query("SELECT 1"); });
  } catch (const std::exception& error) {
    Log::warning("health check: database unavailable: {}", error.what());
    return {503, json{{"status", "unavailable"}}.dump()};
  }
  return {200, json{{"status", "ok"}, {"database", services.database.kind()}}.dump()};
}

HttpResponse pageSettings(const Services& services) {
  const auto& wallet = services.config.wallet;
  HttpResponse response{
      200, json{{"wallet", {{"base_url", wallet.baseUrl}, {"client_id", wallet.clientId}}}}.dump()};
  response.headers.emplace_back("Cache-Control", "no-cache");
  return response;
}

}  // namespace server
