// Gift boxes from the stored box array and the day index, the claim's payment and its tweens.
#include "menus/daily/DailyBonus.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/tween_facade.h"
#include "platform/settings/player_prefs_x.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"
#include "state/DailyBonusTimer.h"
#include "state/StaticVariables.h"
#include "state/StoreManager.h"

namespace menus {

namespace {

using platform::Axes;
using platform::Tween;

}  // namespace

DailyBonus::DailyBonus() {
  bindOperation("ClaimTheBonus", [this] { ClaimTheBonus(); });
  bindOperation("CloseDailyBonus", [this] { CloseDailyBonus(); });
}

void DailyBonus::Awake() {
  days = platform::PlayerPrefsX::GetIntArray(state::StaticVariables::DailyBonusData);
}

void DailyBonus::OnEnable() {
  claimed_ = false;
  ShowBoxes();
  // A page closed by its claim comes back whole, however far its shrinking had gone.
  const auto restore = [](platform::GameObject* part, float scale) {
    if (!part) return;
    Tween::cancel(*part);
    part->transform().setLocalScale({scale, scale, 1.0f});
  };
  restore(&gameObject(), 1.0f);
  for (const auto& box : GiftBox) restore(box.get(), 1.0f);
  restore(BonusDiplayAmount.get(), 1.0f);
  restore(ClaimButton.get(), 1.0f);
  if (platform::Text* text = RewardMoneyText.get()) restore(&text->gameObject(), 0.0f);
  const int due = state::DailyBonusTimer::CheckDailyCoins();
  if (platform::GameObject* amount = BonusDiplayAmount.get()) {
    if (auto* label = amount->getComponent<platform::Text>()) {
      label->text = due > 0 ? state::StoreManager::CoinsText(due) : "Next box tomorrow";
    }
  }
  if (platform::GameObject* claim = ClaimButton.get()) {
    if (auto* button = claim->getComponent<platform::Button>()) button->interactable = due > 0;
  }
}

void DailyBonus::ShowBoxes() {
  const int dayKey = state::DailyBonusTimer::GetCurrentDay();
  for (std::size_t j = 0; j < GiftBox.size() && j < days.size(); ++j) {
    platform::GameObject* box = GiftBox[j].get();
    if (!box) continue;
    auto* picture = box->getComponent<platform::Image>();
    if (!picture) continue;
    const bool locked = days[j] != 0 && dayKey < static_cast<int>(j);
    picture->sprite = locked ? Lock : Unlcok;
  }
}

void DailyBonus::Start() {
  for (std::size_t j = 0; j < GiftBox.size(); ++j) {
    platform::GameObject* box = GiftBox[j].get();
    if (!box) continue;
    if (auto* label = box->getComponentInChildren<platform::Text>(true)) {
      label->text = "Day " + std::to_string(j + 1);
    }
  }
  CurrentDay = state::DailyBonusTimer::GetCurrentDay();
}

void DailyBonus::ClaimTheBonus() {
  const int due = state::DailyBonusTimer::CheckDailyCoins();
  if (claimed_ || due <= 0) return;
  claimed_ = true;
  state::StoreManager::AddCash(due);
  state::DailyBonusTimer::RecordGrant();
  for (const auto& ref : GiftBox) {
    if (platform::GameObject* box = ref.get()) Tween::scaleTo(*box, Axes::XY, 0.0f, 0.3f);
  }
  for (const auto& ref : {BonusDiplayAmount, ClaimButton}) {
    if (platform::GameObject* part = ref.get()) {
      Tween::scaleTo(*part, Axes::XY, 0.0f, 0.3f).setDelay(0.2f);
    }
  }
  if (platform::Text* text = RewardMoneyText.get()) {
    text->text = "You won " + state::StoreManager::CoinsText(due);
    Tween::scaleTo(text->gameObject(), Axes::XY, 1.0f, 0.5f).setDelay(0.5f);
  }
  Tween::scaleTo(gameObject(), Axes::XY, 0.0f, 0.5f).setDelay(2.0f).setOnComplete(*this, [this] {
    CloseDailyBonus();
  });
}

void DailyBonus::CloseDailyBonus() {
  CancelInvoke();
  if (platform::GameObject* object = GameObj.get()) Tween::cancel(*object);
  gameObject().setActive(false);
}

}  // namespace menus
