// The gift-box page: a row of day boxes, locked or open, the coins due today and a claim that
// pays them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/graphic.h"

namespace menus {

class DailyBonus : public platform::Component {
 public:
  std::vector<platform::Ref<platform::GameObject>> GiftBox;  // one per "ShipDailyBonus" entry
  std::string Lock = "lock";
  std::string Unlcok = "check";
  platform::Ref<platform::Text> RewardMoneyText;
  platform::Ref<platform::GameObject> BonusDiplayAmount;
  platform::Ref<platform::GameObject> ClaimButton;
  std::vector<std::int32_t> days;
  platform::Ref<platform::GameObject> GameObj;  // its tweens stop when the page closes
  int CurrentDay = 0;

  DailyBonus();

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  // Pays the coins due today, once per opening of the page, and announces what it paid.
  void ClaimTheBonus();
  void CloseDailyBonus();

 private:
  void ShowBoxes();
  bool claimed_ = false;
};

}  // namespace menus
