// The ring rises and shrinks away, then is hidden.
#include "level/staranim.h"

#include "platform/engine/game_object.h"
#include "platform/engine/tween_facade.h"
#include "widgets/visibility.h"

namespace level {

namespace {

constexpr float kRise = 8.0f;
constexpr float kSeconds = 1.0f;
constexpr float kDelay = 0.1f;
constexpr float kHideAfter = 1.5f;

}  // namespace

staranim::staranim() {
  bindOperation("destroyring", [this] { destroyring(); });
}

void staranim::OnTriggerEnter(platform::GameObject& other) {
  if (!other.compareTag("Vehicle")) return;
  if (platform::GameObject* visible = ring.get()) {
    using platform::Tween;
    Tween::moveLocalTo(*visible, platform::Axes::Y, kRise, kSeconds)
        .setDelay(kDelay)
        .setEase(platform::Ease::Linear);
    Tween::scaleTo(*visible, platform::Vector3{0.0f}, kSeconds)
        .setDelay(kDelay)
        .setEase(platform::Ease::Linear);
  }
  Invoke("destroyring", kHideAfter);
}

void staranim::destroyring() {
  widgets::setShown(ring, false);
}

}  // namespace level
