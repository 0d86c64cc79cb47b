// Typed reads of a JSON request object; a missing or mistyped field is an InvalidParams error.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// Parses a request body into a JSON object; empty means {}.
nlohmann::json parseRequestObject(std::string_view body);

class RequestFields {
 public:
  // `where` names the object in error texts ("request", "FunctionParameter").
  RequestFields(const nlohmann::json& object, std::string where);

  std::string requiredString(const char* key, std::size_t maxLength = 512) const;
  std::optional<std::string> optionalString(const char* key, std::size_t maxLength = 512) const;
  bool optionalBool(const char* key, bool fallback) const;
  // A whole number (2 and 2.0 alike) in [min, max].
  std::int64_t requiredInteger(const char* key, std::int64_t min, std::int64_t max) const;
  std::optional<std::int64_t> optionalInteger(const char* key, std::int64_t min,
                                              std::int64_t max) const;
  const nlohmann::json* optionalObject(const char* key) const;
  const nlohmann::json* optionalArray(const char* key) const;

 private:
  const nlohmann::json* find(const char* key) const;
  const nlohmann::json& object_;
  std::string where_;
};

}  // namespace server
