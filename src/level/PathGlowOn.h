// The level's guide path: one glowing segment shown at a time, "Path1" to "Path11".
#pragma once

#include <vector>

#include "level/LevelPart.h"
#include "platform/engine/object_ref.h"

namespace level {

class PathGlowOn : public LevelPart {
 public:
  using LevelPart::LevelPart;

  std::vector<platform::Ref<platform::GameObject>> pathArray;  // entry i is "Path" + (i + 1)

  void Awake() override;
  void Start() override;

  // Shows the segment after the ones the boat has passed.
  void NextPath();
};

}  // namespace level
