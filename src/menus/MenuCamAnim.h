// The menu camera: drifts between three viewpoints while looking at the boat.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_ref.h"

namespace menus {

class MenuCamAnim : public platform::Component {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;

  MenuCamAnim();

  ObjectRef View;
  ObjectRef camPos;
  ObjectRef FirstCamPos;
  ObjectRef SecCamPos;
  ObjectRef SettCamPos;

  void Main_Pos() { camPos = FirstCamPos; }
  void cAMOGG() { camPos = FirstCamPos; }
  void LvlSel_Pos() { camPos = SecCamPos; }
  void Sett_Pos() { camPos = SettCamPos; }

  void Start() override;
  void Update() override;
};

}  // namespace menus
