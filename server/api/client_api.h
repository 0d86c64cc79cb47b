// The PlayFab Client API calls this server answers, by method name.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "server/api/api_answer.h"
#include "server/api/services.h"

namespace server {

struct ClientMethod {
  bool needsSession;
  // The answer's "data" for the caller (empty for the sign-in) and the parsed request.
  ApiAnswer (*handle)(Services& services, const std::string& playerId,
                      const nlohmann::json& request);
};

// nullptr for a method this server does not serve.
const ClientMethod* findClientMethod(std::string_view name);

}  // namespace server
