// The menus' follow camera: damped yaw the short way round, damped height, fixed distance.
#include <gtest/gtest.h>

#include <cmath>

#include "menus/ship_store/MenuCamForShip.h"
#include "platform/engine/game_object.h"
#include "settings_fixture.h"

namespace menus_store_tests {
namespace {

TEST(MenuCamForShip, TurnsTheShortWayRisesByItsDampingAndStaysItsDistanceBehind) {
  FreshGame game;
  platform::GameObject& boat = platform::GameObject::create("Boat");
  boat.transform().setEulerAngles({0.0f, 350.0f, 0.0f});
  platform::GameObject& camera = platform::GameObject::create("Camera");
  camera.transform().setEulerAngles({0.0f, 10.0f, 0.0f});
  auto& follow = camera.addComponent<menus::MenuCamForShip>();
  follow.target = boat;
  game.run(0.02f);

  // One frame of 0.02 s: a share 3 x 0.02 of the 20 degrees back through north, and of the rise.
  const float yaw = glm::radians(10.0f - 20.0f * 0.06f);
  const platform::Vector3 at = camera.transform().position();
  EXPECT_NEAR(at.x, -15.0f * std::sin(yaw), 1e-3f);
  EXPECT_NEAR(at.z, -15.0f * std::cos(yaw), 1e-3f);
  EXPECT_NEAR(at.y, 5.0f * 0.06f, 1e-4f);

  game.run(5.0f);
  const platform::Vector3 settled = camera.transform().position();
  EXPECT_NEAR(settled.y, 5.0f, 1e-3f);
  EXPECT_NEAR(glm::length(platform::Vector2(settled.x, settled.z)), 15.0f, 1e-3f);
  const platform::Vector3 ahead = camera.transform().forward();
  EXPECT_GT(glm::dot(ahead, glm::normalize(-settled)), 0.9999f);
}

}  // namespace
}  // namespace menus_store_tests
