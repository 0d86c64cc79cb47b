// Errors answered in PlayFab's error envelope, with PlayFab's names and codes.
#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace server {

class ApiError : public std::runtime_error {
 public:
  ApiError(int httpStatus, std::string error, int errorCode, const std::string& message,
           nlohmann::json details = nullptr)
      : std::runtime_error(message),
        httpStatus(httpStatus),
        error(std::move(error)),
        errorCode(errorCode),
        details(std::move(details)) {}

  int httpStatus;
  std::string error;
  int errorCode;
  nlohmann::json details;
  int retryAfterSeconds = 0;
};

namespace api_errors {

ApiError invalidParams(const std::string& message, nlohmann::json details = nullptr);
ApiError accountNotFound();
ApiError accountBanned();
ApiError nameNotAvailable();
ApiError notAuthenticated();
ApiError invalidSessionTicket();
ApiError notAuthorized(const std::string& message);
ApiError clientStatisticsNotAllowed();
ApiError cloudScriptNotFound(const std::string& functionName);
ApiError serviceUnavailable();
ApiError rateLimited(int retryAfterSeconds);
ApiError bodyTooLarge(std::size_t limit);
ApiError notFound();

}  // namespace api_errors

}  // namespace server
