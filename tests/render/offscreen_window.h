// A small offscreen window with a renderer on a fresh world, and its frames read back from PNGs.
#pragma once

#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/video/game_window.h"

// A frame as its screenshot holds it: the top row first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  // `y` counts from the top.
  std::array<int, 3> at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
};

inline bool near(std::array<int, 3> a, std::array<int, 3> b, int tolerance = 6) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  }
  return true;
}

struct OffscreenScene : ::testing::Test {
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 120;

  platform::World world;
  std::unique_ptr<platform::GameWindow> window;
  std::unique_ptr<platform::Renderer> renderer;
  std::filesystem::path folder;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::path(::testing::TempDir()) /
             ("render_" + std::string(test->name()) + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    window = platform::GameWindow::open("render test", kWidth, kHeight);
    ASSERT_TRUE(window) << "no offscreen GLES 3 context";
    renderer = platform::Renderer::create(*window);
    ASSERT_TRUE(renderer);
    world.addSystem(*renderer);
  }

  void TearDown() override {
    if (renderer) world.removeSystem(*renderer);
    std::filesystem::remove_all(folder);
  }

  // A main camera at `position` looking along +z, clearing to the sky.
  platform::Camera& camera(platform::Vector3 position = platform::Vector3(0.0f)) {
    platform::GameObject& o = world.createObject("Camera");
    o.setTag("MainCamera");
    o.transform().setPosition(position);
    return o.addComponent<platform::Camera>();
  }

  // Runs one frame and reads it back through a screenshot.
  Picture frame() {
    world.step(0.02f);
    const auto path = folder / "frame.png";
    Picture p;
    if (!renderer->captureScreenshot(path)) return p;
    int channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
    if (!data) return p;
    p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 4);
    stbi_image_free(data);
    return p;
  }
};
