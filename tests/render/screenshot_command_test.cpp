// The game's --screenshot command, run as a player or a script would: a PNG of the asked size.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

  // The size of the PNG at `png`, or (0, 0) when there is none.
  static std::pair<int, int> sizeOf(const std::filesystem::path& png) {
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info(png.c_str(), &width, &height, &channels)) return {0, 0};
    return {width, height};
  }

  std::filesystem::path script(const std::string& text) {
    const auto file = folder / "script.txt";
    std::ofstream(file) << text;
    return file;
  }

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

TEST_F(ScreenshotCommand, AScriptKeepsTheFramesItAsksForAndItsQuitEndsTheRun) {
  const auto first = folder / "first.png";
  const auto second = folder / "second.png";
  const auto last = folder / "last.png";
  const auto steps = script("0.1 screenshot " + first.string() + "\n0.3 screenshot " +
                            second.string() + "\n0.5 quit\n");
  ASSERT_EQ(run("--screenshot '" + last.string() + "' --level 1 --after 600 --size 320x180 " +
                "--script '" + steps.string() + "' --report json"),
            0);
  for (const auto& png : {first, second, last}) {
    EXPECT_EQ(sizeOf(png), std::make_pair(320, 180)) << png;
  }
  std::ifstream output(folder / "output.txt");
  const std::string report((std::istreambuf_iterator<char>(output)), {});
  EXPECT_NE(report.find("\"frames\":26"), std::string::npos) << report;
}

TEST_F(ScreenshotCommand, RefusesWhatItCannotDo) {
  const auto shot = script("0 screenshot " + (folder / "x.png").string() + "\n");
  EXPECT_EQ(run("--headless --script '" + shot.string() + "'"), 2);
  EXPECT_EQ(run("--screenshot '" + (folder / "y.png").string() + "' --script '" +
                script("0 screenshot x.jpg\n").string() + "'"),
            2);
  const std::string png = "'" + (folder / "x.png").string() + "'";
  EXPECT_EQ(run("--screenshot " + png + " --size 10x10"), 2);
  EXPECT_EQ(run("--screenshot " + png + " --headless"), 2);
  EXPECT_EQ(run("--screenshot " + png + " --scene NoSuchScene"), 2);
  EXPECT_EQ(run("--screenshot /proc/no/such/folder/x.png --after 0"), 1);
  EXPECT_FALSE(std::filesystem::exists(folder / "x.png"));
}
