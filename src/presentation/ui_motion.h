// Moves and pop-ins of UI elements: tweens of a rectangle's anchored position and of its scale.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/tween.h"
#include "platform/engine/tween_handle.h"

namespace presentation {

// Tweens the anchored x or y (canvas units) of `element`'s rectangle to `value`, linearly unless
// the handle says otherwise. The start is read when the tween begins, after any delay, and
// `onBegin` runs then. An element without a rectangle gets no tween.
platform::TweenHandle moveAnchoredTo(platform::GameObject& element, platform::Axes axis,
                                     float value, float seconds,
                                     std::function<void()> onBegin = {});

// Sets `element` to scale (0, 0) now and grows it back to `scale` in 0.5 s with the spring ease
// after `delaySeconds`.
void popIn(platform::GameObject& element, platform::Vector3 scale, float delaySeconds);

using ElementList = std::vector<platform::Ref<platform::GameObject>>;

// The pop-in delays of the complete page's titles, figures and buttons, in that order: with n the
// running number over all three lists and i the index in its own list, (n + 2 + i) / 50 s for
// titles and (n + 2 + i) / 30 s for the rest.
struct CompletePageDelays {
  std::vector<float> titles, figures, buttons;
};
CompletePageDelays completePageDelays(std::size_t titles, std::size_t figures, std::size_t buttons);

// The fail page's: buttons first with (n + 2 + i) / 20 + 1 s, then titles with (n + i) / 15 + 1 s,
// then figures with (n + i) / 20 + 1 s, n counted from the first button.
struct FailPageDelays {
  std::vector<float> buttons, titles, figures;
};
FailPageDelays failPageDelays(std::size_t buttons, std::size_t titles, std::size_t figures);

}  // namespace presentation
