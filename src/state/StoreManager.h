// The coin balance under "IngameCash" and the operations that pay and charge coins.
#pragma once

#include <string_view>

#include "platform/engine/component.h"

class StoreManager : public platform::Component {
 public:
  static constexpr std::string_view IngameCash = "IngameCash";
  static constexpr std::string_view UnlockShipdata = "UnlockShipdata";

  // The balance; 100 while nothing is stored.
  static int GetCash();
  // Adds `amount` of either sign; the balance stops at the 32-bit bounds instead of wrapping.
  static void AddCash(int amount);
  // Charges `amount` when the balance covers it; otherwise returns false and changes nothing.
  static bool DeductCashAndUpdate(int amount);

  // AddCash, for binding to a scene event.
  void GiveCash(int Value);
};
