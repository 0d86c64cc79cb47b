// A bad level, ship or script is a clear message on stderr and exit code 2; script lines parse
// into typed steps in time order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/script.h"
#include "game_process.h"

namespace {

using app_test::GameProcess;

struct BadStart {
  std::vector<std::string> args;  // "SCRIPT" is replaced by the path of a script with `script`
  const char* script;
  const char* message;
};

TEST(CommandLine, RefusesABadLevelShipOrScriptWithExitCodeTwo) {
  const BadStart cases[] = {
      {{"--headless", "--level", "0"}, "", "--level"},
      {{"--headless", "--level", "21"}, "", "--level"},
      {{"--headless", "--level", "two"}, "", "--level"},
      {{"--headless", "--level", "3", "--ship", "11"}, "", "--ship"},
      {{"--headless", "--ship", "2"}, "", "--level"},
      {{"--headless", "--script", "/no/such/script.txt"}, "", "--script"},
      {{"--headless", "--level", "1", "--record-to"}, "", "--record-to"},
      {{"--headless", "--level", "1", "--script", "SCRIPT"},
       "0 gear 0\n\n# wait\n3 fly away\n",
       "line 4: unknown action \"fly\""},
      {{"--headless", "--level", "1", "--autopilot", "ram", "--script", "SCRIPT"},
       "0 gear 0\n",
       "\"0 autopilot ram\""},
  };
  for (const BadStart& c : cases) {
    GameProcess game;
    std::vector<std::string> args = c.args;
    for (std::string& arg : args) {
      if (arg == "SCRIPT") arg = game.writeScript(c.script).string();
    }
    const auto run = game.run(args);
    EXPECT_EQ(run.exitCode, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

TEST(CommandLine, BuildIdIsOneLineOfVersionCommitAndBuildType) {
  GameProcess game;
  const auto run = game.run({"--build-id"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string id = run.out.substr(0, run.out.find('\n'));
  EXPECT_EQ(run.out, id + "\n");
  EXPECT_LE(id.size(), 100u);
  EXPECT_EQ(
      id.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._+-"),
      std::string::npos)
      << id;
  EXPECT_EQ(id.rfind("0.1.0+", 0), 0u) << id;
}

struct BadLine {
  const char* line;
  const char* problem;
};

TEST(ScriptLines, EachBadLineIsRefusedByNumberWithWhatIsWrong) {
  const BadLine cases[] = {
      {"x gear 0", "line 2: \"x\" is not a time in seconds"},
      {"-1 gear 0", "line 2: \"-1\" is not a time"},
      {"3", "line 2: an action should follow the time"},
      {"1 gear 4", "line 2: gear position \"4\" should be 0, 1, 2 or 3"},
      {"1 gear", "line 2: \"gear\" takes one position"},
      {"1 steer up", "line 2: steer \"up\" should be left, right or release"},
      {"1 tap now", "line 2: \"tap\" takes nothing more"},
      {"1 press", "line 2: \"press\" takes the name of a UI control"},
      {"1 key home", "line 2: key \"home\" should be back"},
      {"1 drag 1 2 3 4", "line 2: \"drag\" takes X0 Y0 X1 Y1 SECONDS"},
      {"1 drag 1 2 3 4 0", "line 2: drag time 0 should be above 0 seconds"},
      {"1 drag 1 two 3 4 1", "line 2: drag value \"two\" is not a number"},
      {"1 video skip", "line 2: video \"skip\" should be finish or close"},
      {"1 autopilot", "line 2: \"autopilot\" takes one goal"},
      {"1 autopilot fly", "line 2: autopilot \"fly\" should be win, pickup, ram or drop-early"},
      {"1 wait-scene", "line 2: \"wait-scene\" takes one scene name"},
      {"1 wait-scene Menu", "line 2: wait-scene \"Menu\" should be Start, MenuScene"},
      {"1 wait-scene MenuScene now", "line 2: \"wait-scene\" takes one scene name"},
      {"1 wait-control", "line 2: \"wait-control\" takes the name of a UI control"},
  };
  for (const BadLine& c : cases) {
    const auto parsed = app::script::parse(std::string("0 gear 0\n") + c.line + "\n", "s.txt");
    EXPECT_NE(parsed.error.find(c.problem), std::string::npos)
        << c.line << " gave: " << parsed.error;
    EXPECT_TRUE(parsed.steps.empty()) << c.line;
  }
}

TEST(ScriptLines, StepsComeInTimeOrderWithTheirArguments) {
  const auto parsed = app::script::parse(
      "# warm-up\n5 press Resume Button \n0 gear 1\n2.5 drag 10 20 30 40 1.5\n2.5 video finish\n"
      "6 wait-scene AllLevels\n6 autopilot drop-early\n7 wait-control  Close  Button \n",
      "s.txt");
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  ASSERT_EQ(parsed.steps.size(), 7u);
  EXPECT_EQ(std::get<app::script::Gear>(parsed.steps[0].action).position, 1);
  const auto& drag = std::get<app::script::Drag>(parsed.steps[1].action);
  EXPECT_EQ(drag.to, platform::Vector2(30.0f, 40.0f));
  EXPECT_EQ(drag.seconds, 1.5);
  EXPECT_EQ(parsed.steps[1].line, 4);
  EXPECT_TRUE(std::get<app::script::Video>(parsed.steps[2].action).finish);
  EXPECT_EQ(std::get<app::script::Press>(parsed.steps[3].action).name, "Resume Button");
  EXPECT_EQ(parsed.steps[3].at, 5.0);
  EXPECT_EQ(std::get<app::script::WaitScene>(parsed.steps[4].action).name, "AllLevels");
  EXPECT_EQ(std::get<app::script::AutopilotDrive>(parsed.steps[5].action).goal,
            app::AutopilotGoal::DropEarly);
  EXPECT_EQ(std::get<app::script::WaitControl>(parsed.steps[6].action).name, "Close  Button");
}

}  // namespace
