// A page's query options become one "--name=value" argument each, decoded, unknown names left.
#include "platform/core/launch_arguments.h"

#include <gtest/gtest.h>

namespace {

using Arguments = std::vector<std::string>;

TEST(LaunchArgumentsTest, QueryOptionsBecomeArguments) {
  const struct {
    const char* query;
    Arguments expected;
  } cases[] = {
      {"", {}},
      {"?", {}},
      {"?level=20&ship=3&autopilot=win&seed=7&report=json",
       {"--level=20", "--ship=3", "--autopilot=win", "--seed=7", "--report=json"}},
      {"level=2&seconds=30", {"--level=2", "--seconds=30"}},
      // The wallet's callback and other names are the page's, not the game's options.
      {"?code=abc&state=xyz&level=1", {"--level=1"}},
      // A value stays one argument: it cannot add an option of its own.
      {"?level=1%20--data-dir%3D%2Ftmp", {"--level=1 --data-dir=/tmp"}},
      {"?autopilot=drop%2Dearly", {"--autopilot=drop-early"}},
      {"?report", {"--report="}},
      {"?level=%zz", {"--level=%zz"}},
      {"?level=5%", {"--level=5%"}},
      {"?seed=+1", {"--seed= 1"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::argumentsFromQuery(c.query), c.expected) << c.query;
  }
}

TEST(LaunchArgumentsTest, DesktopArgumentsAreTheCommandLine) {
  char program[] = "satsferry";
  char level[] = "--level";
  char three[] = "3";
  char* argv[] = {program, level, three, nullptr};
  platform::LaunchArguments arguments(3, argv);
  ASSERT_EQ(arguments.argc(), 3);
  EXPECT_STREQ(arguments.argv()[1], "--level");
  EXPECT_STREQ(arguments.argv()[2], "3");
  EXPECT_EQ(arguments.argv()[3], nullptr);
}

}  // namespace
