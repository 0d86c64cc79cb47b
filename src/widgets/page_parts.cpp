// Cards and buttons made from the UI elements.
#include "widgets/page_parts.h"

#include <algorithm>

#include "widgets/elements.h"
#include "widgets/theme.h"

namespace widgets {

namespace {

// Coins read as coins in gold; other pictures are white on the button's colour.
platform::Vector4 iconColour(const std::string& icon) {
  return icon == "coin" ? theme::kGold : theme::kWhite;
}

}  // namespace

platform::GameObject& makePage(std::string name, platform::GameObject& canvas) {
  return makePanel(std::move(name), canvas, theme::kShade);
}

platform::GameObject& makeCard(std::string name, platform::GameObject& parent,
                               platform::Vector2 anchor, platform::Vector2 position,
                               platform::Vector2 size, platform::Vector4 colour) {
  platform::GameObject& card = makeElement(std::move(name), parent, anchor, position, size);
  addImage(card, "panel", colour);
  return card;
}

// The element carries both the background image and the Button, while the icon and the caption are
// its children, placed by the button's own size. The caller gets the Button component back, not
// the element.
platform::Button& makeButton(std::string name, platform::GameObject& parent,
                             platform::Vector2 anchor, platform::Vector2 position,
                             platform::Vector2 size, const std::string& caption,
                             platform::Vector4 colour, std::function<void()> action,
                             const std::string& icon) {
  platform::GameObject& element = makeElement(std::move(name), parent, anchor, position, size);
  addImage(element, "button", colour);
  auto& button = element.addComponent<platform::Button>();
  button.onClick.addListener(std::move(action));
  // Everything in the button scales with its height: at 300 by 100 the icon is 60 square, placed
  // 55 in from the left.
  const float iconSize = size.y * 0.6f;
  // Half the icon's size, 30 in that example, or 0 without an icon, which leaves the caption in
  // the middle.
  const float textShift = icon.empty() ? 0.0f : iconSize * 0.5f;
  if (!icon.empty()) {
    platform::GameObject& mark =
        makeElement("Icon", element, theme::kLeft, {size.y * 0.55f, 0.0f}, {iconSize, iconSize});
    // The picture must not take the pointer, or it would cover part of the button below it.
    addImage(mark, icon, iconColour(icon)).raycastTarget = false;
  }
  // The width loses twice the shift, so the caption's right end stays 8 units inside the button
  // either way: 30 + 224 / 2 and 0 + 284 / 2 are both 142 of 150. The type size is half the height
  // up to kBody, so a button 50 high gets 25 and one of 68 or more gets 34.
  platform::Text& label = makeLabel("Caption", element, theme::kCentre, {textShift, 0.0f},
                                    {size.x - 2.0f * textShift - 16.0f, size.y}, caption,
                                    std::min(theme::kBody, size.y * 0.5f));
  label.bold = true;
  return button;
}

platform::Button& makeIconButton(std::string name, platform::GameObject& parent,
                                 platform::Vector2 anchor, platform::Vector2 position, float size,
                                 const std::string& icon, platform::Vector4 colour,
                                 std::function<void()> action) {
  platform::GameObject& element =
      makeElement(std::move(name), parent, anchor, position, {size, size});
  addImage(element, "circle", colour);
  auto& button = element.addComponent<platform::Button>();
  button.onClick.addListener(std::move(action));
  // The icon takes 55% of the circle, 44 units on a button of 80, which leaves a rim of the
  // button's colour around it.
  platform::GameObject& mark =
      makeElement("Icon", element, theme::kCentre, {0.0f, 0.0f}, {size * 0.55f, size * 0.55f});
  addImage(mark, icon, iconColour(icon)).raycastTarget = false;
  return button;
}

}  // namespace widgets
