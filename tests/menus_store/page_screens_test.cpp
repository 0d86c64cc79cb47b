// The store and reward pages drawn offscreen at 16:9, 20:9 and 4:3: every control inside the
// screen and clear of the others, and a picture of each kept in the test's temporary folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "menus/daily/daily_pages.h"
#include "menus/daily/fact_page.h"
#include "menus/menu_run.h"
#include "menus/wheel/wheel_page.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/renderer.h"
#include "platform/ui/controls.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/video/game_window.h"
#include "scenes/ship_select/ship_select_scene.h"
#include "settings_fixture.h"
#include "shipped_data.h"

namespace menus_store_tests {
namespace {

struct ScreenSize {
  const char* name;
  int width;
  int height;
};
constexpr ScreenSize kScreens[] = {{"16x9", 1280, 720}, {"20x9", 1600, 720}, {"4x3", 1024, 768}};

struct PageCase {
  const char* name;
  std::function<void(platform::GameObject& canvas)> build;  // builds and shows the page
  int shipOnShow = 1;  // without a builder: the ship selection, paged to this ship
};

void showOn(platform::GameObject* page) {
  ASSERT_NE(page, nullptr);
  page->setActive(true);
}

// One of the menu's reward pages on its own, the seven-day page put away.
void showAlone(platform::GameObject* page, const menus::DailyRewardPages& pages) {
  pages.dailyReward->setActive(false);
  showOn(page);
}

const PageCase kPages[] = {
    {"ship_select", nullptr},
    {"ship_select_locked", nullptr, 2},
    {"daily_reward",
     [](platform::GameObject& canvas) {
       menus::buildDailyRewardPages(canvas, {100, 200, 300, 500, 750, 1000, 2000});
     }},
    {"gift_boxes",
     [](platform::GameObject& canvas) {
       const auto pages = menus::buildDailyRewardPages(canvas);
       showAlone(pages.giftBox, pages);
     }},
    {"free_coins",
     [](platform::GameObject& canvas) {
       const auto pages = menus::buildDailyRewardPages(canvas);
       showAlone(pages.freeCoins, pages);
     }},
    {"fortune_wheel",
     [](platform::GameObject& canvas) { showOn(menus::buildFortuneWheelPage(canvas).page); }},
    {"fact_page", [](platform::GameObject& canvas) { showOn(&menus::buildFactPage(canvas)); }},
};

class PageScreens : public testing::TestWithParam<ScreenSize> {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    folder = std::filesystem::path(::testing::TempDir()) /
             ("menus_store_screens_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  std::filesystem::path folder;
};

// The screen rectangles of the active buttons.
std::vector<std::pair<std::string, platform::Rect>> buttonsOn(platform::World& world) {
  std::vector<std::pair<std::string, platform::Rect>> out;
  for (const auto& o : world.objects()) {
    if (!o->activeInHierarchy() || !o->getComponent<platform::Button>()) continue;
    out.emplace_back(o->name(), o->getComponent<platform::RectTransform>()->screenRect());
  }
  return out;
}

bool overlap(const platform::Rect& a, const platform::Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_P(PageScreens, EveryControlIsOnScreenAndClearOfTheOthers) {
  const ScreenSize screen = GetParam();
  for (const PageCase& page : kPages) {
    SCOPED_TRACE(page.name);
    menus::MenuRun run;  // outlives the scenes of `game`
    FreshGame game;
    auto window = platform::GameWindow::open("pages", screen.width, screen.height);
    ASSERT_TRUE(window) << "no offscreen GLES 3 context";
    auto renderer = platform::Renderer::create(*window);
    ASSERT_TRUE(renderer);
    game.world->addSystem(*renderer);
    platform::Screen::setSize(screen.width, screen.height);
    if (page.build) {
      platform::World::Batch batch(*game.world);
      page.build(game.canvas());
    } else {
      platform::SceneManager::registerScene(
          scenes::kShipSelectScene, [&run] { scenes::buildShipSelect(shippedData(), run); });
      game.world->openScene(scenes::kShipSelectScene);
      game.run(0.1f);
      for (int ship = 1; ship < page.shipOnShow; ++ship)
        game.press(scenes::ship_select_names::kNext);
      // The camera glides on to the boat.
      game.run(page.shipOnShow > 1 ? 2.5f : 0.0f);
    }
    game.run(0.6f);

    const auto buttons = buttonsOn(*game.world);
    EXPECT_FALSE(buttons.empty());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const auto& [name, rect] = buttons[i];
      EXPECT_GE(rect.min.x, 0.0f) << name;
      EXPECT_GE(rect.min.y, 0.0f) << name;
      EXPECT_LE(rect.max.x, static_cast<float>(screen.width)) << name;
      EXPECT_LE(rect.max.y, static_cast<float>(screen.height)) << name;
      // A thumb covers about 40 pixels at this size.
      EXPECT_GE(rect.size().y, 40.0f) << name;
      for (std::size_t j = i + 1; j < buttons.size(); ++j) {
        EXPECT_FALSE(overlap(rect, buttons[j].second)) << name << " and " << buttons[j].first;
      }
    }
    const auto file = folder / (std::string(page.name) + "_" + screen.name + ".png");
    EXPECT_TRUE(renderer->captureScreenshot(file));
    game.world->removeSystem(*renderer);
  }
  std::cout << "pictures in " << folder << "\n";
}

INSTANTIATE_TEST_SUITE_P(Screens, PageScreens, testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace menus_store_tests
