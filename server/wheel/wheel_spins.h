// Spins of the fortune wheel: a day's allowance per player, the draw with the table's odds, and
// a sats prize booked in the ledger with the spin that won it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/ledger/server_clock.h"
#include "server/store/database.h"
#include "server/wheel/wheel_table.h"

namespace server {

enum class SpinRefusal { None, NoAccount, NoWheel, NoSpinsLeft, BalanceLimit };

struct SpinOutcome {
  SpinRefusal refusal = SpinRefusal::None;
  std::size_t prize = 0;
  std::int64_t spinsLeft = 0;
};

class WheelSpins {
 public:
  // Without a table every spin is refused.
  WheelSpins(Database& database, const ServerClock& clock, std::optional<WheelTable> table,
             std::int64_t spinsPerDay);

  SpinOutcome spin(const std::string& playerId);
  std::int64_t spinsPerDay() const { return spinsPerDay_; }

 private:
  std::size_t draw();

  Database& database_;
  const ServerClock& clock_;
  std::optional<WheelTable> table_;
  std::int64_t spinsPerDay_;
};

}  // namespace server
