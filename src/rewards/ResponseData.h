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

// "getPlayerState": the state's name in `data` ("normal", "limited", "withdraw-lock"), the
// player's daily withdrawal cap, and what the server's day has withdrawn with the seconds left
// of that day. A member the server does not send reads as -1 (the cap as 0).
struct PlayerStateAnswer : ResponseData {
  std::int32_t dailyCap = 0;
  std::int32_t redeemedToday = -1;
  std::int32_t nextDayInSeconds = -1;
};

// A whole number from `least` up that fits 32 bits, or `absent`.
inline std::int32_t boundedMember(const nlohmann::json& j, const char* key, std::int64_t least,
                                  std::int32_t absent) {
  if (!j.contains(key) || !j[key].is_number_integer()) return absent;
  const auto value = j[key].get<std::int64_t>();
  return value >= least && value <= std::numeric_limits<std::int32_t>::max()
             ? static_cast<std::int32_t>(value)
             : absent;
}

inline void from_json(const nlohmann::json& j, PlayerStateAnswer& r) {
  from_json(j, static_cast<ResponseData&>(r));
  r.dailyCap = boundedMember(j, "dailyCap", 1, 0);
  r.redeemedToday = boundedMember(j, "redeemedToday", 0, -1);
  r.nextDayInSeconds = boundedMember(j, "nextDayInSeconds", 0, -1);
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
