// The weather of the level: rain in level 6, snow in levels 9 and 10.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

namespace presentation {

class EffectsInLevel : public platform::Component {
 public:
  platform::Ref<platform::GameObject> mg_rain;  // the first child
  platform::Ref<platform::GameObject> mg_snow;  // the second child

  EffectsInLevel();

  void Start() override;

 private:
  void WeatherOn();
};

}  // namespace presentation
