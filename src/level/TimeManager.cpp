// The level clock's count-down, label and time-out.
#include "level/TimeManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "level/GameManager.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/settings/player_prefs.h"
#include "platform/ui/screen.h"
#include "state/StaticVariables.h"

namespace level {

namespace {

constexpr int kLastLevel = 20;
const platform::Vector4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const platform::Vector4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

int TimeManager::LevelClock(int level) {
  static constexpr int kClock[kLastLevel] = {120, 150, 130, 200, 220, 180, 200, 300, 350, 260,
                                             450, 400, 260, 250, 250, 270, 220, 250, 250, 500};
  return level >= 1 && level <= kLastLevel ? kClock[level - 1] : 500;
}

bool TimeManager::clockMayRun() const {
  return platform::Time::timeScale() != 0.0f && state_.Is_GameStart && state_.Is_DriveStart &&
         !state::StaticVariables::sv_levelFailed && !state::StaticVariables::sv_levelComplete;
}

void TimeManager::Start() {
  state_.clock = this;
  PresentLvlTyme = state_.PresentLevel;
  TimeSkin.fontSize = platform::Screen::width() / 34;
  state_.timerfalse = false;
}

void TimeManager::ResetTimer() {
  state_.guiTime = static_cast<float>(LevelClock(PresentLvlTyme));
}

void TimeManager::OnGUI(platform::GuiPass pass) {
  if (!clockMayRun()) return;
  float& guiTime = state_.guiTime;
  if (state_.timerfalse || platform::PlayerPrefs::GetString("HelpShowing") == "true") return;

  // Two GUI passes run per frame, so half a frame's time per pass makes one unit per second.
  guiTime -= 0.5f * platform::Time::deltaTime();
  restSeconds = static_cast<float>(countDownSeconds) - guiTime;
  roundedRestSeconds = static_cast<int>(std::ceil(restSeconds));
  displaySeconds = std::abs(roundedRestSeconds % 60);
  displayMinutes = std::abs(roundedRestSeconds / 60);
  char label[16];
  std::snprintf(label, sizeof label, "%02d:%02d", displayMinutes, displaySeconds);
  text = label;

  // The last ten seconds blink: red on even seconds.
  const bool red = displayMinutes < 1 && displaySeconds <= 10 && displaySeconds % 2 == 0;
  platform::GuiStyle style = TimeSkin;
  style.color = red ? kRed : kWhite;
  const float width = static_cast<float>(platform::Screen::width());
  const float height = static_cast<float>(platform::Screen::height());
  const platform::Vector2 corner{width / 11.0f, height / 24.0f};
  platform::Gui::label(pass, {corner, corner + platform::Vector2{width / 4.0f, height / 4.0f}},
                       text, style);

  if (guiTime <= 0.0f) {
    countDownSeconds = 0;
    restSeconds = 0.0f;
    guiTime = 0.0f;
    state_.timerfalse = true;
    if (GameManager* manager = state_.gameManager.get()) {
      manager->LevelFail();
    } else {
      Log::warning("the level clock ran out with no level controller to fail");
    }
  }
}

}  // namespace level
