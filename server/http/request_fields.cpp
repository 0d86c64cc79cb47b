// Request validation: the one place where outside JSON becomes typed values.
#include "server/http/request_fields.h"

#include <cmath>

#include "server/http/api_error.h"

namespace server {

// Turns a request body into a JSON object and reads its fields as typed values, refusing bad input
// with an invalidParams error. The readers in RequestFields all go through find, so an absent
// field and a null one look the same to them. The optional readers check type and range; the
// required ones call them and add only the refusal of an absence. RequestFields keeps a reference
// to the object and the object and array readers return pointers into it, so that object must
// outlive both.
nlohmann::json parseRequestObject(std::string_view body) {
  // These four characters are JSON's own whitespace, so a body of blanks alone also counts as {},
  // where the parser would report an error.
  if (body.find_first_not_of(" \t\r\n") == std::string_view::npos) return nlohmann::json::object();
  // The parser refuses bytes that are not UTF-8, so every text past this point is valid UTF-8.
  auto parsed = nlohmann::json::parse(body, nullptr, false);
  // The false passed to parse turns exceptions off, so a syntax error arrives as a discarded
  // value. It is tested before the type, or it would be reported as "not an object".
  if (parsed.is_discarded()) {
    throw api_errors::invalidParams("The request body is not valid JSON text in UTF-8");
  }
  if (!parsed.is_object())
    throw api_errors::invalidParams("The request body must be a JSON object");
  return parsed;
}

RequestFields::RequestFields(const nlohmann::json& object, std::string where)
    : object_(object), where_(std::move(where)) {
  // The text uses where_, not the parameter, which has been moved from by now.
  if (!object_.is_object()) throw api_errors::invalidParams(where_ + " must be a JSON object");
}

const nlohmann::json* RequestFields::find(const char* key) const {
  const auto found = object_.find(key);
  if (found == object_.end() || found->is_null()) return nullptr;
  return &*found;
}

std::optional<std::string> RequestFields::optionalString(const char* key,
                                                         std::size_t maxLength) const {
  const auto* value = find(key);
  if (value == nullptr) return std::nullopt;
  if (!value->is_string()) {
    throw api_errors::invalidParams(where_ + "." + key + " must be text",
                                    {{key, {"must be text"}}});
  }
  const auto& text = value->get_ref<const std::string&>();
  // The limit counts UTF-8 bytes, not characters: "é" takes two.
  if (text.size() > maxLength) {
    throw api_errors::invalidParams(where_ + "." + key + " is too long",
                                    {{key, {"at most " + std::to_string(maxLength) + " bytes"}}});
  }
  return text;
}

std::string RequestFields::requiredString(const char* key, std::size_t maxLength) const {
  auto text = optionalString(key, maxLength);
  if (!text) {
    throw api_errors::invalidParams(where_ + "." + key + " is missing", {{key, {"is required"}}});
  }
  return *text;
}

bool RequestFields::optionalBool(const char* key, bool fallback) const {
  const auto* value = find(key);
  if (value == nullptr) return fallback;
  // Nothing is converted: 1 and "true" are refused.
  if (!value->is_boolean()) {
    throw api_errors::invalidParams(where_ + "." + key + " must be true or false",
                                    {{key, {"must be true or false"}}});
  }
  return value->get<bool>();
}

std::optional<std::int64_t> RequestFields::optionalInteger(const char* key, std::int64_t min,
                                                           std::int64_t max) const {
  const auto* value = find(key);
  if (value == nullptr) return std::nullopt;
  const std::string range =
      "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  auto refuse = [&] {
    return api_errors::invalidParams(where_ + "." + key + " must be " + range, {{key, {range}}});
  };
  if (value->is_number_integer()) {
    // A value above the signed 64-bit range has to be caught before it is read as signed:
    // 18446744073709551615 would become -1 and pass a range of -5 to 5.
    if (value->is_number_unsigned() &&
        value->get<std::uint64_t>() > static_cast<std::uint64_t>(max)) {
      throw refuse();
    }
    const auto number = value->get<std::int64_t>();
    if (number < min || number > max) throw refuse();
    return number;
  }
  if (value->is_number_float()) {
    const double number = value->get<double>();
    // 2.0 equals its floor and is returned as 2; 2.5 differs from its floor, 2, and is refused.
    if (!std::isfinite(number) || std::floor(number) != number ||
        number < static_cast<double>(min) || number > static_cast<double>(max)) {
      throw refuse();
    }
    return static_cast<std::int64_t>(number);
  }
  // Whatever is not a number ends here, including a number in quotes such as "5".
  throw refuse();
}

std::int64_t RequestFields::requiredInteger(const char* key, std::int64_t min,
                                            std::int64_t max) const {
  auto number = optionalInteger(key, min, max);
  if (!number) {
    throw api_errors::invalidParams(where_ + "." + key + " is missing", {{key, {"is required"}}});
  }
  return *number;
}

const nlohmann::json* RequestFields::optionalObject(const char* key) const {
  const auto* value = find(key);
  // An absent field passes as a null pointer, which callers must test; an empty object gives a
  // pointer that is not null.
  if (value != nullptr && !value->is_object()) {
    throw api_errors::invalidParams(where_ + "." + key + " must be a JSON object");
  }
  return value;
}

const nlohmann::json* RequestFields::optionalArray(const char* key) const {
  const auto* value = find(key);
  if (value != nullptr && !value->is_array()) {
    throw api_errors::invalidParams(where_ + "." + key + " must be a JSON array");
  }
  return value;
}

}  // namespace server
