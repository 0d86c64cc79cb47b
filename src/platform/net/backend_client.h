// Client of the rewards backend's PlayFab-style API: POST {base}/Client/{Method} with JSON
// bodies, answers in the {"code","status","data"} envelope, the session ticket of the login in
// X-Authorization on every later call.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include "platform/net/http_client.h"

namespace platform {

struct BackendError {
  int httpStatus = 0;  // 0: no answer
  std::string error;   // "NameNotAvailable", "ServiceUnavailable", ...
  int errorCode = 0;
  std::string errorMessage;

  // One line for the log: what failed and why.
  std::string report() const;
};

struct LeaderboardEntry {
  int Position = 0;
  std::string DisplayName;
  int StatValue = 0;
};

using BackendSuccess = std::function<void(const nlohmann::json& data)>;
using BackendFailure = std::function<void(const BackendError&)>;
using LeaderboardSuccess = std::function<void(const std::vector<LeaderboardEntry>&)>;

class BackendClient {
 public:
  // `baseUrl` ends with "/".
  BackendClient(HttpClient& http, std::string baseUrl, std::string titleId);

  const std::string& titleId() const { return titleId_; }
  void setTitleId(std::string titleId) { titleId_ = std::move(titleId); }
  bool signedIn() const { return !sessionTicket_.empty(); }
  const std::string& playFabId() const { return playFabId_; }

  // Signs in (creating the account when there is none) and keeps the session ticket;
  // `infoRequest` is the InfoRequestParameters object, or null for none.
  void loginWithCustomId(const std::string& customId, const nlohmann::ordered_json& infoRequest,
                         BackendSuccess onSuccess, BackendFailure onFailure);
  void getAccountInfo(BackendSuccess onSuccess, BackendFailure onFailure);
  void updateUserTitleDisplayName(const std::string& displayName, BackendSuccess onSuccess,
                                  BackendFailure onFailure);
  void getLeaderboard(const std::string& statistic, int start, int maxResults,
                      LeaderboardSuccess onSuccess, BackendFailure onFailure);
  void getLeaderboardAroundPlayer(const std::string& statistic, int maxResults,
                                  LeaderboardSuccess onSuccess, BackendFailure onFailure);
  // Runs a cloud-script function; success gets its FunctionResult. A function that failed in
  // the backend (data.Error) is a failure.
  void executeCloudScript(const std::string& functionName, const nlohmann::ordered_json& parameter,
                          bool generatePlayStreamEvent, BackendSuccess onSuccess,
                          BackendFailure onFailure);

  // Adds the session ticket's X-Authorization header, once signed in, to a request for an
  // address under the base address; the ticket goes to no other host.
  void authorize(HttpRequest& request) const;

  // Any call by name, with the envelope and ticket handled; members are sent in their order.
  void call(const std::string& method, const nlohmann::ordered_json& body, BackendSuccess onSuccess,
            BackendFailure onFailure);

 private:
  HttpClient& http_;
  std::string baseUrl_;
  std::string titleId_;
  std::string sessionTicket_;
  std::string playFabId_;
};

}  // namespace platform
