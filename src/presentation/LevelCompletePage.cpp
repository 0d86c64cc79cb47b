// Filling and popping in the level complete page.
#include "presentation/LevelCompletePage.h"

#include <string>

#include "platform/engine/game_object.h"
#include "presentation/ui_motion.h"
#include "state/StoreManager.h"
#include "widgets/visibility.h"

namespace presentation {

namespace {

void popInAll(const std::vector<platform::Ref<platform::GameObject>>& elements,
              const std::vector<float>& delays) {
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (platform::GameObject* e = elements[i].get()) {
      presentation::popIn(*e, e->transform().localScale(), delays[i]);
    }
  }
}

}  // namespace

void LevelCompletePage::Awake() {
  // The figures the win paid, rather than a fixed show of them.
  widgets::setText(LevelScore_V, std::to_string(state_.LEVELSCORE));
  widgets::setText(BonusScore_V, std::to_string(state_.BONUSSCORE));
  widgets::setText(TotalScore_V, std::to_string(state_.LEVELSCORE + state_.BONUSSCORE));
  widgets::setText(Added_Cash, state::StoreManager::CoinsText(kWinCoins));
  widgets::setText(Cash_Avail, state::StoreManager::CoinsText(state::StoreManager::GetCash()));
  const auto delays =
      presentation::completePageDelays(Panel_Tit.size(), Score_value.size(), Btns.size());
  popInAll(Panel_Tit, delays.titles);
  popInAll(Score_value, delays.figures);
  popInAll(Btns, delays.buttons);
  onShown.invoke();
}

void LevelCompletePage::ShowSat(SatState state) {
  // In the order of SatState.
  static constexpr const char* kWords[] = {"+1 sat (pending)", "+1 sat", "+1 sat (sent later)",
                                           "not credited"};
  widgets::setText(Sat_Earned, kWords[static_cast<int>(state)]);
}

void LevelCompletePage::HideLevelComplete() {
  gameObject().setActive(false);
}

void LevelCompletePage::mg() {
  onMoreGames.invoke();
}

}  // namespace presentation
