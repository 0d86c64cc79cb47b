// The fortune wheel's prizes and odds, read from the game's own prize table.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace server {

struct WheelPrize {
  bool sats = false;  // paid into the ledger; other categories are paid by the game
  std::int64_t amount = 0;
  int chance = 0;  // cumulative threshold over draws 0 to 99
};

struct WheelTable {
  static constexpr int kDraws = 100;

  std::vector<WheelPrize> prizes;  // in sector order

  // The lowest prize whose threshold reaches `draw` (0 to 99).
  std::size_t prizeForDraw(int draw) const;
};

// The game's wheel_prizes.json; throws std::runtime_error naming the file and the fault, also
// when some draw would reach no prize.
WheelTable loadWheelTable(const std::filesystem::path& file);

}  // namespace server
