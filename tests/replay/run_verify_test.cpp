// Level runs recorded by the game binary (headless, in a window, after a failure, a continue and
// an interstitial) verify as won; records changed or broken are refused with their reason.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/run_verifier.h"
#include "game_process.h"
#include "level/replay/run_record.h"
#include "scenes/data/game_data.h"
#include "scenes/scene_catalog.h"

namespace {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

nlohmann::json verdictOf(const app_test::GameRun& run) {
  return nlohmann::json::parse(run.out, nullptr, false);
}

// Plays with `args` and --record-to, then verifies the record with the binary.
struct RecordedRun {
  app_test::GameRun play;
  app_test::GameRun verify;
  std::string record;
};

RecordedRun recordAndVerify(app_test::GameProcess& game, std::vector<std::string> args) {
  const std::filesystem::path record = game.writeScript("", "record.txt");
  args.insert(args.end(), {"--record-to", record.string(), "--report", "json"});
  RecordedRun run;
  run.play = game.run(args);
  run.record = readFile(record);
  run.verify = game.run({"--verify-run", record.string()});
  return run;
}

struct LevelCase {
  int level;
  int ship;
  const char* dt;
};

TEST(RunVerify, AutopilotWinsOfLevels1To20VerifyWithTheirLevelShipRunAndGameTime) {
  const LevelCase cases[] = {
      {1, 2, "0.02"}, {10, 1, "0.02"}, {20, 1, "0.02"}, {1, 1, "0.008333333"}};
  for (const LevelCase& c : cases) {
    app_test::GameProcess game;
    const RecordedRun run = recordAndVerify(
        game, {"--headless", "--level", std::to_string(c.level), "--ship", std::to_string(c.ship),
               "--autopilot", "win", "--dt", c.dt, "--seconds", "300"});
    ASSERT_EQ(run.play.exitCode, 0) << run.play.err;
    ASSERT_EQ(run.play.report["outcome"], "won") << c.level;
    ASSERT_EQ(run.verify.exitCode, 0) << run.verify.err;
    const nlohmann::json verdict = verdictOf(run.verify);
    EXPECT_EQ(verdict["verdict"], "won") << c.level << " " << run.verify.out;
    EXPECT_EQ(verdict["level"], c.level);
    EXPECT_EQ(verdict["ship"], c.ship);
    auto decoded = level::RunRecord::decode(run.record);
    ASSERT_TRUE(std::holds_alternative<level::RunRecord>(decoded));
    const auto& record = std::get<level::RunRecord>(decoded);
    EXPECT_EQ(verdict["run"], record.runId);
    EXPECT_NEAR(verdict["sim_seconds"].get<double>(), record.simSeconds(), 1e-9);
    EXPECT_EQ(verdict["frames"], record.winFrame);
    // Won before the time limit, so the record ends at the win.
    EXPECT_LT(record.simSeconds(), run.play.report["sim_seconds"].get<double>());
  }
}

TEST(RunVerify, AWindowedRunWithRealFrameTimesVerifiesAndIsCreditedOnce) {
  app_test::GameProcess game;
  std::ifstream ads(SATSFERRY_ADS_CONFIG);
  std::stringstream text;
  text << ads.rdbuf();
  std::string noFill = text.str();
  noFill.replace(noFill.find("loads = \"serve\""), 15, "loads = \"no_fill\"");
  const auto adsFile = game.writeScript(noFill, "ads.toml");
  const auto script = game.writeScript(
      "0 gear 0\n0.5 steer left\n1 steer release\n"
      "1.5 autopilot win\n10 quit\n");
  const RecordedRun run =
      recordAndVerify(game, {"--level", "1", "--script", script.string(), "--ads-config",
                             adsFile.string(), "--seconds", "150"});
  ASSERT_EQ(run.play.exitCode, 0) << run.play.err;
  auto decoded = level::RunRecord::decode(run.record);
  ASSERT_TRUE(std::holds_alternative<level::RunRecord>(decoded))
      << std::get<std::string>(decoded) << "\n"
      << run.play.err;
  const auto& record = std::get<level::RunRecord>(decoded);
  EXPECT_GT(std::set<float>(record.frameSteps.begin(), record.frameSteps.end()).size(), 1u);
  EXPECT_EQ(verdictOf(run.verify)["verdict"], "won") << run.verify.out << run.verify.err;
  EXPECT_EQ(run.play.report["sats"], 1) << "the embedded server replayed and credited the win";
}

TEST(RunVerify, RunsAfterAFailureAReplayAContinueAndAnInterstitialVerify) {
  const char* scripts[] = {
      // A continue after a ram, with a rewarded video.
      "0 autopilot ram\n1 video finish\n1 press WatchVideoButton\n2 autopilot win\n",
      // The second play of the level: failed, replayed (with an interstitial at its start).
      "0 autopilot ram\n2 press NoThanksButton\n4 press FailReplayButton\n"
      "4 wait-scene Loading\n4 autopilot win\n",
  };
  for (const char* text : scripts) {
    app_test::GameProcess game;
    const auto script = game.writeScript(text);
    const RecordedRun run = recordAndVerify(
        game, {"--headless", "--level", "2", "--script", script.string(), "--seconds", "400"});
    ASSERT_EQ(run.play.exitCode, 0) << run.play.err;
    EXPECT_EQ(run.play.report["outcome"], "won") << text;
    EXPECT_EQ(verdictOf(run.verify)["verdict"], "won") << text << run.verify.out;
  }
}

class RefusedRecords : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    app_test::GameProcess game;
    const RecordedRun run = recordAndVerify(
        game, {"--headless", "--level", "1", "--autopilot", "win", "--seconds", "120"});
    won_ = run.record;
    // The scene builders keep a reference to the data.
    static const auto data = scenes::loadGameData(SATSFERRY_GAME_DATA_DIR);
    scenes::registerScenes(std::get<scenes::GameData>(data));
  }
  static level::RunRecord decoded() {
    return std::get<level::RunRecord>(level::RunRecord::decode(won_));
  }
  static inline std::string won_;
};

