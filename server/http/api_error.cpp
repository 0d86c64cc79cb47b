// The PlayFab errors this server answers.
#include "server/http/api_error.h"

namespace server::api_errors {

ApiError invalidParams(const std::string& message, nlohmann::json details) {
  return ApiError(400, "InvalidParams", 1000, message, std::move(details));
}

ApiError accountNotFound() {
  return ApiError(400, "AccountNotFound", 1001, "User not found");
}

ApiError accountBanned() {
  return ApiError(400, "AccountBanned", 1002,
                  "The account making this request is currently banned");
}

ApiError nameNotAvailable() {
  return ApiError(400, "NameNotAvailable", 1058, "Name not available",
                  {{"DisplayName", {"Name not available"}}});
}

ApiError notAuthenticated() {
  return ApiError(401, "NotAuthenticated", 1074, "This API method requires a session ticket");
}

ApiError invalidSessionTicket() {
  return ApiError(401, "InvalidSessionTicket", 1100, "The session ticket is invalid or expired");
}

ApiError notAuthorized(const std::string& message) {
  return ApiError(403, "NotAuthorized", 1089, message);
}

ApiError clientStatisticsNotAllowed() {
  return ApiError(400, "APINotEnabledForGameClientAccess", 1082,
                  "Statistics are kept by the server; clients may not update them");
}

ApiError cloudScriptNotFound(const std::string& functionName) {
  return ApiError(400, "CloudScriptNotFound", 1136,
                  "No cloud script function named \"" + functionName + "\"");
}

ApiError serviceUnavailable() {
  return ApiError(503, "ServiceUnavailable", 1123, "The service is unavailable; try again later");
}

ApiError rateLimited(int retryAfterSeconds) {
  ApiError error(429, "APIClientRequestRateLimitExceeded", 1199,
                 "The client has exceeded the maximum API request rate");
  error.retryAfterSeconds = retryAfterSeconds;
  return error;
}

ApiError bodyTooLarge(std::size_t limit) {
  return ApiError(413, "InvalidParams", 1000,
                  "The request body is larger than " + std::to_string(limit) + " bytes");
}

ApiError notFound() {
  return ApiError(404, "NotFound", 1000, "No such API method");
}

}  // namespace server::api_errors
