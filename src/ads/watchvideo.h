// The continue offer page: a count-down ring, the watch-video button and the way out.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/graphic.h"

class watchvideo : public platform::Component {
 public:
  std::vector<platform::Ref<platform::GameObject>> AllButtons;
  platform::Ref<platform::Image> RoundBar;  // radial fill of the count-down ring
  float fillamount = 1.0f;
  bool ispopupOpen = false;  // the count-down runs

  static inline watchvideo* Instance = nullptr;
  // The boat and the pose a continue puts it back at; updated at spawn and at every ring.
  static inline platform::Ref<platform::GameObject> Ship;
  static inline platform::Vector3 ShipPosi{0.0f, 0.0f, 0.0f};
  static inline platform::Quaternion ShipRot{1.0f, 0.0f, 0.0f, 0.0f};

  // The ring's share lost per frame: it runs out 200 frames after ShowBar.
  static constexpr float kFillPerFrame = 0.005f;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ShowBar();
  void ShowVideo();
  void CloseThePage();
};
