// A small level for the camera tests: a boat with its camera anchors and door, and the cameras.
#pragma once

#include <cmath>

#include <gtest/gtest.h>

#include "../level/test_level.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_system.h"
#include "presentation/level_cameras.h"

namespace cameras_test {

inline constexpr float kFrame = 0.02f;  // one physics step per frame
inline constexpr int kWidth = 1200;
inline constexpr int kHeight = 800;

// Anchor poses on the boat: position and pitch/yaw in degrees.
struct AnchorPose {
  const char* name;
  platform::Vector3 position;
  platform::Vector3 euler;
};

inline constexpr AnchorPose kAnchors[] = {
    {"BackCamera", {0.0f, 4.5f, -14.0f}, {14.0f, 0.0f, 0.0f}},
    {"CamPos", {0.0f, 14.0f, -17.0f}, {35.0f, 0.0f, 0.0f}},
    {"CubeCamera", {0.0f, 14.0f, -17.0f}, {35.0f, 0.0f, 0.0f}},
    {"FrontCam", {0.0f, 2.6f, 3.0f}, {8.0f, 0.0f, 0.0f}},
    {"PLAYER", {0.0f, 1.5f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {"DoorCamera", {-8.0f, 3.0f, -1.0f}, {12.0f, 90.0f, 0.0f}},
};

inline bool near(platform::Vector3 a, platform::Vector3 b, float tolerance = 1e-3f) {
  return glm::distance(a, b) <= tolerance;
}

// The camera's forward direction points at `target`.
inline bool looksAt(const platform::Transform& camera, platform::Vector3 target) {
  return glm::dot(camera.forward(), glm::normalize(target - camera.position())) > 0.9999f;
}

class CameraRig {
 public:
  explicit CameraRig(platform::Vector3 boatAt = {30.0f, 0.0f, 40.0f}, float boatYaw = 0.0f) {
    platform::Input::reset();
    platform::Screen::setSize(kWidth, kHeight);
    world.addSystem(ui);
    platform::World::Batch batch(world);
    boat = &platform::GameObject::create("Boat");
    boat->setTag("Vehicle");
    boat->transform().setPositionAndRotation(boatAt, platform::eulerDegrees(0.0f, boatYaw, 0.0f));
    for (const AnchorPose& a : kAnchors) {
      platform::GameObject& anchor = platform::GameObject::create(a.name, &boat->transform());
      anchor.transform().setLocalPosition(a.position);
      anchor.transform().setLocalEulerAngles(a.euler);
    }
    door = &platform::GameObject::create("DoorSetup", &boat->transform());
    door->setTag("Door");
    door->transform().setLocalPosition({-1.5f, 1.5f, -1.0f});
    cameras = presentation::buildLevelCameras(~0u, world.makeSceneValue<level::LevelState>());
  }
  ~CameraRig() {
    world.removeSystem(ui);
    platform::Input::reset();
  }
  CameraRig(const CameraRig&) = delete;
  CameraRig& operator=(const CameraRig&) = delete;

  void frames(int count) {
    for (int i = 0; i < count; ++i) world.step(kFrame);
  }
  platform::Transform& camera() const { return cameras.view->transform(); }
  platform::Transform& anchor(const char* name) const { return *boat->transform().find(name); }
  bool viewCameraOn() const { return cameras.view->enabled(); }
  bool swipeCameraOn() const { return cameras.swipe->enabled(); }

  platform::World world;
  platform::UiSystem ui;
  platform::GameObject* boat = nullptr;
  platform::GameObject* door = nullptr;
  presentation::LevelCameras cameras;
};

}  // namespace cameras_test
