// PlayFab's answer envelopes: {"code","status","data"} and the error form.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "server/http/api_error.h"

namespace server {

std::string okEnvelope(const nlohmann::json& data);
nlohmann::json errorEnvelope(const ApiError& error);
// "OK", "BadRequest", "Unauthorized"...
std::string statusText(int httpStatus);

}  // namespace server
