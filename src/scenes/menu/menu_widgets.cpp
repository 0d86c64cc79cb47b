// Making menu buttons from the shared UI parts.
#include "scenes/menu/menu_widgets.h"

#include "widgets/elements.h"

namespace scenes {

using widgets::addImage;
using widgets::makeElement;
using widgets::makeLabel;

platform::Button& makeMenuButton(std::string name, platform::GameObject& parent,
                                 platform::Vector2 anchor, platform::Vector2 position,
                                 platform::Vector2 size, const std::string& caption,
                                 const ButtonLook& look, std::function<void()> action) {
  platform::GameObject& element = makeElement(std::move(name), parent, anchor, position, size);
  addImage(element, look.sprite, look.colour);
  if (*look.icon) {
    const float side = 0.62f * std::min(size.x, size.y);
    platform::GameObject& icon =
        makeElement("Icon", element, {0.5f, 0.5f}, {0.0f, caption.empty() ? 0.0f : 0.12f * size.y},
                    {side, side});
    addImage(icon, look.icon, look.iconColour).raycastTarget = false;
  }
  if (*look.below) {
    platform::Text& caption = makeLabel("Caption", element, {0.5f, 0.0f}, {0.0f, -16.0f},
                                        {size.x + 60.0f, 28.0f}, look.below, 19.0f);
    caption.bold = true;
  }
  if (!caption.empty()) {
    platform::Text& label =
        makeLabel("Label", element, {0.5f, 0.5f}, {0.0f, 0.0f}, size, caption, look.fontSize);
    label.bold = true;
  }
  auto& button = element.addComponent<platform::Button>();
  button.onClick.addListener(std::move(action));
  return button;
}

}  // namespace scenes
