// Lines logged from many threads through the background writer are all written, whole, by the
// time it ends, and logging goes on afterwards.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/log.h"
#include "tests/server/support/rig.h"

namespace {

// Points the process's stderr at a file for the test's life.
class StderrToFile {
 public:
  explicit StderrToFile(const std::filesystem::path& file) : saved_(dup(STDERR_FILENO)) {
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, STDERR_FILENO);
    close(fd);
  }
  ~StderrToFile() {
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }

 private:
  int saved_;
};

TEST(BackgroundLog, EveryLineQueuedIsWrittenWholeWhenTheWriterEnds) {
  test_support::TempDir dir;
  const auto file = dir.path() / "stderr.log";
  constexpr int kThreads = 8;
  constexpr int kLinesEach = 2000;
  {
    StderrToFile redirected{file};
    {
      const Log::BackgroundWriter writer;
      std::vector<std::thread> loggers;
      for (int t = 0; t < kThreads; ++t) {
        loggers.emplace_back([t] {
          for (int i = 0; i < kLinesEach; ++i) Log::info("line {} of thread {} end", i, t);
        });
      }
      for (auto& logger : loggers) logger.join();
    }
    Log::info("after the writer");
    Log::setUp();
  }
  std::ifstream in{file};
  std::string line;
  int whole = 0;
  bool after = false;
  while (std::getline(in, line)) {
    if (line.find(" info line ") != std::string::npos && line.ends_with(" end")) ++whole;
    if (line.ends_with("after the writer")) after = true;
  }
  EXPECT_EQ(whole, kThreads * kLinesEach);
  EXPECT_TRUE(after);
}

}  // namespace
