// A walk over a JSON document that names the place of every bad value in its error.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/math.h"

namespace widgets {

// A data file that cannot be used; the message names the file, the field and what is wrong.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One value of a document and its place ("level_02.json: rings[3].diameter"). Every read checks
// the type and the range and throws DataError naming the place.
class JsonReader {
 public:
  // The whole document of `file`.
  JsonReader(const nlohmann::json& document, std::string file)
      : value_(&document), file_(std::move(file)) {}

  std::string path() const;

  // A member that must be there.
  JsonReader operator[](std::string_view key) const;
  // A member that may be left out.
  std::optional<JsonReader> optional(std::string_view key) const;
  bool has(std::string_view key) const;

  // The elements of an array, with at least `minCount` of them.
  std::vector<JsonReader> items(std::size_t minCount = 0) const;

  // A finite number within [min, max].
  float number(float min = -1e9f, float max = 1e9f) const;
  // A number above zero.
  float positive() const;
  int integer(int min, int max) const;
  bool boolean() const;
  std::string string() const;
  // A string from `allowed`.
  std::string oneOf(std::initializer_list<std::string_view> allowed) const;
  platform::Vector2 vec2() const;
  platform::Vector3 vec3() const;
  // Three numbers above zero.
  platform::Vector3 size3() const;
  // Three numbers within [0, 1].
  platform::Vector3 colour() const;

  [[noreturn]] void fail(std::string_view what) const;

 private:
  JsonReader(const nlohmann::json& value, std::string file, std::string where)
      : value_(&value), file_(std::move(file)), where_(std::move(where)) {}
  std::vector<float> numbers(std::size_t count) const;

  const nlohmann::json* value_;
  std::string file_;
  std::string where_;  // members and indexes from the document's root; empty at the root
};

// Parses a whole file; an unreadable file or bad JSON is a DataError naming the file.
nlohmann::json readJsonFile(const std::string& file);

}  // namespace widgets
