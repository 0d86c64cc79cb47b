// Showing and hiding the pilot figure.
#include "level/CharsDisplay.h"

#include "platform/engine/game_object.h"

namespace level {

void CharsDisplay::Awake() {
  state_.pilot = this;
  if (!Driver) Driver = platform::GameObject::find("Driver");
}

void CharsDisplay::PilotPresence() {
  if (platform::GameObject* pilot = Driver.get()) pilot->setActive(true);
}

void CharsDisplay::PilotAbsent() {
  if (platform::GameObject* pilot = Driver.get()) pilot->setActive(false);
}

}  // namespace level
