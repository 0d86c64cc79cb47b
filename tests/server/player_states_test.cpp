// Player states set by an operator: what each lets the account do through the API, the history
// with its reasons, the players list and the admin command's refusals.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/server/support/child_process.h"
#include "tests/server/support/rig.h"

namespace {

using nlohmann::json;
using test_support::AdminRun;
using test_support::Rig;
using test_support::Store;

const std::string kPrizes = std::string{SATSFERRY_GAME_DATA_DIR} + "/wheel_prizes.json";
const char* const kOnHold =
    "Withdrawals are on hold for this account; contact support. Your sats stay on your balance.";

void withTheWheel(server::ServerConfig& config) {
  config.wheel.prizesFile = kPrizes;
}

AdminRun admin(const Rig& rig, std::vector<std::string> args) {
  return test_support::runAdmin(rig.config.database, std::move(args));
}

void setState(const Rig& rig, const std::string& playerId, const std::string& state,
              const std::string& reason) {
  const auto run = admin(rig, {"player", playerId, state, "--reason", reason});
  ASSERT_EQ(run.exitCode, 0) << run.output;
}

bool isBanned(const test_support::Answer& answer) {
  return answer.status == 400 && answer.body["error"] == "AccountBanned" &&
         answer.body["errorCode"] == 1002 && answer.body["code"] == 400;
}

test_support::Answer loginAnswer(test_support::ApiClient& api, const std::string& customId) {
  return api.post("LoginWithCustomID", {{"CustomId", customId}, {"CreateAccount", true}});
}

test_support::Answer pointsAnswer(test_support::ApiClient& api, const std::string& ticket) {
  return api.post("ExecuteCloudScript", {{"FunctionName", "getPoints"}}, ticket);
}

// Sessions a process already holds are refused once it has read the disabled players again.
bool becomesBanned(test_support::ApiClient& api, const std::string& ticket) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds{10};
  while (!isBanned(pointsAnswer(api, ticket))) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds{50});
  }
  return true;
}

struct StateCase {
  const char* state;
  std::int64_t withdraw;
  bool paid;
  const char* says;  // how the withdraw answer begins
  std::int64_t dailyCap;
};

TEST(PlayerStates, EachStateDecidesWhatTheAccountMayWithdrawWhileCreditsAndTheWheelStillPay) {
  const StateCase cases[] = {
      {"normal", 150, true, "Payment done. 150 sats", 200},
      {"limited", 21, false, "You can withdraw 20 sats more today (limit 20 sats a day).", 20},
      {"limited", 20, true, "Payment done. 20 sats", 20},
      {"withdraw-lock", 1, false, kOnHold, 200},
  };
  Rig rig{Store::Sqlite, withTheWheel};
  auto api = rig.client();
  int n = 0;
  for (const auto& c : cases) {
    const std::string name = "state" + std::to_string(n++);
    const auto ticket = rig.fundedPlayer(name, 300);
    const auto playerId = rig.playerIdOf(ticket);
    if (std::string{c.state} != "normal") setState(rig, playerId, c.state, "case " + name);

    const auto state = api.cloud(ticket, "getPlayerState");
    EXPECT_EQ(state["data"], c.state) << name;
    EXPECT_EQ(state["dailyCap"], c.dailyCap) << name;
    const auto withdrawn = api.cloud(ticket, "withdraw", {{"amount", c.withdraw}});
    EXPECT_EQ(withdrawn["success"], c.paid) << name << " " << withdrawn.dump();
    EXPECT_TRUE(withdrawn["data"].get<std::string>().starts_with(c.says)) << withdrawn.dump();
    const std::int64_t left = 300 - (c.paid ? c.withdraw : 0);
    EXPECT_EQ(api.points(ticket), left) << name;

    ASSERT_EQ(admin(rig, {"grant", playerId, "5", "--reason", "support"}).exitCode, 0);
    const auto spin = api.cloud(ticket, "spinWheel");
    EXPECT_TRUE(spin["success"].get<bool>()) << name << " " << spin.dump();
    EXPECT_GE(api.points(ticket), left + 5) << name;
  }
}

