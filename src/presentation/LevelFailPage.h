// The level failed page: the stored total score, why the level failed, popped in button first.
#pragma once

#include <vector>

#include "level/LevelPart.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"

namespace presentation {

class LevelFailPage : public level::LevelPart {
 public:
  using level::LevelPart::LevelPart;

  platform::Ref<platform::Text> TotalScore_V;
  platform::Ref<platform::Text> MatterReason;  // the failure reason
  std::vector<platform::Ref<platform::GameObject>> Btns;
  std::vector<platform::Ref<platform::GameObject>> Panel_Tit;
  std::vector<platform::Ref<platform::GameObject>> Score_value;

  int LvlFscore = 0;  // the stored total score shown
  // The page has opened, once per level.
  platform::UiEvent<> onShown;

  // The page fills itself the first time it is shown.
  void Awake() override;
};

}  // namespace presentation
