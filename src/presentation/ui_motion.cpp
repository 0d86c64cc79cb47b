// UI element tweens on the engine's value tween, and the result pages' pop-in timetables.
#include "presentation/ui_motion.h"

#include <memory>
#include <optional>

#include "platform/engine/tween_facade.h"
#include "platform/ui/rect_transform.h"

namespace presentation {

namespace {

constexpr float kPopSeconds = 0.5f;

// Delays of one list: n runs on from `first`, i from 0.
std::vector<float> delays(std::size_t count, std::size_t& n, float plus, float divisor,
                          float offset) {
  std::vector<float> out;
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i, ++n) {
    out.push_back((static_cast<float>(n + i) + plus) / divisor + offset);
  }
  return out;
}

}  // namespace

platform::TweenHandle moveAnchoredTo(platform::GameObject& element, platform::Axes axis,
                                     float value, float seconds, std::function<void()> onBegin) {
  auto* rect = element.getComponent<platform::RectTransform>();
  if (!rect) return {};
  const int index = axis == platform::Axes::X ? 0 : 1;
  platform::Ref<platform::RectTransform> target(rect);
  auto start = std::make_shared<std::optional<float>>();
  return platform::Tween::value(element, 0.0f, 1.0f, seconds,
                                [target, index, value, start, onBegin](float share) {
                                  platform::RectTransform* r = target.get();
                                  if (!r) return;
                                  if (!*start) {
                                    *start = r->anchoredPosition[index];
                                    if (onBegin) onBegin();
                                  }
                                  r->anchoredPosition[index] = **start + (value - **start) * share;
                                })
      .setEase(platform::Ease::Linear);
}

void popIn(platform::GameObject& element, platform::Vector3 scale, float delaySeconds) {
  element.transform().setLocalScale({0.0f, 0.0f, scale.z});
  platform::Tween::scaleTo(element, scale, kPopSeconds)
      .setDelay(delaySeconds)
      .setEase(platform::Ease::Spring);
}

CompletePageDelays completePageDelays(std::size_t titles, std::size_t figures,
                                      std::size_t buttons) {
  std::size_t n = 0;
  CompletePageDelays out;
  out.titles = delays(titles, n, 2.0f, 50.0f, 0.0f);
  out.figures = delays(figures, n, 2.0f, 30.0f, 0.0f);
  out.buttons = delays(buttons, n, 2.0f, 30.0f, 0.0f);
  return out;
}

FailPageDelays failPageDelays(std::size_t buttons, std::size_t titles, std::size_t figures) {
  std::size_t n = 0;
  FailPageDelays out;
  out.buttons = delays(buttons, n, 2.0f, 20.0f, 1.0f);
  out.titles = delays(titles, n, 0.0f, 15.0f, 1.0f);
  out.figures = delays(figures, n, 0.0f, 20.0f, 1.0f);
  return out;
}

}  // namespace presentation
