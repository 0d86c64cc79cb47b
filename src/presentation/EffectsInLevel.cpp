// Switching the weather on a second into the level.
#include "presentation/EffectsInLevel.h"

#include <vector>

#include "platform/engine/game_object.h"
#include "state/StaticVariables.h"

namespace presentation {

namespace {

constexpr float kWeatherDelay = 1.0f;
constexpr int kRainLevel = 6;

bool snowsIn(int level) {
  return level == 9 || level == 10;
}

}  // namespace

EffectsInLevel::EffectsInLevel() {
  bindOperation("WeatherOn", [this] { WeatherOn(); });
}

void EffectsInLevel::Start() {
  const std::vector<platform::Transform*>& children = transform().children();
  if (!mg_rain && !children.empty()) mg_rain = &children[0]->gameObject();
  if (!mg_snow && children.size() > 1) mg_snow = &children[1]->gameObject();
  for (const auto* effect : {&mg_rain, &mg_snow}) {
    if (platform::GameObject* e = effect->get()) e->setActive(false);
  }
  Invoke("WeatherOn", kWeatherDelay);
}

void EffectsInLevel::WeatherOn() {
  const int level = state::StaticVariables::my_levelSelected;
  if (platform::GameObject* rain = mg_rain.get(); rain && level == kRainLevel)
    rain->setActive(true);
  if (platform::GameObject* snow = mg_snow.get(); snow && snowsIn(level)) snow->setActive(true);
}

}  // namespace presentation
