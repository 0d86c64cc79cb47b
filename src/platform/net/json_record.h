// Plain records to and from JSON text, for records that declare their members with nlohmann's
// NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The record in `value` (or JSON `text`), members missing from it keeping their defaults; nullopt
// when the text is not a JSON object or a member has the wrong type.
template <class Record>
std::optional<Record> recordFromJson(const nlohmann::json& value) {
  if (!value.is_object()) return std::nullopt;
  try {
    return value.get<Record>();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

template <class Record>
std::optional<Record> recordFromJson(std::string_view text) {
  return recordFromJson<Record>(nlohmann::json::parse(text, nullptr, false));
}

template <class Record>
std::string recordToJson(const Record& record) {
  return nlohmann::json(record).dump();
}

}  // namespace platform
