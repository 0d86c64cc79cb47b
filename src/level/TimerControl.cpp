// The mission timer: time left since the scene loaded, and a failure once it is gone.
#include "level/TimerControl.h"

#include <cmath>

#include "level/GameManager.h"
#include "platform/engine/time.h"

namespace level {

void TimerControl::Start() {
  min = 0;
  missionTimer = 0.0f;
}

void TimerControl::Update() {
  const float remaining = ltime - static_cast<float>(platform::Time::timeSinceLevelLoad());
  missionTimer = remaining;
  sec = std::fmod(remaining, 60.0f);
  min = static_cast<int>(remaining / 60.0f);
  if (sec > 0.0f || min > 0) return;
  if (GameManager* manager = state_.gameManager.get()) manager->LevelFail();
}

}  // namespace level
