// Filling and popping in the level failed page.
#include "presentation/LevelFailPage.h"

#include <string>

#include "level/GameManager.h"
#include "platform/engine/game_object.h"
#include "platform/settings/player_prefs.h"
#include "presentation/fail_texts.h"
#include "presentation/ui_motion.h"
#include "state/StaticVariables.h"

namespace presentation {

namespace {

void popInAll(const std::vector<platform::Ref<platform::GameObject>>& elements,
              const std::vector<float>& delays) {
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (platform::GameObject* e = elements[i].get())
      presentation::popIn(*e, {1.0f, 1.0f, 1.0f}, delays[i]);
  }
}

}  // namespace

void LevelFailPage::Awake() {
  if (state::StaticVariables::sv_levelFailed) {
    LvlFscore = platform::PlayerPrefs::GetInt(level::GameManager::TotalScoreKey);
  }
  if (platform::Text* total = TotalScore_V.get()) total->text = std::to_string(LvlFscore);
  if (auto reason =
          presentation::failReason(state_.IsHit, state_.timerfalse, state_.AllStarsCollected)) {
    if (platform::Text* label = MatterReason.get()) label->text = std::move(*reason);
  }
  const auto delays =
      presentation::failPageDelays(Btns.size(), Panel_Tit.size(), Score_value.size());
  popInAll(Btns, delays.buttons);
  popInAll(Panel_Tit, delays.titles);
  popInAll(Score_value, delays.figures);
  onShown.invoke();
}

}  // namespace presentation
