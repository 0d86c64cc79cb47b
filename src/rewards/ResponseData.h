// The records of cloud-script answers: {type, success, data} with data as text, the player
// state's answer with the day's cap beside it, and the wallet login's answer whose data is the
// wallet user.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <string>

namespace rewards {

struct ResponseData {
  std::string type;
  bool success = false;
  std::string data;
};

// A credit's answer: the record above with how the server took the run, and for a refusal, why
// in one word ("replayed": the run was credited before).
struct CreditReply {
  ResponseData answer;
  std::string status;  // credited, queued, busy or refused; empty from a server that says none
  std::string reason;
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

// "getPlayerState": the state's name in `data` ("normal", "limited", "withdraw-lock") and the
// player's daily withdrawal cap.
struct PlayerStateAnswer : ResponseData {
  std::int32_t dailyCap = 0;
};

inline void from_json(const nlohmann::json& j, PlayerStateAnswer& r) {
  from_json(j, static_cast<ResponseData&>(r));
  const bool given = j.contains("dailyCap") && j["dailyCap"].is_number_integer() &&
                     j["dailyCap"].get<std::int64_t>() > 0 &&
                     j["dailyCap"].get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
  r.dailyCap = given ? j["dailyCap"].get<std::int32_t>() : 0;
}

inline void from_json(const nlohmann::json& j, CreditReply& r) {
  from_json(j, r.answer);
  auto text = [&j](const char* key) {
    return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string{};
  };
  r.status = text("status");
  r.reason = text("reason");
}

}  // namespace rewards
