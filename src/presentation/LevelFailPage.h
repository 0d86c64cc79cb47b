// The level failed page: the stored total score, why the level failed, popped in button first.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/graphic.h"

class LevelFailPage : public platform::Component {
 public:
  platform::Ref<platform::Text> TotalScore_V;
  platform::Ref<platform::Text> MatterReason;  // the failure reason
  std::vector<platform::Ref<platform::GameObject>> Btns;
  std::vector<platform::Ref<platform::GameObject>> Panel_Tit;
  std::vector<platform::Ref<platform::GameObject>> Score_value;

  static inline int LvlFscore = 0;  // the stored total score shown
  // The page once it has been shown in this level.
  static inline LevelFailPage* Instance = nullptr;

  // The page fills itself the first time it is shown.
  void Awake() override;
  void OnDestroy() override;
};
