// The menu pages at phone and tablet shapes: every control on screen, none over another, and
// the play buttons under the right thumb.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/ui/controls.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "running_game.h"
#include "scenes/menu/menu_names.h"
#include "state/StaticVariables.h"

namespace {

using menus_test::RunningGame;
using platform::Rect;
namespace names = scenes::menu_names;

struct Shape {
  int width;
  int height;
  const char* name;
};
constexpr Shape kShapes[] = {{1280, 720, "16:9"}, {1600, 720, "20:9"}, {960, 720, "4:3"}};

bool overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

struct Control {
  std::string name;
  Rect rect;
};

bool isUnder(const platform::GameObject& object, const platform::GameObject* root) {
  for (const platform::Transform* t = &object.transform(); t; t = t->parent()) {
    if (&t->gameObject() == root) return true;
  }
  return root == nullptr;
}

// The controls shown under `root`, or anywhere when it is null.
std::vector<Control> visibleControls(RunningGame& game, const platform::GameObject* root) {
  std::vector<Control> out;
  for (const auto& object : game.world().objects()) {
    if (object->isDestroyed() || !object->activeInHierarchy()) continue;
    if (!isUnder(*object, root)) continue;
    if (!object->getComponent<platform::Button>()) continue;
    const auto* rect = object->getComponent<platform::RectTransform>();
    if (rect && rect->screenRect().size().x > 1.0f)
      out.push_back({object->name(), rect->screenRect()});
  }
  return out;
}

// Every control inside the screen and clear of the others; with a dialog, those of the dialog,
// whose backdrop keeps the pointers off what lies under it.
void expectTidy(RunningGame& game, const Shape& shape, const char* page,
                const char* dialog = nullptr) {
  const std::vector<Control> controls =
      visibleControls(game, dialog ? &game.object(dialog) : nullptr);
  EXPECT_GE(controls.size(), 2u) << page;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const Rect& r = controls[i].rect;
    EXPECT_TRUE(r.min.x >= 0.0f && r.min.y >= 0.0f && r.max.x <= shape.width &&
                r.max.y <= shape.height)
        << page << " " << shape.name << ": " << controls[i].name << " off screen";
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      EXPECT_FALSE(overlap(r, controls[j].rect))
          << page << " " << shape.name << ": " << controls[i].name << " over " << controls[j].name;
    }
  }
}

void expectUnderRightThumb(RunningGame& game, const char* name, const Shape& shape) {
  const auto centre =
      game.object(name).getComponent<platform::RectTransform>()->screenRect().center();
  EXPECT_GT(centre.x, 0.6f * shape.width) << name << " " << shape.name;
  EXPECT_LT(centre.y, 0.4f * shape.height) << name << " " << shape.name;
}

class MenuLayout : public testing::TestWithParam<Shape> {
 protected:
  void SetUp() override { platform::Screen::setSize(GetParam().width, GetParam().height); }
  void TearDown() override { platform::Screen::setSize(1280, 720); }
};

TEST_P(MenuLayout, MainMenuAndSettingsFitTheScreen) {
  RunningGame game;
  game.open("MenuScene");
  game.run(3.0f);
  // A fresh player's first day opens the seven-day reward over the menu.
  game.press("DailyCloseButton");
  expectTidy(game, GetParam(), "main menu");
  expectUnderRightThumb(game, names::kPlay, GetParam());
  game.press(names::kExit);
  game.frame();
  expectTidy(game, GetParam(), "exit dialog", "ExitPage");
  game.press(names::kExitNo);
  game.press(names::kSettings);
  game.run(2.0f);
  expectTidy(game, GetParam(), "settings");
}

TEST_P(MenuLayout, ModePanelsAndLevelSelectionFitTheScreen) {
  RunningGame game;
  state::StaticVariables::sv_goToLvl = true;
  game.open("MenuScene");
  game.run(0.5f);
  expectTidy(game, GetParam(), "mode panel");
  game.press(names::kModeCareer);
  game.run(1.5f);
  expectTidy(game, GetParam(), "environment panel");
  game.press(names::kHarbour);
  game.run(3.0f);
  expectTidy(game, GetParam(), "level selection");
  expectUnderRightThumb(game, names::kPlayLevel, GetParam());
}

// Through the camera's drift between its viewpoints, the boat stays on its spot, clear of the
// main menu's title and name card.
TEST_P(MenuLayout, TheMenuCameraKeepsTheBoatClearOfTheMainMenu) {
  RunningGame game;
  game.open("MenuScene");
  game.run(3.0f);
  game.press("DailyCloseButton");
  const auto rectOf = [&game](const char* name) {
    return game.object(name).getComponent<platform::RectTransform>()->screenRect();
  };
  const Rect spot = rectOf("BoatSpot");
  for (const float seconds : {0.5f, 9.0f, 12.0f, 12.0f}) {
    game.run(seconds);
    const platform::Camera* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    const platform::Vector3 boat =
        camera->worldToScreenPoint(game.object("MenuBoat").transform().position());
    const platform::Vector2 onScreen(boat.x, boat.y);
    EXPECT_GT(boat.z, 0.0f);
    EXPECT_NEAR(onScreen.x, spot.center().x, 0.01f * GetParam().width) << GetParam().name;
    EXPECT_NEAR(onScreen.y, spot.center().y, 0.01f * GetParam().height) << GetParam().name;
    for (const char* name : {"NameCard", "MenuLogo", "SatsHeader"}) {
      EXPECT_FALSE(rectOf(name).contains(onScreen)) << name << " " << GetParam().name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuLayout, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<Shape>& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