struct Change {
  const char* what;
  std::function<std::string()> text;
  const char* reason;  // the start of it
};

TEST_F(RefusedRecords, AChangedOrBrokenRecordIsRefusedWithItsReason) {
  const auto changed = [](const std::function<void(level::RunRecord&)>& change) {
    return [change] {
      level::RunRecord record = decoded();
      change(record);
      return record.encode(record.runId);
    };
  };
  const Change changes[] = {
      {"gear", changed([](level::RunRecord& r) {
         for (auto& e : r.events) {
           if (e.input.kind == platform::TapEvent::Kind::Gear) e.input.value = 3.0f;
         }
       }),
       "The replay"},
      {"step", changed([](level::RunRecord& r) { r.frameSteps[200] *= 1.5f; }), "The replay"},
      {"level", changed([](level::RunRecord& r) { r.level = 2; }), "The replay"},
      {"build", changed([](level::RunRecord& r) { r.build = "0.0.1+abcdef0.release"; }),
       "The record was made by build 0.0.1+abcdef0.release; this verifier is build "},
      {"truncated", [] { return won_.substr(0, won_.size() / 2); }, "The record is not readable"},
      {"garbage", [] { return std::string("not a record at all!"); }, "The record is not readable"},
      {"empty", [] { return std::string(); }, "The record is not readable"},
  };
  ASSERT_EQ(app::verifyRun(won_)["verdict"], "won");
  for (const Change& c : changes) {
    const nlohmann::json verdict = app::verifyRun(c.text());
    EXPECT_EQ(verdict["verdict"], "refused") << c.what;
    EXPECT_EQ(verdict["reason"].get<std::string>().rfind(c.reason, 0), 0u)
        << c.what << ": " << verdict.dump();
  }
}

}  // namespace
