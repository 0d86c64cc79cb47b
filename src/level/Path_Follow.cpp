// Counting a guide-path segment when the boat enters the one that follows the count.
#include "level/Path_Follow.h"

#include <string>

#include "level/PathGlowOn.h"
#include "platform/engine/game_object.h"

namespace level {

namespace {

constexpr int kLastSegment = 11;
constexpr int kSegmentRemovedAtOnce = 4;
constexpr float kRemoveDelay = 0.2f;

}  // namespace

void Path_Follow::Start() {
  PathNumber = 0.0f;
  state_.guideProgress = this;
}

void Path_Follow::OnTriggerEnter(platform::GameObject& other) {
  const int next = static_cast<int>(PathNumber) + 1;
  if (next > kLastSegment || static_cast<float>(next - 1) != PathNumber) return;
  if (other.name() != "Path" + std::to_string(next)) return;
  ToDestroy = other;
  platform::GameObject::destroy(other, next == kSegmentRemovedAtOnce ? 0.0f : kRemoveDelay);
  PathNumber += 1.0f;
  if (PathGlowOn* guide = state_.guidePath.get()) guide->NextPath();
}

}  // namespace level
