// The look of the store and reward pages: colours, type sizes, cards and buttons.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"

namespace menus::page_look {

inline const platform::Vector4 kShade{0.01f, 0.04f, 0.09f, 0.80f};
inline const platform::Vector4 kCard{0.07f, 0.17f, 0.29f, 0.97f};
inline const platform::Vector4 kTile{0.11f, 0.26f, 0.42f, 1.0f};
inline const platform::Vector4 kGold{1.0f, 0.78f, 0.20f, 1.0f};
inline const platform::Vector4 kGreen{0.22f, 0.70f, 0.36f, 1.0f};
inline const platform::Vector4 kBlue{0.20f, 0.50f, 0.88f, 1.0f};
inline const platform::Vector4 kRed{0.86f, 0.28f, 0.25f, 1.0f};
inline const platform::Vector4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline const platform::Vector4 kPale{0.78f, 0.87f, 0.95f, 1.0f};

inline constexpr float kTitle = 52.0f;
inline constexpr float kBody = 34.0f;
inline constexpr float kSmall = 26.0f;

}  // namespace menus::page_look

namespace menus {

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

}  // namespace menus
