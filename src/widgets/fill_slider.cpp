// Building the fill slider: the track, the fill image and the knob, kept at the value.
#include "widgets/fill_slider.h"

#include <utility>

#include "platform/engine/object_ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "widgets/elements.h"
#include "widgets/theme.h"

namespace widgets {

// Builds the bar with its slider, a fill child and, when asked for, a knob child. One listener
// ties them together: on each change it reads the slider's normalized value and updates the fill
// and the knob from it.
platform::Slider& makeFillSlider(std::string name, platform::GameObject& parent,
                                 platform::Vector2 anchor, platform::Vector2 position,
                                 platform::Vector2 size, const FillSliderLook& look) {
  platform::GameObject& bar = makeElement(std::move(name), parent, anchor, position, size);
  addImage(bar, "button", look.track);
  auto& slider = bar.addComponent<platform::Slider>();
  slider.interactable = look.knob;
  platform::GameObject& fill = makeElement("Fill", bar, theme::kCentre, {0.0f, 0.0f}, size);
  platform::Image& fillImage = addImage(fill, "", look.fill);
  fillImage.fill = platform::Image::Fill::Horizontal;
  fillImage.raycastTarget = false;
  platform::RectTransform* knob = nullptr;
  if (look.knob) {
    // The knob is a square taller than the bar: a height of 20 gives a side of 32.
    const float side = size.y * 1.6f;
    platform::GameObject& handle =
        makeElement("Knob", bar, theme::kLeft, {0.0f, 0.0f}, {side, side});
    addImage(handle, "circle", theme::kWhite).raycastTarget = false;
    knob = handle.getComponent<platform::RectTransform>();
  }
  const platform::Ref<platform::Image> shownFill(fillImage);
  // The width is copied, so the knob's travel keeps the size given at creation. With a width of
  // 300 and a normalized value of 0.25, the knob sits 75 from the left edge.
  const auto follow = [shownFill, knob, &slider, width = size.x](float) {
    const float at = slider.normalizedValue();
    if (platform::Image* f = shownFill.get()) f->fillAmount = at;
    if (knob) knob->anchoredPosition.x = at * width;
  };
  slider.onValueChanged.addListener(follow);
  // Run once by hand, so the parts match the starting value before any change is reported.
  follow(slider.value());
  return slider;
}

}  // namespace widgets
