// The wheel's spins over real sockets: the server's draw follows the table's odds, a day's
// allowance holds, and sats prizes are paid only by the spin that drew them.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>

#include "server/ledger/sats_ledger.h"
#include "server/store/database.h"
#include "server/wheel/wheel_table.h"
#include "tests/server/support/rig.h"

namespace {

using nlohmann::json;
using test_support::Rig;
using test_support::Store;

const std::string kPrizes = std::string{SATSFERRY_GAME_DATA_DIR} + "/wheel_prizes.json";

std::atomic<int> daysAhead{0};

std::function<void(server::ServerConfig&)> wheelOf(std::int64_t spinsPerDay) {
  return [spinsPerDay](server::ServerConfig& config) {
    config.wheel.prizesFile = kPrizes;
    config.wheel.spinsPerDay = spinsPerDay;
  };
}

std::vector<server::LedgerRow> ledgerOf(Rig& rig, const std::string& ticket) {
  const auto database = server::openDatabase(rig.config.database, 1);
  const server::ServerClock clock{[] { return std::chrono::system_clock::now(); },
                                  std::chrono::minutes{0}};
  return server::SatsLedger{*database, clock}.history(rig.playerIdOf(ticket), 10000);
}

class ServerWheel : public testing::TestWithParam<Store> {};

TEST_P(ServerWheel, AThousandSpinsFollowTheTableOddsAndBookEachSatsPrize) {
  Rig rig{GetParam(), wheelOf(1000)};
  auto api = rig.client();
  const auto ticket = api.login("spinner");
  const auto table = server::loadWheelTable(kPrizes);
  constexpr int kSpins = 1000;
  std::vector<int> wins(table.prizes.size(), 0);
  std::int64_t sats = 0;
  int satsWins = 0;
  for (int i = 0; i < kSpins; ++i) {
    const auto spun = api.cloud(ticket, "spinWheel");
    ASSERT_TRUE(spun["success"].get<bool>()) << spun;
    const auto prize = std::stoul(spun["data"].get<std::string>());
    ASSERT_LT(prize, wins.size());
    ++wins[prize];
    if (table.prizes[prize].sats) {
      sats += table.prizes[prize].amount;
      ++satsWins;
    }
  }
  std::vector<int> draws(table.prizes.size(), 0);
  for (int r = 0; r < server::WheelTable::kDraws; ++r) ++draws[table.prizeForDraw(r)];
  double chiSquare = 0.0;
  for (std::size_t i = 0; i < wins.size(); ++i) {
    const double expected = kSpins * draws[i] / double{server::WheelTable::kDraws};
    ASSERT_GT(expected, 0.0);
    chiSquare += (wins[i] - expected) * (wins[i] - expected) / expected;
  }
  // Seven degrees of freedom: 45 is passed by chance about once in ten million runs; a uniform
  // draw scores near 270.
  EXPECT_LT(chiSquare, 45.0);
  EXPECT_EQ(api.points(ticket), sats);
  const auto rows = ledgerOf(rig, ticket);
  EXPECT_EQ(static_cast<int>(rows.size()), satsWins);
  for (const auto& row : rows) {
    EXPECT_EQ(row.kind, "credit");
    EXPECT_EQ(row.reason, "spinWheel");
  }
}

TEST_P(ServerWheel, SpinsBeyondTheDaysAllowanceAreRefusedAndBookNothing) {
  daysAhead = 0;
  Rig rig{GetParam(), wheelOf(3), [] {
            return std::chrono::system_clock::now() + std::chrono::hours{24} * daysAhead.load();
          }};
  auto api = rig.client();
  const auto ticket = api.login("daily");
  for (int left : {2, 1, 0}) {
    const auto spun = api.cloud(ticket, "spinWheel");
    ASSERT_TRUE(spun["success"].get<bool>()) << spun;
    EXPECT_EQ(spun["spinsLeft"], left);
  }
  const auto balance = api.points(ticket);
  const auto booked = ledgerOf(rig, ticket).size();
  const auto refused = api.cloud(ticket, "spinWheel");
  EXPECT_FALSE(refused["success"].get<bool>());
  EXPECT_EQ(refused["data"],
            "No spins left today: all 3 of the day's spins are used; the wheel turns again "
            "tomorrow");
  EXPECT_EQ(api.points(ticket), balance);
  EXPECT_EQ(ledgerOf(rig, ticket).size(), booked);

  // Another player's allowance is their own, and the next server day brings a fresh one.
  EXPECT_TRUE(api.cloud(api.login("other"), "spinWheel")["success"].get<bool>());
  ++daysAhead;
  EXPECT_TRUE(api.cloud(api.login("daily"), "spinWheel")["success"].get<bool>());
}

TEST_P(ServerWheel, AWheelClaimThroughAddPointIsRefusedAndNoWheelMeansNoSpin) {
  Rig rig{GetParam()};
  auto api = rig.client();
  const auto ticket = api.login("claimer");
  const auto claim = api.cloud(ticket, "addPoint", {{"amount", 10}, {"reason", "wheel"}});
  EXPECT_FALSE(claim["success"].get<bool>());
  EXPECT_EQ(claim["data"], "addPoint credits level wins only; wheel prizes are paid by spinWheel");
  EXPECT_EQ(api.points(ticket), 0);
  EXPECT_TRUE(api.addPoint(ticket, 1)["success"].get<bool>());

  const auto spun = api.cloud(ticket, "spinWheel");
  EXPECT_FALSE(spun["success"].get<bool>());
  EXPECT_EQ(spun["data"], "The wheel is not set up on this server");
  EXPECT_EQ(api.points(ticket), 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, ServerWheel, testing::Values(Store::Sqlite, Store::Postgres),
                         [](const auto& info) { return test_support::storeName(info.param); });

TEST(WheelTable, TheGamesTableIsReadAndBadTablesAreRefusedByName) {
  const auto table = server::loadWheelTable(kPrizes);
  ASSERT_EQ(table.prizes.size(), 8u);
  EXPECT_EQ(table.prizeForDraw(22), 0u);
  EXPECT_EQ(table.prizeForDraw(23), 1u);
  EXPECT_EQ(table.prizeForDraw(99), 7u);
  EXPECT_TRUE(table.prizes[1].sats);
  EXPECT_FALSE(table.prizes[0].sats);

  json shipped;
  std::ifstream(kPrizes) >> shipped;
  const std::pair<std::function<void(json&)>, std::string> cases[] = {
      {[](json& t) { t["pieces"].erase(1); }, "exactly 8"},
      {[](json& t) { t["pieces"][4]["amount"] = 101; }, "amount"},
      {[](json& t) { t["pieces"][3].erase("category"); }, "category"},
      {[](json& t) {
         for (auto& piece : t["pieces"]) piece["chance"] = 98;
       },
       "reach 99"},
  };
  const auto file = std::filesystem::temp_directory_path() / "wheel-table-test.json";
  for (const auto& [spoil, fault] : cases) {
    json spoilt = shipped;
    spoil(spoilt);
    std::ofstream(file) << spoilt;
    try {
      server::loadWheelTable(file);
      ADD_FAILURE() << "accepted a table without " << fault;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string{error.what()}.find(fault), std::string::npos) << error.what();
    }
  }
  std::filesystem::remove(file);
  EXPECT_THROW(server::loadWheelTable("/no/such/wheel_prizes.json"), std::runtime_error);
}

}  // namespace
