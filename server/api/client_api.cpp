// Sign-in, account, display name, statistics, leaderboards and cloud script, with PlayFab's
// request and answer fields.
#include "server/api/client_api.h"

#include <map>

#include "platform/core/iso8601.h"
#include "server/api/cloud_script.h"
#include "server/api/display_names.h"
#include "server/http/api_error.h"
#include "server/http/request_fields.h"

namespace server {

namespace {

using nlohmann::json;

constexpr std::size_t kMaxDisplayName = 25;  // characters, each at most 4 bytes
constexpr std::int64_t kMaxLeaderboardResults = 100;

std::string isoTime(const ServerClock& clock, std::int64_t unixMs) {
  return platform::formatIso8601(
      std::chrono::system_clock::time_point{std::chrono::milliseconds{unixMs}}, clock.utcOffset());
}

json accountInfo(const Services& services, const PlayerAccount& account, bool withPrivate) {
  json titleInfo = {
      {"Origination", "CustomId"},
      {"Created", isoTime(services.clock, account.createdMs)},
      {"FirstLogin", isoTime(services.clock, account.createdMs)},
      {"LastLogin", isoTime(services.clock, account.lastLoginMs)},
      {"isBanned", account.state == PlayerState::Disabled},
      {"TitlePlayerAccount", {{"Id", account.playerId}, {"Type", "title_player_account"}}}};
  if (account.displayName) titleInfo["DisplayName"] = *account.displayName;
  json info = {{"PlayFabId", account.playerId},
               {"Created", isoTime(services.clock, account.createdMs)},
               {"TitleInfo", titleInfo},
               {"PrivateInfo", json::object()}};
  if (withPrivate) info["CustomIdInfo"] = {{"CustomId", account.customId}};
  return info;
}

json profile(const std::string& playerId, const std::optional<std::string>& displayName) {
  json result = {{"PlayerId", playerId}};
  if (displayName) result["DisplayName"] = *displayName;
  return result;
}

ApiAnswer signIn(Services& services, const std::string&, const json& request) {
  const RequestFields fields{request, "request"};
  fields.optionalString("TitleId", 64);
  const auto customId = fields.requiredString("CustomId", 100);
  if (customId.empty()) {
    throw api_errors::invalidParams("CustomId must not be empty", {{"CustomId", {"is empty"}}});
  }
  const bool create = fields.optionalBool("CreateAccount", false);
  json infoObject = json::object();
  if (const json* infoRequest = fields.optionalObject("InfoRequestParameters")) {
    infoObject = *infoRequest;
  }
  const RequestFields info{infoObject, "InfoRequestParameters"};
  const bool wantCurrency = info.optionalBool("GetUserVirtualCurrency", false);
  const bool wantAccount = info.optionalBool("GetUserAccountInfo", false);
  const bool wantProfile = info.optionalBool("GetPlayerProfile", false);

  const auto signedIn = services.accounts.signIn(customId, create);
  if (!signedIn) throw api_errors::accountNotFound();
  const auto& account = signedIn->account;
  const bool disabled = account.state == PlayerState::Disabled;
  services.disabled.note(account.playerId, disabled);
  if (disabled) throw api_errors::accountBanned();
  const auto ticket = services.tickets.issue(account.playerId);
  const auto expiry =
      platform::formatIso8601(services.tickets.expiryOfNewTicket(), std::chrono::minutes{0});

  json payload = json::object();
  if (wantCurrency) {
    payload["UserVirtualCurrency"] = {{"PT", signedIn->balance}, {"SR", signedIn->redeemedToday}};
    payload["UserVirtualCurrencyRechargeTimes"] = json::object();
  }
  if (wantAccount) payload["AccountInfo"] = accountInfo(services, account, true);
  if (wantProfile) payload["PlayerProfile"] = profile(account.playerId, account.displayName);

  json data = {
      {"SessionTicket", ticket},
      {"PlayFabId", account.playerId},
      {"NewlyCreated", signedIn->newlyCreated},
      {"SettingsForUser",
       {{"NeedsAttribution", false}, {"GatherDeviceInfo", false}, {"GatherFocusInfo", false}}},
      {"EntityToken",
       {{"EntityToken", ticket},
        {"TokenExpiration", expiry},
        {"Entity",
         {{"Id", account.playerId},
          {"Type", "title_player_account"},
          {"TypeString", "title_player_account"}}}}},
      {"InfoResultPayload", payload}};
  if (!signedIn->newlyCreated) data["LastLoginTime"] = isoTime(services.clock, account.lastLoginMs);
  return data;
}

ApiAnswer getAccountInfo(Services& services, const std::string& playerId, const json& request) {
  const RequestFields fields{request, "request"};
  const auto asked = fields.optionalString("PlayFabId", 64).value_or(playerId);
  const auto account = services.accounts.find(asked);
  if (!account) throw api_errors::accountNotFound();
  return json{{"AccountInfo", accountInfo(services, *account, asked == playerId)}};
}

ApiAnswer updateDisplayName(Services& services, const std::string& playerId, const json& request) {
  const RequestFields fields{request, "request"};
  const auto read = readDisplayName(fields.requiredString("DisplayName", 4 * kMaxDisplayName));
  if (const auto* problem = std::get_if<std::string>(&read)) {
    throw api_errors::invalidParams("Invalid display name: " + *problem,
                                    {{"DisplayName", {"Display name " + *problem}}});
  }
  const auto& name = std::get<DisplayName>(read);
  switch (services.accounts.setDisplayName(playerId, name.name, name.key)) {
    case DisplayNameOutcome::Taken:
      throw api_errors::nameNotAvailable();
    case DisplayNameOutcome::NoAccount:
      throw api_errors::accountNotFound();
    case DisplayNameOutcome::Set:
      break;
  }
  return json{{"DisplayName", name.name}};
}

// Statistics come from what the server books; "PlayerScore" from credited level wins.
ApiAnswer updateStatistics(Services&, const std::string&, const json&) {
  throw api_errors::clientStatisticsNotAllowed();
}

json leaderboardAnswer(const std::vector<LeaderboardEntry>& entries) {
  json rows = json::array();
  for (const auto& entry : entries) {
    json row = {{"PlayFabId", entry.playerId},
                {"StatValue", entry.value},
                {"Position", entry.position},
                {"Profile", profile(entry.playerId, entry.displayName)}};
    if (entry.displayName) row["DisplayName"] = *entry.displayName;
    rows.push_back(std::move(row));
  }
  return {{"Leaderboard", rows}, {"Version", 0}};
}

ApiAnswer getLeaderboard(Services& services, const std::string&, const json& request) {
  const RequestFields fields{request, "request"};
  const auto statistic = fields.requiredString("StatisticName", 50);
  const auto start = fields.optionalInteger("StartPosition", 0, 1000000).value_or(0);
  const auto count =
      fields.optionalInteger("MaxResultsCount", 1, kMaxLeaderboardResults).value_or(10);
  fields.optionalObject("ProfileConstraints");
  return leaderboardAnswer(services.leaderboards.top(statistic, start, count));
}

ApiAnswer getLeaderboardAroundPlayer(Services& services, const std::string& playerId,
                                     const json& request) {
  const RequestFields fields{request, "request"};
  const auto statistic = fields.requiredString("StatisticName", 50);
  const auto around = fields.optionalString("PlayFabId", 64).value_or(playerId);
  const auto count =
      fields.optionalInteger("MaxResultsCount", 1, kMaxLeaderboardResults).value_or(10);
  fields.optionalObject("ProfileConstraints");
  return leaderboardAnswer(services.leaderboards.around(around, statistic, count));
}

ApiAnswer executeCloudScript(Services& services, const std::string& playerId, const json& request) {
  const RequestFields fields{request, "request"};
  const auto name = fields.requiredString("FunctionName", 100);
  fields.optionalBool("GeneratePlayStreamEvent", false);
  fields.optionalString("RevisionSelection", 20);
  const auto started = std::chrono::steady_clock::now();
  const auto found = request.find("FunctionParameter");
  json parameter = json::object();
  if (found != request.end() && !found->is_null()) parameter = *found;
  return runCloudScript(services, playerId, name, parameter).then([name, started](json result) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return json{{"FunctionName", name},
                {"Revision", 1},
                {"FunctionResult", std::move(result)},
                {"Logs", json::array()},
                {"ExecutionTimeSeconds", seconds},
                {"ProcessorTimeSeconds", seconds},
                {"MemoryConsumedBytes", 0},
                {"APIRequestsIssued", 0},
                {"HttpRequestsIssued", 0}};
  });
}

const std::map<std::string, ClientMethod, std::less<>> kMethods = {
    {"LoginWithCustomID", {false, signIn}},
    {"GetAccountInfo", {true, getAccountInfo}},
    {"UpdateUserTitleDisplayName", {true, updateDisplayName}},
    {"UpdatePlayerStatistics", {true, updateStatistics}},
    {"GetLeaderboard", {true, getLeaderboard}},
    {"GetLeaderboardAroundPlayer", {true, getLeaderboardAroundPlayer}},
    {"ExecuteCloudScript", {true, executeCloudScript}},
};

}  // namespace

const ClientMethod* findClientMethod(std::string_view name) {
  const auto found = kMethods.find(name);
  return found == kMethods.end() ? nullptr : &found->second;
}

}  // namespace server
