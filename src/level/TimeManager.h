// The level clock: counts the level's time down, draws it, blinks red at the end, fails on zero.
#pragma once

#include <string>

#include "level/LevelPart.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/immediate_gui.h"

namespace level {

class TimeManager : public LevelPart {
 public:
  platform::GuiStyle TimeSkin;
  // The label shows |countDownSeconds - guiTime|, so 0 shows the time left.
  int countDownSeconds = 0;
  int displayMinutes = 0;
  int displaySeconds = 0;

  int PresentLvlTyme = 0;
  float restSeconds = 0.0f;
  int roundedRestSeconds = 0;
  std::string text;

  using LevelPart::LevelPart;

  // Full clock of a level; 500 for a number outside 1..20.
  static int LevelClock(int level);

  void Start() override;
  void OnGUI(platform::GuiPass pass) override;

  void ResetTimer();

 private:
  bool clockMayRun() const;
};

}  // namespace level
