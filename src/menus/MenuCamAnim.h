// The menu camera: drifts between three viewpoints while keeping the boat in view, framed on a spot
// of the menu's layout when it is given one.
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
  // A UI element whose middle is where the boat shows on screen; the screen's middle without one.
  ObjectRef BoatSpot;

  void Main_Pos() { camPos = FirstCamPos; }
  void cAMOGG() { camPos = FirstCamPos; }
  void LvlSel_Pos() { camPos = SecCamPos; }
  void Sett_Pos() { camPos = SettCamPos; }

  void Start() override;
  void Update() override;

 private:
  void frameOnSpot(platform::Vector3 boat);
};

}  // namespace menus
