// Cards and buttons made from the scenes' UI parts.
#include "menus/daily/page_widgets.h"

#include "scenes/all_levels/ui_parts.h"

namespace menus {

namespace {

// Coins read as coins in gold; other pictures are white on the button's colour.
platform::Vector4 iconColour(const std::string& icon) {
  return icon == "coin" ? page_look::kGold : page_look::kWhite;
}

}  // namespace

platform::GameObject& makePage(std::string name, platform::GameObject& canvas) {
  return scenes::makePanel(std::move(name), canvas, page_look::kShade);
}

platform::GameObject& makeCard(std::string name, platform::GameObject& parent,
                               platform::Vector2 anchor, platform::Vector2 position,
                               platform::Vector2 size, platform::Vector4 colour) {
  platform::GameObject& card = scenes::makeElement(std::move(name), parent, anchor, position, size);
  scenes::addImage(card, "panel", colour);
  return card;
}

platform::Button& makeButton(std::string name, platform::GameObject& parent,
                             platform::Vector2 anchor, platform::Vector2 position,
                             platform::Vector2 size, const std::string& caption,
                             platform::Vector4 colour, std::function<void()> action,
                             const std::string& icon) {
  platform::GameObject& element =
      scenes::makeElement(std::move(name), parent, anchor, position, size);
  scenes::addImage(element, "button", colour);
  auto& button = element.addComponent<platform::Button>();
  button.onClick.addListener(std::move(action));
  const float iconSize = size.y * 0.6f;
  const float textShift = icon.empty() ? 0.0f : iconSize * 0.5f;
  if (!icon.empty()) {
    platform::GameObject& mark = scenes::makeElement("Icon", element, {0.0f, 0.5f},
                                                     {size.y * 0.55f, 0.0f}, {iconSize, iconSize});
    scenes::addImage(mark, icon, iconColour(icon)).raycastTarget = false;
  }
  platform::Text& label = scenes::makeLabel("Caption", element, {0.5f, 0.5f}, {textShift, 0.0f},
                                            {size.x - 2.0f * textShift - 16.0f, size.y}, caption,
                                            std::min(page_look::kBody, size.y * 0.5f));
  label.bold = true;
  return button;
}

platform::Button& makeIconButton(std::string name, platform::GameObject& parent,
                                 platform::Vector2 anchor, platform::Vector2 position, float size,
                                 const std::string& icon, platform::Vector4 colour,
                                 std::function<void()> action) {
  platform::GameObject& element =
      scenes::makeElement(std::move(name), parent, anchor, position, {size, size});
  scenes::addImage(element, "circle", colour);
  auto& button = element.addComponent<platform::Button>();
  button.onClick.addListener(std::move(action));
  platform::GameObject& mark = scenes::makeElement("Icon", element, {0.5f, 0.5f}, {0.0f, 0.0f},
                                                   {size * 0.55f, size * 0.55f});
  scenes::addImage(mark, icon, iconColour(icon)).raycastTarget = false;
  return button;
}

}  // namespace menus
