// Small makers of UI elements: groups, panels, images, labels and buttons on a canvas.
#pragma once

#include <string>

#include "platform/engine/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace widgets {

// An element at `position` (canvas units from `anchor`, a point of its parent) of `size`.
platform::GameObject& makeElement(std::string name, platform::GameObject& parent,
                                  platform::Vector2 anchor, platform::Vector2 position,
                                  platform::Vector2 size);
// An element over the whole of its parent, taking no pointers.
platform::GameObject& makeGroup(std::string name, platform::GameObject& parent);
// A group with a backdrop that takes the pointers aimed at what lies under it.
platform::GameObject& makePanel(std::string name, platform::GameObject& parent,
                                platform::Vector4 colour);
platform::Image& addImage(platform::GameObject& element, std::string sprite,
                          platform::Vector4 colour = {1.0f, 1.0f, 1.0f, 1.0f});
platform::Text& makeLabel(std::string name, platform::GameObject& parent, platform::Vector2 anchor,
                          platform::Vector2 position, platform::Vector2 size, std::string text,
                          float fontSize);

}  // namespace widgets
