// Values and rows passed to and from SQL statements, the same for every database.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace server {

using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string>;

class SqlRow {
 public:
  explicit SqlRow(std::vector<SqlValue> values) : values_(std::move(values)) {}

  bool isNull(std::size_t column) const {
    return std::holds_alternative<std::nullptr_t>(values_.at(column));
  }
  std::int64_t integer(std::size_t column) const;
  std::string text(std::size_t column) const;
  std::optional<std::string> optionalText(std::size_t column) const {
    return isNull(column) ? std::nullopt : std::optional<std::string>{text(column)};
  }

 private:
  std::vector<SqlValue> values_;
};

using SqlRows = std::vector<SqlRow>;

// A unique key or other constraint refused the statement.
class ConstraintViolation : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The database could not be reached or failed the statement.
class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The connection was lost while a statement or its commit was under way: it may have taken
// effect or not, so it must not simply be run again.
class OutcomeUnknown : public DatabaseError {
 public:
  using DatabaseError::DatabaseError;
};

}  // namespace server
