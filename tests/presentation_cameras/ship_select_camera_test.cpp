// The ship-selection camera: gliding to the boat on show, a bad index, the reset key, the music.
#include <gtest/gtest.h>

#include <vector>

#include "camera_rig.h"
#include "platform/engine/tween_facade.h"
#include "presentation/CamForTS.h"

using platform::GameObject;
using platform::Vector3;

namespace {

struct SelectionScene {
  SelectionScene() {
    platform::Input::reset();
    world.addSystem(ui);
    platform::World::Batch batch(world);
    for (int i = 0; i < 3; ++i) {
      GameObject& spot = GameObject::create("ShipView");
      spot.transform().setPositionAndRotation({10.0f * static_cast<float>(i), 2.0f, -8.0f},
                                              platform::eulerDegrees(10.0f, 0.0f, 0.0f));
      camera.Truck_CamPos.emplace_back(spot);
    }
    camera.Menu_BGS = &GameObject::create("Menu_BGS").addComponent<platform::AudioSource>();
  }
  ~SelectionScene() { world.removeSystem(ui); }
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s / cameras_test::kFrame + 0.5f); ++i) {
      world.step(cameras_test::kFrame);
    }
  }
  Vector3 goal(int i) const {
    return camera.Truck_CamPos[static_cast<std::size_t>(i)]->transform().position() +
           Vector3(0.5f, 0.0f, 0.0f);
  }

  platform::World world;
  platform::UiSystem ui;
  presentation::CamForTS& camera =
      GameObject::create("Menu Camera").addComponent<presentation::CamForTS>();
};

TEST(ShipSelectionCamera, GlidesToTheShownBoatAndKeepsItsViewpointForAnIndexOutsideTheList) {
  SelectionScene scene;
  scene.seconds(4.0f);
  EXPECT_TRUE(cameras_test::near(scene.camera.transform().position(), scene.goal(0), 0.01f));
  const Vector3 start = scene.camera.transform().position();
  scene.camera.At_FirstTruck(2);
  scene.seconds(cameras_test::kFrame);
  // Two per second of the way left, each frame.
  EXPECT_TRUE(cameras_test::near(scene.camera.transform().position(),
                                 start + (scene.goal(2) - start) * 0.04f));
  for (int bad : {-1, 3}) {
    scene.camera.At_FirstTruck(bad);
    EXPECT_EQ(scene.camera.camPos.get(), scene.camera.Truck_CamPos[2].get()) << bad;
  }
  EXPECT_TRUE(scene.camera.Is_Sart);
  platform::Input::pressKey(platform::Key::P);
  scene.seconds(cameras_test::kFrame);
  EXPECT_EQ(scene.camera.camPos.get(), scene.camera.Truck_CamPos[0].get());
}

TEST(ShipSelectionCamera, ABoatFramedBeforeTheCameraStartsStaysFramedAndTheMusicFadesIn) {
  SelectionScene scene;
  scene.camera.At_FirstTruck(1);
  scene.seconds(3.0f);
  EXPECT_EQ(scene.camera.camPos.get(), scene.camera.Truck_CamPos[1].get());
  EXPECT_TRUE(scene.camera.Menu_BGS->isPlaying());
  EXPECT_NEAR(scene.camera.Menu_BGS->volume(), 0.75f, 0.02f);
}

}  // namespace
