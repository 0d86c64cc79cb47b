// The continue offer page: a count-down ring, the watch-video button and the way out.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"

namespace ads {

class watchvideo : public platform::Component {
 public:
  std::vector<platform::Ref<platform::GameObject>> AllButtons;
  platform::Ref<platform::Image> RoundBar;  // radial fill of the count-down ring
  float fillamount = 1.0f;
  bool ispopupOpen = false;  // the count-down runs

  // The offer closed without a video: the fail page follows.
  platform::UiEvent<> onClosed;

  // The ring's share lost per frame: it runs out 200 frames after ShowBar.
  static constexpr float kFillPerFrame = 0.005f;

  void OnEnable() override;
  void Start() override;
  void Update() override;

  void ShowBar();
  void ShowVideo();
  void CloseThePage();
};

}  // namespace ads
