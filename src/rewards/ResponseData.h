// The records of cloud-script answers: {type, success, data} with data as text, and the
// wallet login's answer whose data is the wallet user.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace rewards {

struct ResponseData {
  std::string type;
  bool success = false;
  std::string data;
};

struct Data {
  std::string email;
  std::string gamertag;
};

struct RootObject {
  std::string type;
  bool success = false;
  Data data;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Data, email, gamertag)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RootObject, type, success, data)

// `data` may come as text or as any other JSON value; other values are kept as their JSON text.
inline void from_json(const nlohmann::json& j, ResponseData& r) {
  r.type = j.contains("type") && j["type"].is_string() ? j["type"].get<std::string>() : "";
  r.success = j.contains("success") && j["success"].is_boolean() && j["success"].get<bool>();
  if (!j.contains("data") || j["data"].is_null()) {
    r.data.clear();
  } else {
    r.data = j["data"].is_string() ? j["data"].get<std::string>() : j["data"].dump();
  }
}

}  // namespace rewards
