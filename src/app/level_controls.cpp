// Setting the gear lever and steering through the input tap.
#include "app/level_controls.h"

#include "app/open_level.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input_tap.h"

namespace app {

platform::Slider* gearLever() {
  platform::GameObject* box = platform::GameObject::findWithTag("GearBox");
  return box ? box->getComponent<platform::Slider>() : nullptr;
}

void setGearLever(platform::Slider& lever, float position) {
  platform::TapEvent set = platform::TapEvent::of(platform::TapEvent::Kind::Gear, 0);
  set.value = position;
  platform::InputTap::notify(set);
  lever.setValue(position);
}

void steerLevel(int call) {
  platform::InputTap::notify(platform::TapEvent::of(platform::TapEvent::Kind::Steer, call));
  level::GameManager* manager = openLevelController();
  if (!manager) return;
  if (call < 0) {
    manager->LeftButton();
  } else if (call > 0) {
    manager->RightButton();
  } else {
    manager->ResetSteer();
  }
}

}  // namespace app
