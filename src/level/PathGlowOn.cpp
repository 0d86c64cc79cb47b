// Finding the guide-path segments and showing them one after another.
#include "level/PathGlowOn.h"

#include <string>

#include "level/Path_Follow.h"
#include "platform/engine/game_object.h"
#include "widgets/visibility.h"

namespace level {

namespace {

constexpr int kLastSegment = 11;

std::string segmentName(int number) {
  return "Path" + std::to_string(number);
}

}  // namespace

void PathGlowOn::Awake() {
  state_.guidePath = this;
}

void PathGlowOn::Start() {
  const std::size_t count = platform::GameObject::findGameObjectsWithTag("Path").size();
  pathArray.clear();
  for (std::size_t i = 0; i < count; ++i) {
    pathArray.emplace_back(platform::GameObject::find(segmentName(static_cast<int>(i) + 1)));
  }
  for (const auto& segment : pathArray) widgets::setShown(segment, false);
  if (!pathArray.empty()) widgets::setShown(pathArray.front(), true);
}

void PathGlowOn::NextPath() {
  const Path_Follow* progress = state_.guideProgress.get();
  if (!progress) return;
  const float passed = progress->PathNumber;
  if (passed < 1.0f || passed >= kLastSegment || passed != static_cast<int>(passed)) return;
  const int n = static_cast<int>(passed);
  const std::string next = segmentName(n + 1);
  for (std::size_t i = static_cast<std::size_t>(n); i < pathArray.size(); ++i) {
    const platform::GameObject* segment = pathArray[i].get();
    if (segment && segment->name() == next) {
      widgets::setShown(pathArray[i], true);
      return;
    }
  }
}

}  // namespace level
