// Real frames of the menu, the level selection and the loading screen drawn offscreen at phone
// and tablet shapes. Set SATSFERRY_PICTURE_DIR to keep the PNGs.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/renderer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/video/game_window.h"
#include "running_game.h"
#include "scenes/loading/loading_scene.h"
#include "scenes/menu/menu_names.h"
#include "state/StaticVariables.h"

namespace {

using menus_test::RunningGame;
namespace names = scenes::menu_names;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
  // `x`, `y` in screen pixels from the bottom left, as the UI places things.
  std::array<int, 3> at(float x, float y) const {
    const int px = std::clamp(static_cast<int>(x), 0, width - 1);
    const int py = std::clamp(height - 1 - static_cast<int>(y), 0, height - 1);
    const std::size_t i = (static_cast<std::size_t>(py) * width + px) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
};

class MenuPictures : public testing::TestWithParam<std::array<int, 2>> {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const auto [w, h] = GetParam();
    const char* keep = std::getenv("SATSFERRY_PICTURE_DIR");
    folder_ = keep ? std::filesystem::path(keep)
                   : std::filesystem::path(testing::TempDir()) /
                         ("menu_pictures_" + std::to_string(::getpid()));
    keep_ = keep != nullptr;
    std::filesystem::create_directories(folder_);
    window_ = platform::GameWindow::open("menu pictures", w, h);
    ASSERT_TRUE(window_) << "no offscreen GLES 3 context";
    renderer_ = platform::Renderer::create(*window_);
    ASSERT_TRUE(renderer_);
    game_.world().addSystem(*renderer_);
  }
  void TearDown() override {
    if (renderer_) game_.world().removeSystem(*renderer_);
    if (!keep_) std::filesystem::remove_all(folder_);
    platform::Screen::setSize(1280, 720);
  }

  Picture shoot(const std::string& page) {
    const auto [w, h] = GetParam();
    const auto path = folder_ / (page + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
    Picture p;
    if (!renderer_->captureScreenshot(path)) return p;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
    if (!data) return p;
    p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 4);
    stbi_image_free(data);
    return p;
  }

  // The button's face is green where the button stands, beside its caption: it is drawn there,
  // over the harbour.
  void expectGreenAt(const Picture& p, const char* control) {
    const platform::Rect rect =
        game_.object(control).getComponent<platform::RectTransform>()->screenRect();
    const auto face = p.at(rect.min.x + 0.12f * rect.size().x, rect.center().y);
    EXPECT_GT(face[1], face[0] + 40) << control;
    EXPECT_GT(face[1], face[2] + 40) << control;
  }

  RunningGame game_;
  std::unique_ptr<platform::GameWindow> window_;
  std::unique_ptr<platform::Renderer> renderer_;
  std::filesystem::path folder_;
  bool keep_ = false;
};

TEST_P(MenuPictures, MainMenuShowsThePlayButtonOverTheHarbour) {
  game_.open("MenuScene");
  game_.run(3.0f);
  shoot("daily_reward_over_menu");
  game_.press("DailyCloseButton");
  game_.frame();
  const Picture p = shoot("main_menu");
  ASSERT_FALSE(p.rgba.empty());
  expectGreenAt(p, names::kPlay);
}

TEST_P(MenuPictures, LevelSelectionShowsItsPageAndPlayButton) {
  state::StaticVariables::sv_goToLvl = true;
  game_.open("MenuScene");
  game_.run(0.5f);
  game_.press(names::kModeCareer);
  game_.run(1.5f);
  game_.press(names::kHarbour);
  game_.run(3.0f);
  game_.press("DailyCloseButton");
  game_.frame();
  const Picture p = shoot("level_selection");
  ASSERT_FALSE(p.rgba.empty());
  expectGreenAt(p, names::kPlayLevel);
}

TEST_P(MenuPictures, LoadingScreenFillsItsBarFromTheLeft) {
  state::StaticVariables::sv_LoadScene = "MenuScene";
  game_.open(scenes::kLoadingScene);
  game_.run(1.2f);
  const Picture p = shoot("loading");
  ASSERT_FALSE(p.rgba.empty());
  const auto bar =
      game_.object(scenes::kLoadingBarFill).getComponent<platform::RectTransform>()->screenRect();
  const float y = bar.center().y;
  const auto filled = p.at(bar.min.x + 0.2f * bar.size().x, y);
  const auto empty = p.at(bar.min.x + 0.8f * bar.size().x, y);
  EXPECT_GT(filled[0], 180) << "gold at a fifth of the bar";
  EXPECT_LT(empty[0], 120) << "still dark at four fifths";
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuPictures,
                         testing::Values(std::array<int, 2>{1280, 720},
                                         std::array<int, 2>{1600, 720},
                                         std::array<int, 2>{960, 720}),
                         [](const testing::TestParamInfo<std::array<int, 2>>& info) {
                           return std::to_string(info.param[0]) + "x" +
                                  std::to_string(info.param[1]);
                         });

}  // namespace
