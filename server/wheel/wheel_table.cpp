// Reading the prize table: categories, amounts and thresholds; pictures are the game's business.
#include "server/wheel/wheel_table.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

namespace server {

namespace {

constexpr std::size_t kSectors = 8;
constexpr std::int64_t kMaxSatsPrize = 100;

std::int64_t integerIn(const nlohmann::json& piece, const char* key, std::int64_t min,
                       std::int64_t max) {
  if (!piece.contains(key) || !piece[key].is_number_integer()) {
    throw std::runtime_error(std::string{key} + " should be a whole number");
  }
  const auto value = piece[key].get<std::int64_t>();
  if (value < min || value > max) {
    throw std::runtime_error(std::string{key} + " should be " + std::to_string(min) + " to " +
                             std::to_string(max));
  }
  return value;
}

WheelPrize readPrize(const nlohmann::json& piece) {
  if (!piece.is_object() || !piece.contains("category") || !piece["category"].is_string()) {
    throw std::runtime_error("every piece needs a category");
  }
  WheelPrize prize;
  prize.sats = piece["category"].get<std::string>() == "Money";
  prize.amount = integerIn(piece, "amount", 0, prize.sats ? kMaxSatsPrize : 1000000);
  prize.chance = static_cast<int>(integerIn(piece, "chance", 0, 100));
  return prize;
}

}  // namespace

std::size_t WheelTable::prizeForDraw(int draw) const {
  for (std::size_t i = 0; i < prizes.size(); ++i) {
    if (prizes[i].chance >= draw) return i;
  }
  return prizes.size() - 1;
}

WheelTable loadWheelTable(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read the wheel's prizes " + file.string());
  try {
    const auto document = nlohmann::json::parse(in);
    if (!document.contains("pieces") || !document["pieces"].is_array() ||
        document["pieces"].size() != kSectors) {
      throw std::runtime_error("pieces should hold exactly 8 prizes");
    }
    WheelTable table;
    for (const auto& piece : document["pieces"]) table.prizes.push_back(readPrize(piece));
    const auto top = std::ranges::max(table.prizes, {}, &WheelPrize::chance).chance;
    if (top < WheelTable::kDraws - 1) {
      throw std::runtime_error("some threshold should reach 99, so every draw wins a prize");
    }
    return table;
  } catch (const std::exception& error) {
    throw std::runtime_error(file.string() + ": " + error.what());
  }
}

}  // namespace server
