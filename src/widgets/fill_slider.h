// A horizontal slider drawn as a track with a fill up to its value, and a knob when it can be
// dragged.
#pragma once

#include <string>

#include "platform/engine/game_object.h"
#include "platform/ui/controls.h"

namespace widgets {

struct FillSliderLook {
  platform::Vector4 track;
  platform::Vector4 fill;
  bool knob = true;  // false: a bar that only shows its value
};

// The fill follows every value the slider takes, set or dragged.
platform::Slider& makeFillSlider(std::string name, platform::GameObject& parent,
                                 platform::Vector2 anchor, platform::Vector2 position,
                                 platform::Vector2 size, const FillSliderLook& look);

}  // namespace widgets