TEST(PlayerStates, ALimitedPlayerStopsAtTheSmallerCapAndBackToNormalGetsTheDaysWholeCap) {
  Rig rig{Store::Sqlite};
  auto api = rig.client();
  const auto ticket = rig.fundedPlayer("limited", 300);
  const auto playerId = rig.playerIdOf(ticket);
  EXPECT_TRUE(api.cloud(ticket, "withdraw", {{"amount", 15}})["success"].get<bool>());

  setState(rig, playerId, "limited", "chargeback review");
  EXPECT_EQ(api.cloud(ticket, "withdraw", {{"amount", 6}})["data"],
            "You can withdraw 5 sats more today (limit 20 sats a day).");
  EXPECT_TRUE(api.cloud(ticket, "withdraw", {{"amount", 5}})["success"].get<bool>());
  EXPECT_EQ(api.cloud(ticket, "withdraw", {{"amount", 1}})["data"],
            "You reached today's limit of 20 sats. Come back tomorrow.");

  setState(rig, playerId, "normal", "review closed");
  EXPECT_TRUE(api.cloud(ticket, "withdraw", {{"amount", 180}})["success"].get<bool>());
  EXPECT_EQ(api.points(ticket), 100);
  EXPECT_EQ(rig.paidMillisats(), 200'000);
}

TEST(PlayerStates, ADisabledAccountSignsInToNothingAndItsSessionsEndUntilItIsNormalAgain) {
  Rig rig{Store::Sqlite};
  auto api = rig.client();
  const auto ticket = rig.fundedPlayer("banned", 40);
  const auto playerId = rig.playerIdOf(ticket);

  setState(rig, playerId, "disabled", "fraud ring #4");
  EXPECT_TRUE(isBanned(loginAnswer(api, "banned")));
  EXPECT_TRUE(becomesBanned(api, ticket));
  const auto asSuccess =
      api.postRaw("/Client/ExecuteCloudScript", json{{"FunctionName", "withdraw"}}.dump(),
                  {{"X-Authorization", ticket}, {"X-ReportErrorAsSuccess", "true"}});
  EXPECT_EQ(asSuccess.body["error"], "AccountBanned") << asSuccess.body.dump();
  EXPECT_EQ(loginAnswer(api, "someone else").status, 200);

  setState(rig, playerId, "normal", "cleared by support");
  const auto again = loginAnswer(api, "banned");
  ASSERT_EQ(again.status, 200) << again.body.dump();
  const auto newTicket = again.body["data"]["SessionTicket"].get<std::string>();
  EXPECT_EQ(api.points(newTicket), 40);
  EXPECT_TRUE(api.cloud(newTicket, "withdraw", {{"amount", 40}})["success"].get<bool>());
}

TEST(PlayerStates, TheHistoryKeepsEveryChangeWithItsReasonAndThePlayersListShowsEachState) {
  Rig rig{Store::Sqlite};
  const auto first = rig.playerIdOf(rig.fundedPlayer("first", 1));
  const auto second = rig.playerIdOf(rig.fundedPlayer("second", 1));
  setState(rig, first, "limited", "new device");
  setState(rig, first, "withdraw-lock", "support #17");
  const auto again = admin(rig, {"player", first, "withdraw-lock", "--reason", "twice"});
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_NE(again.output.find("is withdraw-lock already; nothing changed"), std::string::npos);

  const auto shown = admin(rig, {"player", first});
  EXPECT_EQ(shown.exitCode, 0);
  const auto lines = shown.output;
  EXPECT_EQ(lines.find(first + ": withdraw-lock\n"), 0u) << lines;
  const auto limited = lines.find("  limited  new device\n");
  const auto locked = lines.find("  withdraw-lock  support #17\n");
  EXPECT_NE(limited, std::string::npos) << lines;
  EXPECT_GT(locked, limited) << lines;
  EXPECT_EQ(lines.find("twice"), std::string::npos) << lines;
  EXPECT_EQ(admin(rig, {"player", second}).output, second + ": normal\n");

  const auto players = admin(rig, {"players"}).output;
  EXPECT_NE(players.find(first + "  -  1 sats  withdrawn today 0  withdraw-lock  last login"),
            std::string::npos)
      << players;
  EXPECT_NE(players.find(second + "  -  1 sats  withdrawn today 0  normal  last login"),
            std::string::npos)
      << players;
}

TEST(PlayerStates, BadAdminInputIsRefusedWithWhatIsWrongAndChangesNothing) {
  Rig rig{Store::Sqlite};
  const auto playerId = rig.playerIdOf(rig.fundedPlayer("kept", 1));
  struct BadCase {
    std::vector<std::string> args;
    const char* says;
  };
  const BadCase cases[] = {
      {{"player", "NOSUCHPLAYER", "limited", "--reason", "x"}, "no player NOSUCHPLAYER\n"},
      {{"player", "NOSUCHPLAYER"}, "no player NOSUCHPLAYER\n"},
      {{"player", playerId, "banned", "--reason", "x"},
       "unknown state banned: give one of normal, limited, withdraw-lock, disabled\n"},
      {{"player", playerId, "disabled"},
       "a state change needs --reason TEXT, kept in the player's history\n"},
      {{"player", playerId, "disabled", "--reason", "  "},
       "a state change needs --reason TEXT, kept in the player's history\n"},
  };
  for (const auto& c : cases) {
    const auto run = admin(rig, c.args);
    EXPECT_EQ(run.exitCode, 1) << c.says;
    EXPECT_EQ(run.output, c.says);
  }
  EXPECT_EQ(admin(rig, {"player", playerId}).output, playerId + ": normal\n");
}

TEST(PlayerStates, OnPostgresADisabledPlayerIsRefusedByEveryServerProcessAndNormalRestoresIt) {
  Rig rig{Store::Postgres};
  const auto ticket = rig.fundedPlayer("everywhere", 50);
  const auto playerId = rig.playerIdOf(ticket);
  const auto configFile = rig.database.folder() / "server.toml";
  test_support::writeServerConfigFile(configFile, rig.config);
  const auto other = test_support::startServerProcess(configFile);
  test_support::ApiClient api{other.baseUrl};
  EXPECT_EQ(api.points(ticket), 50);

  setState(rig, playerId, "limited", "watch");
  EXPECT_EQ(api.cloud(ticket, "withdraw", {{"amount", 21}})["data"],
            "You can withdraw 20 sats more today (limit 20 sats a day).");
  EXPECT_TRUE(api.cloud(ticket, "withdraw", {{"amount", 20}})["success"].get<bool>());
  setState(rig, playerId, "disabled", "fraud");
  EXPECT_TRUE(isBanned(loginAnswer(api, "everywhere")));
  EXPECT_TRUE(becomesBanned(api, ticket));
  auto local = rig.client();
  EXPECT_TRUE(becomesBanned(local, ticket));

  setState(rig, playerId, "normal", "cleared");
  const auto again = loginAnswer(api, "everywhere");
  ASSERT_EQ(again.status, 200) << again.body.dump();
  EXPECT_EQ(api.points(again.body["data"]["SessionTicket"].get<std::string>()), 30);
  const auto shown = admin(rig, {"player", playerId}).output;
  EXPECT_NE(shown.find("  disabled  fraud\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("  normal  cleared\n"), std::string::npos) << shown;
}

}  // namespace
