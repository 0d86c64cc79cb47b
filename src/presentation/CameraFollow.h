// The level's view camera: five fixed viewpoints carried by the boat, stepped by the camera button.
#pragma once

#include "level/LevelPart.h"
#include "platform/engine/object_ref.h"

namespace presentation {

class CraneCameraControl;

class CameraFollow : public level::LevelPart {
 public:
  using level::LevelPart::LevelPart;

  // The boat and its anchors, found in the second set-up step when left empty.
  platform::Ref<platform::GameObject> Player1;      // tagged "Vehicle"
  platform::Ref<platform::GameObject> Back_Camara;  // "BackCamera"
  platform::Ref<platform::GameObject> Campos;       // "CamPos", set loose to chase CubeCamara
  platform::Ref<platform::GameObject> CubeCamara;   // "CubeCamera"
  platform::Ref<platform::GameObject> FrontCam;     // "FrontCam"
  platform::Ref<platform::GameObject> CamCentre;    // "PLAYER"
  platform::Ref<platform::GameObject> Door_Camara;  // "DoorCamera"
  platform::Ref<platform::GameObject> Door;         // tagged "Door"
  // Orbiting a crash takes over from every viewpoint.
  platform::Ref<CraneCameraControl> swipe;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  // Steps 1, 2, 3, 4, 1, ...; from the start view 5 the first step gives 1.
  void CameraSwitch();

 private:
  void FindAnchors();
  platform::GameObject* LooseTopAnchor();
  void TopView();
  void BowView();
  void SecondTopView();
  void DoorView();
  void BackView();
};

}  // namespace presentation
