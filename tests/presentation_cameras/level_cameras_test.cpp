// The cameras in the shipped level scene: the opening view, docking, the boat's own settings.
#include <gtest/gtest.h>

#include "../scenes/running_level.h"
#include "camera_rig.h"
#include "platform/render/camera.h"
#include "presentation/CameViewManager.h"
#include "presentation/MiniMapHandler.h"

namespace {

using scenes_test::RunningLevel;
using scenes_test::shippedData;

constexpr float kWaterline = 124.0f;

platform::Transform& anchorOf(RunningLevel& level, const char* name) {
  return *level.boat().transform().findDeep(name);
}

bool viewCameraDrives() {
  const presentation::CameViewManager* cameras = sceneComponent<presentation::CameViewManager>();
  return cameras && cameras->view_Cam->enabled() && !cameras->Swipe_Cam->enabled();
}

TEST(LevelCameras, TheLevelOpensInTheBackViewThroughTheMainCamera) {
  RunningLevel level(1, 1);
  level.run(2);
  EXPECT_EQ(testLevel().camviewvalue, level::LevelState::kBackView);
  EXPECT_TRUE(viewCameraDrives());
  platform::Camera* main = platform::Camera::main();
  ASSERT_NE(main, nullptr);
  EXPECT_FLOAT_EQ(main->cullDistance(8), 50.0f);  // figures only close by
  const platform::Vector3 back =
      anchorOf(level, "BackCamera").position() + platform::Vector3(0.0f, 0.5f, 0.0f);
  EXPECT_TRUE(cameras_test::near(main->transform().position(), back, 0.01f));
}

TEST(LevelCameras, DockingAtThePickupShowsTheDoorViewUntilTheBoatIsReleased) {
  // Level 2: level 1's tutorial holds the game at its first prompt.
  const auto& data = shippedData().levels[1];
  RunningLevel level(2, 1);
  level.run(2);
  level.placeBoat({data.pickup.dock.center.x, kWaterline, data.pickup.dock.center.z},
                  data.pickup.dock.yaw);
  level.run(1);
  EXPECT_TRUE(viewCameraDrives());
  level.run(static_cast<int>(4.0f / RunningLevel::kFrame));
  EXPECT_EQ(testLevel().camviewvalue, level::LevelState::kDoorView);
  const platform::Transform& camera = platform::Camera::main()->transform();
  EXPECT_LT(glm::distance(camera.position(), anchorOf(level, "DoorCamera").position()), 0.5f);
  const platform::GameObject* door = platform::GameObject::findWithTag("Door");
  ASSERT_NE(door, nullptr);
  EXPECT_TRUE(cameras_test::looksAt(camera, door->transform().position()));
  level.run(static_cast<int>(3.5f / RunningLevel::kFrame));
  EXPECT_FALSE(viewCameraDrives());
  EXPECT_TRUE(sceneComponent<presentation::CameViewManager>()->Swipe_Cam->enabled());
}

TEST(LevelCameras, TheSwipeCameraKeepsTheChosenBoatsDistanceAndTheMapItsShips) {
  constexpr int kShip = 7;
  RunningLevel level(6, kShip);
  level.run(2);
  const auto& settings = shippedData().boats[kShip - 1].cameraSettings;
  const presentation::CraneCameraControl& swipe =
      *sceneComponent<presentation::CraneCameraControl>();
  EXPECT_FLOAT_EQ(swipe.distance, settings.swipeDistance);
  EXPECT_FLOAT_EQ(swipe.height, settings.swipeHeight);
  const auto* map = level.object("MiniMap").getComponent<presentation::MiniMapHandler>();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->_EnemyArray.size(),
            platform::GameObject::findGameObjectsWithTag("AI_SHIP").size());
  EXPECT_FALSE(map->_EnemyArray.empty());
  EXPECT_EQ(map->landmarks.front().targets.size(), shippedData().levels[5].rings.size());
}

}  // namespace
