// Secrets and credentials never reach a log line, on the paths that log the most: wallet logins
// that fail and succeed, payouts refused, held and paid, and forged tickets.
#include <gtest/gtest.h>

#include <spdlog/sinks/ostream_sink.h>

#include <sstream>

#include "platform/core/log.h"
#include "tests/server/support/rig.h"

namespace {

using test_support::Store;
using tools::PaymentMode;

class ServerLogSecrets : public testing::TestWithParam<Store> {};

TEST_P(ServerLogSecrets, NoSecretTicketCodeOrVerifierIsLogged) {
  std::ostringstream logged;
  Log::setUp();
  spdlog::default_logger()->sinks().push_back(
      std::make_shared<spdlog::sinks::ostream_sink_mt>(logged));

  test_support::Rig rig{GetParam()};
  auto api = rig.client();
  const auto ticket = rig.fundedPlayer("quiet-player", 100);

  const std::string code = "code-that-must-stay-private";
  const std::string verifier(50, 'v');
  const auto refused = api.cloud(ticket, "getUserData",
                                 {{"client_id", rig.config.wallet.clientId},
                                  {"code_verifier", verifier},
                                  {"grant_type", "authorization_code"},
                                  {"redirect_uri", "satsferry://wallet-login"},
                                  {"code", code}});
  EXPECT_FALSE(refused["success"].get<bool>());

  EXPECT_TRUE(api.cloud(ticket, "withdraw", {{"amount", 10}})["success"].get<bool>());
  rig.wallet.setPaymentMode(PaymentMode::Fail, {});
  EXPECT_FALSE(api.cloud(ticket, "withdraw", {{"amount", 10}})["success"].get<bool>());
  rig.wallet.setPaymentMode(PaymentMode::Error, {});
  EXPECT_FALSE(api.cloud(ticket, "withdraw", {{"amount", 10}})["success"].get<bool>());
  const auto forged = ticket.substr(0, ticket.rfind('.') + 1) + "forged-signature";
  EXPECT_EQ(api.post("GetAccountInfo", nlohmann::json::object(), forged).status, 401);
  rig.server->stop();
  spdlog::default_logger()->flush();

  const auto text = logged.str();
  EXPECT_NE(text.find("payout"), std::string::npos) << "the flows above log nothing:\n" << text;
  for (const auto& secret : {rig.config.sessionSecret, rig.config.wallet.apiKey,
                             rig.config.wallet.clientSecret, ticket, forged, code, verifier}) {
    EXPECT_EQ(text.find(secret), std::string::npos) << secret << " is in the log:\n" << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, ServerLogSecrets, testing::Values(Store::Sqlite, Store::Postgres),
                         [](const auto& info) { return test_support::storeName(info.param); });

}  // namespace
