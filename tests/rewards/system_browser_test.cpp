// The desktop's browser launcher: started without a shell and not waited for, so a launcher that
// takes its time does not hold the game; addresses that are not http or https are never handed on.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/ipc/system_browser.h"

namespace {

namespace fs = std::filesystem;

class SystemBrowserLauncher : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "browser-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    // A launcher that opens only once the test lets it: one that were waited for would give up.
    const fs::path launcher = folder_ / "xdg-open";
    std::ofstream(launcher) << "#!/bin/sh\n"
                            << "for i in $(seq 100); do\n"
                            << "  if [ -e '" << (folder_ / "go").string() << "' ]; then\n"
                            << "    printf '%s' \"$1\" > '" << (folder_ / "opened").string()
                            << "'; exit 0\n"
                            << "  fi\n"
                            << "  sleep 0.05\n"
                            << "done\n"
                            << "exit 1\n";
    fs::permissions(launcher, fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    savedPath_ = path ? path : "";
    setenv("PATH", (folder_.string() + ":" + savedPath_).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", savedPath_.c_str(), 1);
    fs::remove_all(folder_);
  }
  std::string opened() const {
    std::ifstream in(folder_ / "opened");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path folder_;
  std::string savedPath_;
};

TEST_F(SystemBrowserLauncher, OpensWithoutWaitingForTheLauncherAndRefusesOtherSchemes) {
  EXPECT_FALSE(platform::SystemBrowser::OpenURL("javascript:alert(1)"));
  EXPECT_FALSE(platform::SystemBrowser::OpenURL("file:///etc/passwd"));

  const std::string url = "https://wallet.example/login?a=1&b=2";
  EXPECT_TRUE(platform::SystemBrowser::OpenURL(url));
  std::ofstream(folder_ / "go") << "";
  for (int i = 0; i < 200 && opened().empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds{50});
  }
  EXPECT_EQ(opened(), url) << "the address reaches the launcher as one argument";
}

}  // namespace
