// Making UI elements.
#include "widgets/elements.h"

#include "widgets/layers.h"

namespace widgets {

// Makes UI objects as children of a given parent, each put on the UI layer and given a rectangle.
// Two makers set the rectangle: this one places a fixed size at an anchor, makeGroup stretches
// over the parent. makePanel and makeLabel build on them and add a graphic. Each maker returns a
// reference, so the caller can go on changing the object or the component.
platform::GameObject& makeElement(std::string name, platform::GameObject& parent,
                                  platform::Vector2 anchor, platform::Vector2 position,
                                  platform::Vector2 size) {
  platform::GameObject& element =
      platform::GameObject::create(std::move(name), &parent.transform());
  element.setLayer(layers::kUi);
  element.addComponent<platform::RectTransform>().place(anchor, position, size);
  return element;
}

platform::GameObject& makeGroup(std::string name, platform::GameObject& parent) {
  platform::GameObject& group = platform::GameObject::create(std::move(name), &parent.transform());
  group.setLayer(layers::kUi);
  group.addComponent<platform::RectTransform>().stretch();
  return group;
}

platform::GameObject& makePanel(std::string name, platform::GameObject& parent,
                                platform::Vector4 colour) {
  platform::GameObject& panel = makeGroup(std::move(name), parent);
  // The image's raycastTarget is left as it comes, which lets the panel take pointers; a bare
  // group has no graphic to do so.
  addImage(panel, "", colour);
  return panel;
}

platform::Image& addImage(platform::GameObject& element, std::string sprite,
                          platform::Vector4 colour) {
  auto& image = element.addComponent<platform::Image>();
  image.sprite = std::move(sprite);
  image.color = colour;
  return image;
}

platform::Text& makeLabel(std::string name, platform::GameObject& parent, platform::Vector2 anchor,
                          platform::Vector2 position, platform::Vector2 size, std::string text,
                          float fontSize) {
  platform::GameObject& element = makeElement(std::move(name), parent, anchor, position, size);
  auto& label = element.addComponent<platform::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  // A label laid over a control must leave the press to what lies beneath it.
  label.raycastTarget = false;
  return label;
}

}  // namespace widgets
