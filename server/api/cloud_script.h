// The cloud-script functions, each answering the record {type, success, data}.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "server/api/api_answer.h"
#include "server/api/services.h"

namespace server {

// The function's result; throws the CloudScriptNotFound error for an unknown name. A refused or
// malformed parameter answers success false with the reason in data and changes nothing.
ApiAnswer runCloudScript(Services& services, const std::string& playerId,
                         const std::string& functionName, const nlohmann::json& parameter);

}  // namespace server
