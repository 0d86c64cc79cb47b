// The script's clock stands still while a scene or a control is awaited: the steps after a wait
// count from the moment the scene opens or the control shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/script.h"
#include "app/script_player.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/ui/controls.h"

namespace {

constexpr double kFrame = 0.1;
constexpr double kMenuOpensAt = 1.0;

struct WaitCase {
  const char* script;
  std::vector<double> backKeyAt;  // the frames that start with the back key pressed
};

TEST(ScriptClock, AWaitForASceneHoldsTheStepsAfterItUntilTheSceneOpens) {
  const WaitCase cases[] = {
      {"0 wait-scene MenuScene\n0.5 key back\n", {1.5}},
      // Open already: no hold.
      {"0.2 wait-scene Start\n0.5 key back\n", {0.5}},
      // Steps before the wait keep their times; the ones after count from the wait's own time.
      {"0.3 key back\n0.4 wait-scene MenuScene\n0.6 key back\n", {0.3, 1.2}},
      // A second wait for a scene that is open goes straight on.
      {"0 wait-scene MenuScene\n0 wait-scene MenuScene\n0.2 key back\n", {1.2}},
  };
  for (const WaitCase& c : cases) {
    platform::SceneManager::registerScene("Start", [] {});
    platform::SceneManager::registerScene("MenuScene", [] {});
    platform::World world;
    platform::Input::reset();
    world.openScene("Start");
    const auto parsed = app::script::parse(c.script, "s.txt");
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    app::ScriptPlayer player(parsed.steps);
    std::vector<double> pressedAt;
    for (int frame = 0; frame < 30; ++frame) {
      const double at = frame * kFrame;
      if (frame == static_cast<int>(kMenuOpensAt / kFrame)) world.openScene("MenuScene");
      player.beforeFrame(at);
      if (platform::Input::getKey(platform::Key::Back)) pressedAt.push_back(at);
    }
    ASSERT_EQ(pressedAt.size(), c.backKeyAt.size()) << c.script;
    for (std::size_t i = 0; i < pressedAt.size(); ++i) {
      EXPECT_NEAR(pressedAt[i], c.backKeyAt[i], 1e-9) << c.script;
    }
  }
}

// The display-name dialog opens only after a sign-in that runs in real time: its close button
// is awaited, shown at 1 s, hidden and shown again at 2 s, and a press before it is not counted.
TEST(ScriptClock, AWaitForAControlHoldsUntilItIsActiveAndInteractable) {
  platform::SceneManager::registerScene("MenuScene", [] {});
  platform::World world;
  platform::Input::reset();
  world.openScene("MenuScene");
  platform::GameObject& dialog = world.createObject("Name Dialog Close");
  auto& button = dialog.addComponent<platform::Button>();
  dialog.setActive(false);
  const auto parsed = app::script::parse(
      "0 wait-control Name Dialog Close\n0.5 key back\n0.5 wait-control Name Dialog Close\n"
      "0.6 key back\n",
      "s.txt");
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  app::ScriptPlayer player(parsed.steps);
  std::vector<double> pressedAt;
  for (int frame = 0; frame < 40; ++frame) {
    const double at = frame * kFrame;
    if (frame == 10) dialog.setActive(true);
    if (frame == 15) button.interactable = false;
    if (frame == 20) button.interactable = true;
    player.beforeFrame(at);
    if (platform::Input::getKey(platform::Key::Back)) pressedAt.push_back(at);
  }
  ASSERT_EQ(pressedAt.size(), 2u);
  EXPECT_NEAR(pressedAt[0], 1.5, 1e-9);
  EXPECT_NEAR(pressedAt[1], 2.1, 1e-9);
}

}  // namespace
