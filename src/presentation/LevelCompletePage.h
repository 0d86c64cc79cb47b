// The level complete page: the win's figures, popped in title by title, figure by figure.
#pragma once

#include <vector>

#include "level/LevelPart.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"

namespace presentation {

class LevelCompletePage : public level::LevelPart {
 public:
  using level::LevelPart::LevelPart;

  // The coins a win pays, shown as added.
  static constexpr int kWinCoins = 1000;

  platform::Ref<platform::Text> LevelScore_V;
  platform::Ref<platform::Text> BonusScore_V;
  platform::Ref<platform::Text> TotalScore_V;  // the score the win added
  platform::Ref<platform::Text> Cash_Avail;    // coins available
  platform::Ref<platform::Text> Added_Cash;
  platform::Ref<platform::Text> Sat_Earned;  // the win's sat and whether the server booked it
  std::vector<platform::Ref<platform::GameObject>> Panel_Tit;
  std::vector<platform::Ref<platform::GameObject>> Score_value;
  std::vector<platform::Ref<platform::GameObject>> Btns;

  // The page has opened, once per level.
  platform::UiEvent<> onShown;
  // The player asked for the maker's games.
  platform::UiEvent<> onMoreGames;

  // The page fills itself the first time it is shown.
  void Awake() override;

  // What became of the win's sat so far.
  enum class SatState { Pending, Confirmed, SentLater, Refused };
  void ShowSat(SatState state);

  void HideLevelComplete();
  // Asks for the page of the maker's games.
  void mg();
};

}  // namespace presentation
