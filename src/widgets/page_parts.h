// Pages, cards and buttons in the theme's look.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/ui/controls.h"

namespace widgets {

// A page over the whole canvas whose shade takes the pointers aimed at what lies under it.
platform::GameObject& makePage(std::string name, platform::GameObject& canvas);
// A rounded card of `size` at `position` from `anchor`.
platform::GameObject& makeCard(std::string name, platform::GameObject& parent,
                               platform::Vector2 anchor, platform::Vector2 position,
                               platform::Vector2 size, platform::Vector4 colour);
// A rounded button `name` with `caption` (and `icon` on its left, when given), calling `action`.
platform::Button& makeButton(std::string name, platform::GameObject& parent,
                             platform::Vector2 anchor, platform::Vector2 position,
                             platform::Vector2 size, const std::string& caption,
                             platform::Vector4 colour, std::function<void()> action,
                             const std::string& icon = "");
// A round icon button, as for closing a page.
platform::Button& makeIconButton(std::string name, platform::GameObject& parent,
                                 platform::Vector2 anchor, platform::Vector2 position, float size,
                                 const std::string& icon, platform::Vector4 colour,
                                 std::function<void()> action);

}  // namespace widgets
