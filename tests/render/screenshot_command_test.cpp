// The game's --screenshot command, run as a player or a script would: a PNG of the asked size.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct ScreenshotCommand : ::testing::Test {
  std::filesystem::path folder;

  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::path(::testing::TempDir()) /
             ("shot_" + std::string(test->name()) + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // Runs the game with `arguments`; its exit code.
  int run(const std::string& arguments) {
    const std::string command =
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" SATSFERRY_BINARY "' --data-dir '" +
        folder.string() + "' " + arguments + " > '" + (folder / "output.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

}  // namespace

TEST_F(ScreenshotCommand, WritesThePictureOfALevelAtTheAskedSize) {
  const auto png = folder / "pictures" / "level1.png";
  ASSERT_EQ(run("--screenshot '" + png.string() + "' --level 1 --after 0.5 --size 320x180"), 0);
  int width = 0;
  int height = 0;
  int channels = 0;
  ASSERT_TRUE(stbi_info(png.c_str(), &width, &height, &channels)) << png;
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 180);
}

TEST_F(ScreenshotCommand, RefusesWhatItCannotDo) {
  const std::string png = "'" + (folder / "x.png").string() + "'";
  EXPECT_EQ(run("--screenshot " + png + " --size 10x10"), 2);
  EXPECT_EQ(run("--screenshot " + png + " --headless"), 2);
  EXPECT_EQ(run("--screenshot " + png + " --scene NoSuchScene"), 2);
  EXPECT_EQ(run("--screenshot /proc/no/such/folder/x.png --after 0"), 1);
  EXPECT_FALSE(std::filesystem::exists(folder / "x.png"));
}
