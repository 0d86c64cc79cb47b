// Clients that are silent or send slowly, and a wallet provider that answers slowly, delay no one
// else: players are answered in far less than the read time-out, and the withdrawals waiting
// for the provider still end as they would.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "tests/server/support/raw_connection.h"
#include "tests/server/support/rig.h"

namespace {

using namespace std::chrono_literals;
using test_support::RawConnection;
using test_support::Rig;
using test_support::Store;
using SteadyClock = std::chrono::steady_clock;

// A stalled request waits for the read time-out (20 s here); an answered one is far under this
// even under the sanitizers on a loaded machine.
constexpr auto kPrompt = 3s;

class SlowClients : public testing::TestWithParam<Store> {};

TEST_P(SlowClients, SilentAndTricklingConnectionsDelayNoPlayer) {
  Rig rig{GetParam(), [](server::ServerConfig& config) {
            config.readTimeout = 20s;
            config.threads = 8;
          }};
  constexpr int kPlayers = 16;
  std::vector<std::string> tickets;
  for (int i = 0; i < kPlayers; ++i) tickets.push_back(rig.client().login("p" + std::to_string(i)));

  std::vector<std::unique_ptr<RawConnection>> silent;
  for (int i = 0; i < 256; ++i)
    silent.push_back(std::make_unique<RawConnection>(rig.server->port()));
  std::vector<std::unique_ptr<RawConnection>> trickling;
  for (int i = 0; i < 64; ++i) {
    trickling.push_back(std::make_unique<RawConnection>(rig.server->port()));
  }
  std::atomic<bool> done{false};
  std::thread trickler([&] {
    const std::string header = "POST /Client/ExecuteCloudScript HTTP/1.1\r\nHost: a\r\n";
    for (std::size_t at = 0; !done; ++at) {
      const char next = at < header.size() ? header[at] : 'x';
      for (const auto& connection : trickling) ::send(connection->fd(), &next, 1, MSG_NOSIGNAL);
      std::this_thread::sleep_for(100ms);
    }
  });
  std::this_thread::sleep_for(300ms);

  std::atomic<int> answered{0};
  test_support::sendAtOnce(kPlayers, [&](int i) {
    auto api = rig.client();
    for (int call = 0; call < 4; ++call) {
      const auto started = SteadyClock::now();
      const auto result = api.addPoint(tickets[static_cast<std::size_t>(i)], 1);
      const auto took = SteadyClock::now() - started;
      EXPECT_TRUE(result["success"].get<bool>()) << result.dump();
      EXPECT_LT(took, kPrompt) << "player " << i << " call " << call;
      ++answered;
    }
  });
  done = true;
  trickler.join();
  EXPECT_EQ(answered.load(), kPlayers * 4);
  EXPECT_EQ(rig.client().points(tickets[0]), 4);
}

TEST_P(SlowClients, HealthzIsPromptWhileWithdrawalsWaitForASlowProvider) {
  constexpr int kWithdrawals = 64;
  Rig rig{GetParam(), [](server::ServerConfig& config) {
            config.threads = 8;
            config.wallet.timeout = 30s;
            config.limits.dailyWithdrawCapSats = 1000;
          }};
  const auto ticket = rig.fundedPlayer("slowpaid", kWithdrawals);
  rig.wallet.setPaymentMode(tools::PaymentMode::Settle, 4s);

  std::atomic<int> paid{0};
  std::thread withdrawing([&] {
    test_support::sendAtOnce(kWithdrawals, [&](int) {
      const auto result = rig.client().cloud(ticket, "withdraw", {{"amount", 1}});
      if (result["success"].get<bool>()) ++paid;
    });
  });
  std::this_thread::sleep_for(1s);
  auto api = rig.client();
  for (int i = 0; i < 5; ++i) {
    const auto started = SteadyClock::now();
    const auto health = api.http().Get("/healthz");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    EXPECT_LT(SteadyClock::now() - started, kPrompt) << i;
    std::this_thread::sleep_for(200ms);
  }
  withdrawing.join();
  EXPECT_EQ(paid.load(), kWithdrawals);
  EXPECT_EQ(api.points(ticket), 0);
  EXPECT_EQ(rig.paidMillisats(), kWithdrawals * 1000);
}

INSTANTIATE_TEST_SUITE_P(Stores, SlowClients, testing::Values(Store::Sqlite, Store::Postgres),
                         [](const auto& info) { return test_support::storeName(info.param); });

}  // namespace
