// Envelope bodies as PlayFab writes them.
#include "server/http/envelope.h"

namespace server {

std::string statusText(int httpStatus) {
  switch (httpStatus) {
    case 200:
      return "OK";
    case 400:
      return "BadRequest";
    case 401:
      return "Unauthorized";
    case 404:
      return "NotFound";
    case 405:
      return "MethodNotAllowed";
    case 413:
      return "PayloadTooLarge";
    case 429:
      return "TooManyRequests";
    case 503:
      return "ServiceUnavailable";
    default:
      return httpStatus >= 500 ? "InternalServerError" : "BadRequest";
  }
}

std::string okEnvelope(const nlohmann::json& data) {
  return nlohmann::json{{"code", 200}, {"status", "OK"}, {"data", data}}.dump();
}

nlohmann::json errorEnvelope(const ApiError& error) {
  nlohmann::json body = {{"code", error.httpStatus},
                         {"status", statusText(error.httpStatus)},
                         {"error", error.error},
                         {"errorCode", error.errorCode},
                         {"errorMessage", error.what()}};
  if (!error.details.is_null()) body["errorDetails"] = error.details;
  if (error.retryAfterSeconds > 0) body["retryAfterSeconds"] = error.retryAfterSeconds;
  return body;
}

}  // namespace server
