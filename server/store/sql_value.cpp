// Typed reads of SQL row values; databases hand back integers as text or numbers alike.
#include "server/store/sql_value.h"

#include <charconv>

namespace server {

// Accepts either stored form: integer() parses decimal text, text() prints numbers, and a column
// past the row's end throws std::out_of_range.
std::int64_t SqlRow::integer(std::size_t column) const {
  const auto& value = values_.at(column);
  if (const auto* number = std::get_if<std::int64_t>(&value)) return *number;
  if (const auto* text = std::get_if<std::string>(&value)) {
    std::int64_t parsed = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), parsed);
    // Both tests matter: "12ab" parses as 12 without an error but stops early.
    if (error == std::errc{} && end == text->data() + text->size()) return parsed;
  }
  throw DatabaseError("column " + std::to_string(column) + " is not an integer");
}

std::string SqlRow::text(std::size_t column) const {
  const auto& value = values_.at(column);
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
  // NULL reads as empty text here; optionalText keeps the difference.
  return {};
}

}  // namespace server
