// Buttons, sliders and press/release bindings of the UI.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/pointer_target.h"

namespace platform {

// A list of listeners, called in the order they were added.
template <class... Args>
class UiEvent {
 public:
  void addListener(std::function<void(Args...)> listener) {
    listeners_.push_back(std::move(listener));
  }
  void removeAllListeners() { listeners_.clear(); }
  void invoke(Args... args) const {
    // A copy: a listener may add or remove listeners.
    const auto listeners = listeners_;
    for (const auto& l : listeners) l(args...);
  }
  std::size_t size() const { return listeners_.size(); }

 private:
  std::vector<std::function<void(Args...)>> listeners_;
};

class Button : public PointerTarget {
 public:
  bool interactable = true;
  UiEvent<> onClick;

  // Runs the click as a tap would: nothing when not interactable or not active.
  bool click();
  // Whether a click now would run its listeners.
  bool takesClicks() const { return interactable && isActiveAndEnabled(); }
  void OnPointerClick(const PointerEvent&) override { click(); }
};

// Press and release bindings, as the level's steering buttons use them.
class EventTrigger : public PointerTarget {
 public:
  UiEvent<const PointerEvent&> onPointerDown;
  UiEvent<const PointerEvent&> onPointerUp;
  UiEvent<const PointerEvent&> onDrag;

  void OnPointerDown(const PointerEvent& e) override { onPointerDown.invoke(e); }
  void OnPointerUp(const PointerEvent& e) override { onPointerUp.invoke(e); }
  void OnDrag(const PointerEvent& e) override { onDrag.invoke(e); }
};

class Slider : public PointerTarget {
 public:
  enum class Direction { LeftToRight, BottomToTop };
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  Direction direction = Direction::LeftToRight;
  UiEvent<float> onValueChanged;
  UiEvent<const PointerEvent&> onPointerUp;

  float value() const { return value_; }
  // Clamps (and rounds, for whole numbers); listeners hear of a change only.
  void setValue(float value);
  // 0 to 1 along the slider.
  float normalizedValue() const;

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override { onPointerUp.invoke(e); }

 private:
  void setFromPointer(Vector2 position);
  float value_ = 0.0f;
};

}  // namespace platform
