// The level's guide path: one glowing segment shown at a time, "Path1" to "Path11".
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

class PathGlowOn : public platform::Component {
 public:
  std::vector<platform::Ref<platform::GameObject>> pathArray;  // entry i is "Path" + (i + 1)

  static inline PathGlowOn* PathGlowScript = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Shows the segment after the ones the boat has passed.
  void NextPath();
};
