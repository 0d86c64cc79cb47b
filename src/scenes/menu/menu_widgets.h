// Buttons of the menu screens: a tinted shape with a caption or an icon, bound to an action.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"

namespace scenes {

struct ButtonLook {
  const char* sprite = "button";
  platform::Vector4 colour{1.0f};
  const char* icon = "";  // a sprite drawn over the middle, or none
  float fontSize = 36.0f;
  platform::Vector4 iconColour{1.0f};
  const char* below = "";  // a small caption under the button, or none
};

// A button `name` with `caption`, calling `action` on a tap.
platform::Button& makeMenuButton(std::string name, platform::GameObject& parent,
                                 platform::Vector2 anchor, platform::Vector2 position,
                                 platform::Vector2 size, const std::string& caption,
                                 const ButtonLook& look, std::function<void()> action);

}  // namespace scenes
