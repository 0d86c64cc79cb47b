// The leaderboard's "PlayerScore" is kept by the server: credited level wins raise it, clients
// cannot write it, and a value a client stored earlier does not survive a restart.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "server/store/database.h"
#include "tests/server/support/rig.h"

namespace {

using nlohmann::json;
using test_support::ApiClient;
using test_support::Rig;
using test_support::Store;

class ServerScores : public testing::TestWithParam<Store> {};

json board(ApiClient& api, const std::string& ticket) {
  const auto top = api.post("GetLeaderboard",
                            {{"StatisticName", "PlayerScore"}, {"MaxResultsCount", 10}}, ticket);
  EXPECT_EQ(top.status, 200) << top.body;
  return top.body["data"]["Leaderboard"];
}

bool win(ApiClient& api, const std::string& ticket, int sats = 1) {
  return api.addPoint(ticket, sats)["success"].get<bool>();
}

TEST_P(ServerScores, CreditedWinsRaiseTheScoreAndClientWritesAreRefused) {
  Rig rig{GetParam(), [](server::ServerConfig& config) { config.limits.maxCreditPerDay = 4; }};
  auto api = rig.client();
  const auto ticket = api.login("winner");
  const auto id = rig.playerIdOf(ticket);
  ASSERT_TRUE(win(api, ticket));
  ASSERT_TRUE(win(api, ticket, 2));
  EXPECT_FALSE(
      api.cloud(ticket, "addPoint", {{"amount", 1}, {"reason", "wheel"}})["success"].get<bool>());
  EXPECT_FALSE(win(api, ticket, 2)) << "over the day's credit limit";
  const auto rows = board(api, ticket);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["PlayFabId"], id);
  EXPECT_EQ(rows[0]["StatValue"], 4500) << "three sats of level wins, 1500 each";

  for (const auto& name : {"PlayerScore", "Coins"}) {
    const json forged = {{"Statistics", {{{"StatisticName", name}, {"Value", 2147483647}}}}};
    const auto refused = api.post("UpdatePlayerStatistics", forged, ticket);
    EXPECT_EQ(refused.status, 400) << name;
    EXPECT_EQ(refused.body["error"], "APINotEnabledForGameClientAccess") << name;
    EXPECT_EQ(refused.body["errorCode"], 1082) << name;
  }
  const auto highScore = api.post(
      "ExecuteCloudScript",
      {{"FunctionName", "UpdateHighScore"}, {"FunctionParameter", {{"amount", 2147483647}}}},
      ticket);
  EXPECT_EQ(highScore.body["error"], "CloudScriptNotFound");
  EXPECT_EQ(board(api, ticket)[0]["StatValue"], 4500);
}

TEST_P(ServerScores, WinsBookedAtOnceEachAddTheirScore) {
  Rig rig{GetParam()};
  std::vector<std::thread> players;
  for (int i = 0; i < 8; ++i) {
    players.emplace_back([&rig, i] {
      auto api = rig.client();
      const auto ticket = api.login("racer" + std::to_string(i));
      for (int round = 0; round < 3; ++round) EXPECT_TRUE(win(api, ticket));
    });
  }
  for (auto& player : players) player.join();
  auto api = rig.client();
  const auto rows = board(api, api.login("racer0"));
  ASSERT_EQ(rows.size(), 8u);
  for (const auto& row : rows) EXPECT_EQ(row["StatValue"], 4500);
}

TEST_P(ServerScores, ScoresStoredByClientsAreRecomputedFromTheWinsAtStart) {
  Rig rig{GetParam()};
  auto api = rig.client();
  const auto honest = api.login("honest");
  const auto forger = api.login("forger");
  ASSERT_TRUE(win(api, honest));
  ASSERT_TRUE(win(api, honest));
  ASSERT_TRUE(win(api, forger));
  const auto honestId = rig.playerIdOf(honest);
  const auto forgerId = rig.playerIdOf(forger);
  rig.server.reset();
  {
    // What an earlier server kept from client writes: the best value each client sent.
    const auto database = server::openDatabase(rig.config.database, 1);
    database->transact([&](server::SqlSession& sql) {
      sql.query("DELETE FROM statistics");
      sql.query("INSERT INTO statistics (player_id, name, value) VALUES ($1, 'PlayerScore', $2)",
                {forgerId, 2147483647});
      sql.query("INSERT INTO statistics (player_id, name, value) VALUES ($1, 'PlayerScore', 7)",
                {honestId});
    });
  }
  rig.server = std::make_unique<server::Server>(rig.config);
  rig.server->start();

  auto restarted = rig.client();
  const auto rows = board(restarted, restarted.login("honest"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["PlayFabId"], honestId);
  EXPECT_EQ(rows[0]["StatValue"], 3000);
  EXPECT_EQ(rows[1]["PlayFabId"], forgerId);
  EXPECT_EQ(rows[1]["StatValue"], 1500);
}

INSTANTIATE_TEST_SUITE_P(Stores, ServerScores, testing::Values(Store::Sqlite, Store::Postgres),
                         [](const auto& info) { return test_support::storeName(info.param); });

}  // namespace
