// The view camera's five viewpoints, one smoothing step per physics step.
#include "presentation/CameraFollow.h"

#include <string_view>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "presentation/CraneCameraControl.h"
#include "presentation/camera_smoothing.h"

namespace presentation {

using platform::GameObject;
using platform::Ref;
using platform::Vector3;
using presentation::approach;
using presentation::followShare;

namespace {

// Rates per second at which each view closes on its anchor.
constexpr float kTopAnchorRate = 3.0f;
constexpr float kTopCameraRate = 5.0f;
constexpr float kSecondTopRate = 3.0f;
constexpr float kDoorRate = 2.0f;
constexpr float kBackRate = 50.0f;

const Vector3 kTopViewOffset{0.0f, 0.0f, 1.0f};
const Vector3 kSecondTopOffset{0.0f, 3.0f, -10.0f};
const Vector3 kBackViewLift{0.0f, 0.5f, 0.0f};

void findOnBoat(Ref<GameObject>& anchor, GameObject& boat, std::string_view name) {
  if (anchor) return;
  if (platform::Transform* found = boat.transform().findDeep(name)) anchor = &found->gameObject();
}

}  // namespace

void CameraFollow::Awake() {
  state_.camviewvalue = level::LevelState::kBackView;
}

void CameraFollow::Start() {
  FindAnchors();
}

void CameraFollow::FindAnchors() {
  if (!Player1) Player1 = GameObject::findWithTag("Vehicle");
  GameObject* boat = Player1.get();
  if (!boat) {
    Log::warning("the view camera finds no boat tagged \"Vehicle\"");
    return;
  }
  findOnBoat(Back_Camara, *boat, "BackCamera");
  findOnBoat(Campos, *boat, "CamPos");
  findOnBoat(CubeCamara, *boat, "CubeCamera");
  findOnBoat(FrontCam, *boat, "FrontCam");
  findOnBoat(CamCentre, *boat, "PLAYER");
  findOnBoat(Door_Camara, *boat, "DoorCamera");
  if (!Door) Door = GameObject::findWithTag("Door");
}

void CameraFollow::FixedUpdate() {
  if (const CraneCameraControl* crane = swipe.get(); crane && crane->islevelFial) {
    return;
  }
  switch (state_.camviewvalue) {
    case level::LevelState::kTopView:
      TopView();
      break;
    case level::LevelState::kBowView:
      BowView();
      break;
    case level::LevelState::kSecondTopView:
      SecondTopView();
      break;
    case level::LevelState::kDoorView:
      DoorView();
      break;
    case level::LevelState::kBackView:
      BackView();
      break;
    default:
      break;
  }
}

void CameraFollow::CameraSwitch() {
  int& view = state_.camviewvalue;
  view = view + 1 > level::LevelState::kDoorView ? level::LevelState::kTopView : view + 1;
}

GameObject* CameraFollow::LooseTopAnchor() {
  GameObject* anchor = Campos.get();
  // The top anchor trails the boat's own anchor rather than riding on it; it is set loose when a
  // top view first needs it, so it starts from its place on the boat.
  if (anchor) anchor->transform().setParent(nullptr, true);
  return anchor;
}

void CameraFollow::TopView() {
  GameObject* anchor = LooseTopAnchor();
  GameObject* cube = CubeCamara.get();
  GameObject* boat = Player1.get();
  if (!anchor || !cube || !boat) return;
  const float dt = platform::Time::deltaTime();
  platform::Transform& cam = transform();
  anchor->transform().setPosition(approach(anchor->transform().position(),
                                           cube->transform().position(),
                                           followShare(kTopAnchorRate, dt)));
  cam.setPosition(approach(cam.position(), anchor->transform().position() + kTopViewOffset,
                           followShare(kTopCameraRate, dt)));
  cam.lookAt(boat->transform().position());
  cam.setParent(&cube->transform(), true);
}

void CameraFollow::BowView() {
  GameObject* bow = FrontCam.get();
  if (!bow) return;
  platform::Transform& cam = transform();
  cam.setPositionAndRotation(bow->transform().position(), bow->transform().rotation());
  cam.setParent(&bow->transform(), true);
}

void CameraFollow::SecondTopView() {
  GameObject* anchor = LooseTopAnchor();
  GameObject* cube = CubeCamara.get();
  GameObject* centre = CamCentre.get();
  if (!anchor || !cube || !centre) return;
  const float share = followShare(kSecondTopRate, platform::Time::deltaTime());
  platform::Transform& cam = transform();
  // The anchor keeps only that share of its offset from the boat's top anchor.
  anchor->transform().setPosition(
      approach(cube->transform().position(), anchor->transform().position(), share));
  cam.setPosition(
      approach(cam.position(), anchor->transform().position() + kSecondTopOffset, share));
  cam.lookAt(centre->transform().position());
  cam.setParent(&cube->transform(), true);
}

void CameraFollow::DoorView() {
  GameObject* viewpoint = Door_Camara.get();
  GameObject* door = Door.get();
  if (!viewpoint || !door) return;
  platform::Transform& cam = transform();
  cam.setPosition(approach(cam.position(), viewpoint->transform().position(),
                           followShare(kDoorRate, platform::Time::deltaTime())));
  cam.lookAt(door->transform().position());
  cam.setParent(nullptr, true);
}

void CameraFollow::BackView() {
  GameObject* back = Back_Camara.get();
  if (!back) return;
  const float share = followShare(kBackRate, platform::Time::deltaTime());
  platform::Transform& cam = transform();
  cam.setParent(nullptr, true);
  cam.setPosition(approach(cam.position(), back->transform().position() + kBackViewLift, share));
  cam.setRotation(glm::slerp(cam.rotation(), back->transform().rotation(), share));
}

}  // namespace presentation
