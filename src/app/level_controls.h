// The level's gear lever and steering as scripts, the autopilot and replays work them, through
// the input tap so that a run records them like any input.
#pragma once

#include "platform/ui/controls.h"

namespace app {

// The open level's lever, or nullptr.
platform::Slider* gearLever();
void setGearLever(platform::Slider& lever, float position);

// One call of the level's steering bindings: a step left (-1) or right (1) by the frame time, or
// straight again (0); the autopilot steers through these, with no pointer on the buttons.
void steerLevel(int call);

}  // namespace app
