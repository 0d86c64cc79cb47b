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

// The same text as dumping {"code", "data", "status"}, without copying `data` into it first.
std::string okEnvelope(const nlohmann::json& data) {
  return R"({"code":200,"data":)" + data.dump() + R"(,"status":"OK"})";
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
