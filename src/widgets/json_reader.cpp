// Typed, range-checked reads of JSON values with the value's path in every error.
#include "widgets/json_reader.h"

#include <cmath>
#include <fstream>

#include <fmt/format.h>

namespace widgets {

namespace {

// Wraps a JSON value together with its file name and its place in that file. Stepping into a
// member or an item makes a new reader with a longer path, and the typed reads check the kind
// first and the range after. A mismatch goes through fail, which throws a DataError that begins
// with the path, so a value that is returned has already passed its checks.
std::string describe(const nlohmann::json& value) {
  std::string text = value.dump();
  // 37 characters and three dots make 40, the longest text let through.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

}  // namespace

std::string JsonReader::path() const {
  // With a file "a.json" and a place "boats[2].speed" this reads "a.json: boats[2].speed"; at the
  // root it is the file name alone.
  return where_.empty() ? file_ : file_ + ": " + where_;
}

void JsonReader::fail(std::string_view what) const {
  // Throws on every call, so the checks in the other methods need no return after it.
  throw DataError(fmt::format("{}: {}", path(), what));
}

JsonReader JsonReader::operator[](std::string_view key) const {
  // Checked before the lookup, because find on a non-object also gives end() and would report a
  // missing key instead of the wrong kind.
  if (!value_->is_object()) fail("should be an object");
  auto it = value_->find(key);
  if (it == value_->end()) fail(fmt::format("is missing \"{}\"", key));
  return JsonReader(*it, file_,
                    where_.empty() ? std::string(key) : fmt::format("{}.{}", where_, key));
}

std::optional<JsonReader> JsonReader::optional(std::string_view key) const {
  // Only an absent key gives nullopt. A key holding null still gives a reader, and its typed read
  // then fails.
  if (!has(key)) return std::nullopt;
  return (*this)[key];
}

bool JsonReader::has(std::string_view key) const {
  if (!value_->is_object()) fail("should be an object");
  return value_->contains(key);
}

std::vector<JsonReader> JsonReader::items(std::size_t minCount) const {
  if (!value_->is_array()) fail("should be an array");
  if (value_->size() < minCount) fail(fmt::format("should hold at least {} entries", minCount));
  std::vector<JsonReader> out;
  out.reserve(value_->size());
  for (std::size_t i = 0; i < value_->size(); ++i) {
    // The index counts from 0, so the third entry of "boats" is reported as "boats[2]".
    out.push_back(JsonReader((*value_)[i], file_, fmt::format("{}[{}]", where_, i)));
  }
  return out;
}

float JsonReader::number(float min, float max) const {
  if (!value_->is_number()) fail(fmt::format("should be a number, not {}", describe(*value_)));
  const double v = value_->get<double>();
  // Compared as a double, before the narrowing to float. Both bounds are allowed, and NaN needs
  // the separate test because it passes neither comparison.
  if (!std::isfinite(v) || v < min || v > max) {
    fail(fmt::format("is {}, outside {} to {}", v, min, max));
  }
  return static_cast<float>(v);
}

float JsonReader::positive() const {
  const float v = number();
  if (v <= 0.0f) fail(fmt::format("is {}, should be above 0", v));
  return v;
}

int JsonReader::integer(int min, int max) const {
  // The test is on how the number is written: 3 passes, while 3.0 is held as a floating-point
  // value and is refused.
  if (!value_->is_number_integer()) {
    fail(fmt::format("should be a whole number, not {}", describe(*value_)));
  }
  // Read wider than int, so 3000000000 is reported as out of range instead of being cut down to a
  // wrong int.
  const long long v = value_->get<long long>();
  if (v < min || v > max) fail(fmt::format("is {}, outside {} to {}", v, min, max));
  return static_cast<int>(v);
}

bool JsonReader::boolean() const {
  if (!value_->is_boolean())
    fail(fmt::format("should be true or false, not {}", describe(*value_)));
  return value_->get<bool>();
}

std::string JsonReader::string() const {
  if (!value_->is_string()) fail(fmt::format("should be a text, not {}", describe(*value_)));
  return value_->get<std::string>();
}

std::string JsonReader::oneOf(std::initializer_list<std::string_view> allowed) const {
  std::string v = string();
  for (std::string_view a : allowed) {
    if (v == a) return v;
  }
  fail(fmt::format("is \"{}\", should be one of: {}", v, fmt::join(allowed, ", ")));
}

std::vector<float> JsonReader::numbers(std::size_t count) const {
  // The count must match exactly, which lets vec2 and vec3 index the result without a check.
  if (!value_->is_array() || value_->size() != count) {
    fail(fmt::format("should be an array of {} numbers, not {}", count, describe(*value_)));
  }
  std::vector<float> out;
  // Each entry is read through its own reader, so a bad second number is reported with "[1]" in
  // its path.
  for (const JsonReader& item : items()) out.push_back(item.number());
  return out;
}

platform::Vector2 JsonReader::vec2() const {
  const auto v = numbers(2);
  return {v[0], v[1]};
}

platform::Vector3 JsonReader::vec3() const {
  const auto v = numbers(3);
  return {v[0], v[1], v[2]};
}

platform::Vector3 JsonReader::size3() const {
  const platform::Vector3 v = vec3();
  if (v.x <= 0.0f || v.y <= 0.0f || v.z <= 0.0f) fail("should be three sizes above 0");
  return v;
}

platform::Vector3 JsonReader::colour() const {
  const platform::Vector3 v = vec3();
  for (int i = 0; i < 3; ++i) {
    // 0 and 1 themselves are accepted.
    if (v[i] < 0.0f || v[i] > 1.0f) fail("should be three numbers from 0 to 1");
  }
  return v;
}

nlohmann::json readJsonFile(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw DataError(fmt::format("{}: cannot be read", file));
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    // Turned into a DataError so that callers handle one error type for an unreadable file, broken
    // JSON and a wrong value.
    throw DataError(fmt::format("{}: is not valid JSON ({})", file, e.what()));
  }
}

}  // namespace widgets
