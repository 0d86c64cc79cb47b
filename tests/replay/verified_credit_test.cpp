// A level win recorded by the game binary, sent to a rewards server that replays it with that
// same binary: credited once; an edited record, the same run again and a win sent sooner than
// its run took are refused, and nothing more is credited.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "game_process.h"
#include "level/replay/run_record.h"
#include "tests/server/support/rig.h"

namespace {

using nlohmann::json;
using test_support::Rig;

class VerifiedCredit : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    app_test::GameProcess game;
    const auto file = game.writeScript("", "record.txt");
    const auto played = game.run({"--headless", "--level", "1", "--autopilot", "win", "--seconds",
                                  "120", "--record-to", file.string()});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    auto decoded = level::RunRecord::decode(text.str());
    ASSERT_TRUE(std::holds_alternative<level::RunRecord>(decoded)) << played.err;
    won_ = std::get<level::RunRecord>(std::move(decoded));
  }

  // A server whose one accepted build is the game binary's; its clock runs `ahead_` early.
  static void acceptTheGame(server::ServerConfig& config) {
    config.verify.builds = {{won_.build, {SATSFERRY_BINARY, "--verify-run", "-"}, {}}};
    config.verify.memoryMb = 0;  // the sanitised binary reserves more than any sane limit
    config.verify.answerWait = std::chrono::seconds{120};
  }
  static std::chrono::system_clock::time_point now() {
    return std::chrono::system_clock::now() + std::chrono::seconds{ahead_.load()};
  }

  static json send(test_support::ApiClient& api, const std::string& session,
                   const std::string& record, const std::string& ticket = "") {
    json parameter = {
        {"amount", 1}, {"reason", "level"}, {"record", record}, {"build", won_.build}};
    if (!ticket.empty()) parameter["ticket"] = ticket;
    return api.cloud(session, "addPoint", parameter);
  }

  static inline level::RunRecord won_;
  static inline std::atomic<int> ahead_{0};
};

TEST_F(VerifiedCredit, ARecordedWinPaysOnceAndAnEditedRecordNothing) {
  Rig rig{test_support::Store::Sqlite, [](server::ServerConfig& config) {
            acceptTheGame(config);
            config.verify.speedRule = false;
          }};
  auto api = rig.client();
  const auto session = api.login("captain");
  const std::string record = won_.encode("run-1");

  const auto first = send(api, session, record);
  EXPECT_EQ(first["status"], "credited") << first;
  const auto again = send(api, session, record);
  EXPECT_EQ(again["status"], "refused") << again;
  EXPECT_EQ(again["reason"], "replayed");

  level::RunRecord edited = won_;
  edited.frameSteps[edited.frameSteps.size() / 2] *= 2.0f;
  const auto forged = send(api, session, edited.encode("run-2"));
  EXPECT_EQ(forged["status"], "refused") << forged;
  EXPECT_EQ(forged["reason"], "replay");
  EXPECT_EQ(api.points(session), 1);
}

TEST_F(VerifiedCredit, UnderTheSpeedRuleAWinPaysOnlyOnceItsGameTimeHasPassed) {
  Rig rig{test_support::Store::Sqlite,
          [](server::ServerConfig& config) {
            acceptTheGame(config);
            config.verify.speedRule = true;
            config.verify.slack = std::chrono::seconds{5};
          },
          now};
  auto api = rig.client();
  const auto session = api.login("racer");
  const auto started = api.cloud(session, "startRun", {{"level", 1}});
  ASSERT_TRUE(started["success"].get<bool>()) << started;
  const std::string ticket = started["data"];
  const std::string record = won_.encode(ticket);

  const auto early = send(api, session, record, ticket);
  EXPECT_EQ(early["status"], "refused") << early;
  EXPECT_EQ(early["reason"], "too_fast");
  ahead_ = static_cast<int>(won_.simSeconds());
  const auto inTime = send(api, session, record, ticket);
  EXPECT_EQ(inTime["status"], "credited") << inTime;
  EXPECT_EQ(api.points(session), 1);
}

}  // namespace
