// The coin balance under "IngameCash" and the operations that pay and charge coins.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/engine/component.h"

namespace state {

class StoreManager : public platform::Component {
 public:
  static constexpr std::string_view IngameCash = "IngameCash";
  static constexpr std::string_view UnlockShipdata = "UnlockShipdata";
  // Coins to buy ship k, at index k - 1; the first ship is free.
  static constexpr std::array<int, 10> truckPrices{0,     3000,  5000,  10000, 20000,
                                                   35000, 50000, 60000, 75000, 100000};

  // The balance; 100 while nothing is stored.
  static int GetCash();
  // Adds `amount` of either sign; the balance stops at the 32-bit bounds instead of wrapping.
  static void AddCash(int amount);
  // Charges `amount` when the balance covers it; otherwise returns false and changes nothing.
  static bool DeductCashAndUpdate(int amount);

  // How an amount of coins reads on every page: "1000 coins".
  static std::string CoinsText(int coins);

  // AddCash, for binding to a scene event.
  void GiveCash(int Value);
};

}  // namespace state
