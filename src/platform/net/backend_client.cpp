// The backend calls: envelope unwrapping, error reports and the session ticket.
#include "platform/net/backend_client.h"

#include "platform/net/json_record.h"

namespace platform {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LeaderboardEntry, Position, DisplayName, StatValue)

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

constexpr std::chrono::milliseconds kCallTimeout{15000};

BackendError errorOf(const HttpResponse& response, const json& body) {
  BackendError error;
  error.httpStatus = response.status;
  if (!response.answered()) {
    error.error = "ConnectionError";
    error.errorMessage = response.error;
    return error;
  }
  if (body.is_object()) {
    error.error = body.value("error", "");
    error.errorCode = body.value("errorCode", 0);
    error.errorMessage = body.value("errorMessage", "");
  }
  if (error.error.empty()) error.error = "BadAnswer";
  if (error.errorMessage.empty()) error.errorMessage = "unexpected answer from the backend";
  return error;
}

std::vector<LeaderboardEntry> entriesOf(const json& data) {
  std::vector<LeaderboardEntry> entries;
  if (!data.contains("Leaderboard") || !data["Leaderboard"].is_array()) return entries;
  for (const auto& item : data["Leaderboard"]) {
    if (auto entry = recordFromJson<LeaderboardEntry>(item)) entries.push_back(*entry);
  }
  return entries;
}

}  // namespace

std::string BackendError::report() const {
  std::string line = error;
  if (errorCode != 0) line += " (" + std::to_string(errorCode) + ")";
  if (httpStatus != 0) line += " HTTP " + std::to_string(httpStatus);
  return line + ": " + errorMessage;
}

BackendClient::BackendClient(HttpClient& http, std::string baseUrl, std::string titleId)
    : http_(http), baseUrl_(std::move(baseUrl)), titleId_(std::move(titleId)) {
  if (!baseUrl_.empty() && baseUrl_.back() != '/') baseUrl_ += '/';
}

void BackendClient::authorize(HttpRequest& request) const {
  if (sessionTicket_.empty() || !request.url.starts_with(baseUrl_)) return;
  request.headers.emplace_back("X-Authorization", sessionTicket_);
}

void BackendClient::call(const std::string& method, const ordered_json& body,
                         BackendSuccess onSuccess, BackendFailure onFailure) {
  HttpRequest request;
  request.method = "POST";
  request.url = baseUrl_ + "Client/" + method;
  request.headers = {{"Content-Type", "application/json"}};
  authorize(request);
  request.body = body.dump();
  request.timeout = kCallTimeout;
  http_.send(std::move(request), [onSuccess = std::move(onSuccess),
                                  onFailure = std::move(onFailure)](const HttpResponse& response) {
    const json answer = json::parse(response.body, nullptr, false);
    const bool failed = !response.ok() || !answer.is_object() || answer.contains("error") ||
                        !answer.contains("data") || !answer["data"].is_object();
    if (failed) {
      if (onFailure) onFailure(errorOf(response, answer));
      return;
    }
    if (onSuccess) onSuccess(answer["data"]);
  });
}

void BackendClient::loginWithCustomId(const std::string& customId, const ordered_json& infoRequest,
                                      BackendSuccess onSuccess, BackendFailure onFailure) {
  ordered_json body = {{"TitleId", titleId_}, {"CustomId", customId}, {"CreateAccount", true}};
  if (!infoRequest.is_null()) body["InfoRequestParameters"] = infoRequest;
  call(
      "LoginWithCustomID", body,
      [this, onSuccess = std::move(onSuccess), onFailure](const json& data) {
        if (!data.contains("SessionTicket") || !data["SessionTicket"].is_string()) {
          if (onFailure) onFailure({200, "BadAnswer", 0, "the login answer has no session ticket"});
          return;
        }
        sessionTicket_ = data["SessionTicket"].get<std::string>();
        playFabId_ = data.value("PlayFabId", "");
        if (onSuccess) onSuccess(data);
      },
      onFailure);
}

void BackendClient::getAccountInfo(BackendSuccess onSuccess, BackendFailure onFailure) {
  call("GetAccountInfo", ordered_json::object(), std::move(onSuccess), std::move(onFailure));
}

void BackendClient::updateUserTitleDisplayName(const std::string& displayName,
                                               BackendSuccess onSuccess, BackendFailure onFailure) {
  call("UpdateUserTitleDisplayName", {{"DisplayName", displayName}}, std::move(onSuccess),
       std::move(onFailure));
}

void BackendClient::getLeaderboard(const std::string& statistic, int start, int maxResults,
                                   LeaderboardSuccess onSuccess, BackendFailure onFailure) {
  const ordered_json body = {{"StatisticName", statistic},
                             {"StartPosition", start},
                             {"MaxResultsCount", maxResults},
                             {"ProfileConstraints", {{"ShowDisplayName", true}}}};
  call(
      "GetLeaderboard", body,
      [onSuccess = std::move(onSuccess)](const json& data) {
        if (onSuccess) onSuccess(entriesOf(data));
      },
      std::move(onFailure));
}

void BackendClient::getLeaderboardAroundPlayer(const std::string& statistic, int maxResults,
                                               LeaderboardSuccess onSuccess,
                                               BackendFailure onFailure) {
  const ordered_json body = {{"StatisticName", statistic},
                             {"MaxResultsCount", maxResults},
                             {"ProfileConstraints", {{"ShowDisplayName", true}}}};
  call(
      "GetLeaderboardAroundPlayer", body,
      [onSuccess = std::move(onSuccess)](const json& data) {
        if (onSuccess) onSuccess(entriesOf(data));
      },
      std::move(onFailure));
}

void BackendClient::executeCloudScript(const std::string& functionName,
                                       const ordered_json& parameter, bool generatePlayStreamEvent,
                                       BackendSuccess onSuccess, BackendFailure onFailure) {
  const ordered_json body = {{"FunctionName", functionName},
                             {"FunctionParameter", parameter},
                             {"GeneratePlayStreamEvent", generatePlayStreamEvent}};
  call(
      "ExecuteCloudScript", body,
      [onSuccess = std::move(onSuccess), onFailure, functionName](const json& data) {
        if (data.contains("Error") && !data["Error"].is_null()) {
          const auto& error = data["Error"];
          if (onFailure) {
            onFailure(
                {200,
                 error.is_object() ? error.value("Error", "CloudScriptError") : "CloudScriptError",
                 0, error.is_object() ? error.value("Message", functionName) : functionName});
          }
          return;
        }
        if (onSuccess) onSuccess(data.contains("FunctionResult") ? data["FunctionResult"] : json());
      },
      onFailure);
}

}  // namespace platform
