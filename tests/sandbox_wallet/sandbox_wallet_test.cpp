// The sandbox wallet speaks the provider's API: a login a person approves, the PKCE check at the
// token exchange, the wallet user, and payments with their failure switches.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/core/crypto.h"
#include "tests/server/support/child_process.h"
#include "tests/server/support/rig.h"
#include "tools/sandbox_wallet/sandbox_wallet.h"

namespace {

using nlohmann::json;

struct SandboxFixture : testing::Test {
  SandboxFixture() : config(makeConfig()), wallet(config), http("127.0.0.1", startedPort()) {}

  static tools::SandboxWalletConfig makeConfig() {
    auto config = test_support::testWalletConfig();
    config.autoApprove = false;
    return config;
  }
  int startedPort() {
    wallet.start();
    return wallet.port();
  }
  std::string authorizeQuery(const std::string& challenge, const std::string& state) {
    return "/v0/oauth2/"
           "authorize?redirect_uri=satsferry%3A%2F%2Fwallet-login&scope=user&client_id=" +
           config.clientId + "&response_type=code&code_challenge=" + challenge +
           "&code_challenge_method=S256&state=" + state;
  }
  // Approves as `gamertag` and answers the redirect address.
  std::string approve(const std::string& challenge, const std::string& decision = "approve") {
    const auto answer = http.Post("/v0/oauth2/approve",
                                  httplib::Params{{"client_id", config.clientId},
                                                  {"redirect_uri", "satsferry://wallet-login"},
                                                  {"code_challenge", challenge},
                                                  {"state", "st"},
                                                  {"gamertag", "captain"},
                                                  {"email", "c@example.com"},
                                                  {"decision", decision}});
    EXPECT_EQ(answer->status, 302);
    return answer->get_header_value("Location");
  }
  httplib::Result exchange(const std::string& code, const std::string& verifier) {
    const json body = {{"client_id", config.clientId},
                       {"client_secret", config.clientSecret},
                       {"code", code},
                       {"code_verifier", verifier},
                       {"grant_type", "authorization_code"},
                       {"redirect_uri", "satsferry://wallet-login"}};
    return http.Post("/v1/oauth2/token", body.dump(), "application/json");
  }
  httplib::Result pay(const json& body, const std::string& key) {
    return http.Post("/v0/gamertag/send-payment", httplib::Headers{{"apikey", key}}, body.dump(),
                     "application/json");
  }

  tools::SandboxWalletConfig config;
  tools::SandboxWallet wallet;
  httplib::Client http;
};

std::string codeIn(const std::string& location) {
  const auto at = location.find("code=");
  return location.substr(at + 5, location.find('&', at) - at - 5);
}

TEST_F(SandboxFixture, TheLoginPageIsAFormAndTheTokenNeedsTheChallengesVerifier) {
  const auto verifier = platform::base64UrlEncode(platform::secureRandomBytes(32));
  const auto challenge = platform::base64UrlEncode(platform::sha256(verifier));
  const auto page = http.Get(authorizeQuery(challenge, "%3Cscript%3E"));
  ASSERT_EQ(page->status, 200);
  EXPECT_NE(page->body.find("<form method=\"post\""), std::string::npos);
  EXPECT_NE(page->body.find("&lt;script&gt;"), std::string::npos);
  EXPECT_EQ(page->body.find("<script>"), std::string::npos);

  const auto location = approve(challenge);
  EXPECT_TRUE(location.starts_with("satsferry://wallet-login?code=")) << location;
  EXPECT_NE(location.find("&state=st"), std::string::npos);
  const auto wrong = exchange(codeIn(location), std::string(43, 'x'));
  EXPECT_EQ(wrong->status, 400);
  EXPECT_EQ(json::parse(wrong->body)["message"], "Error validating challenge");
  EXPECT_EQ(exchange(codeIn(location), verifier)->status, 400) << "a code is good once";

  const auto token = exchange(codeIn(approve(challenge)), verifier);
  ASSERT_EQ(token->status, 200);
  const auto accessToken = json::parse(token->body)["access_token"].get<std::string>();
  const auto user = http.Get(
      "/v1/oauth2/user", httplib::Headers{{"apikey", config.apiKey}, {"usertoken", accessToken}});
  ASSERT_EQ(user->status, 200);
  EXPECT_EQ(json::parse(user->body)["data"]["gamertag"], "captain");
  EXPECT_EQ(json::parse(user->body)["data"]["email"], "c@example.com");
  const auto badToken = http.Get(
      "/v1/oauth2/user", httplib::Headers{{"apikey", config.apiKey}, {"usertoken", "nope"}});
  EXPECT_EQ(json::parse(badToken->body)["message"], "Token is either invalid or expired");
  EXPECT_EQ(
      http.Get("/v1/oauth2/user", httplib::Headers{{"apikey", "wrong"}, {"usertoken", accessToken}})
          ->status,
      401);
}

TEST_F(SandboxFixture, RefusesBadAuthorizeRequestsAndReportsADenial) {
  const std::string challenge(43, 'c');
  EXPECT_EQ(http.Get(authorizeQuery("short", "s"))->status, 400);
  auto plain = authorizeQuery(challenge, "s");
  plain.replace(plain.find("S256"), 4, "plain");
  EXPECT_EQ(http.Get(plain)->status, 400);
  auto foreign = authorizeQuery(challenge, "s");
  foreign.replace(foreign.find(config.clientId), config.clientId.size(), "other-app");
  EXPECT_EQ(http.Get(foreign)->status, 400);
  EXPECT_EQ(approve(challenge, "deny"), "satsferry://wallet-login?error=access_denied&state=st");
  // A login returns only to a registered address, matched whole: never hands a code elsewhere.
  for (const std::string uri : {"https%3A%2F%2Fevil.example%2F", "satsferry%3A%2F%2Fwallet-login2",
                                "satsferry%3A%2F%2Fwallet", ""}) {
    auto elsewhere = authorizeQuery(challenge, "s");
    elsewhere.replace(elsewhere.find("satsferry%3A%2F%2Fwallet-login"), 30, uri);
    EXPECT_EQ(http.Get(elsewhere)->status, 400) << uri;
  }
  const auto approved =
      http.Post("/v0/oauth2/approve", httplib::Params{{"client_id", config.clientId},
                                                      {"redirect_uri", "https://evil.example/"},
                                                      {"code_challenge", challenge},
                                                      {"state", "st"},
                                                      {"gamertag", "captain"},
                                                      {"decision", "approve"}});
  EXPECT_EQ(approved->status, 400);
}

TEST_F(SandboxFixture, PaysIntoItsLedgerAndObeysItsFailureSwitch) {
  const json good = {{"gamertag", "captain"}, {"amount", "5000"}, {"description", "reward"}};
  const auto paid = pay(good, config.apiKey);
  ASSERT_EQ(paid->status, 200);
  const auto body = json::parse(paid->body);
  EXPECT_EQ(body["data"]["status"], "settled");
  const auto id = body["data"]["transactionId"].get<std::string>();
  EXPECT_EQ(json::parse(http.Get("/v0/gamertag/transaction/" + id,
                                 httplib::Headers{{"apikey", config.apiKey}})
                            ->body)["data"]["status"],
            "TRANSACTION_STATUS_COMPLETED");

  EXPECT_EQ(pay(good, "wrong-key")->status, 401);
  EXPECT_EQ(pay({{"gamertag", "captain"}, {"amount", "1500"}}, config.apiKey)->status, 400);
  EXPECT_EQ(
      pay({{"gamertag", "captain"}, {"amount", "1000"}, {"description", std::string(151, 'd')}},
          config.apiKey)
          ->status,
      400);
  EXPECT_EQ(pay({{"amount", "1000"}}, config.apiKey)->status, 422);

  const auto switched =
      http.Post("/sandbox/payment-mode", httplib::Headers{{"apikey", config.apiKey}},
                R"({"mode": "fail"})", "application/json");
  EXPECT_EQ(switched->status, 200);
  EXPECT_EQ(pay(good, config.apiKey)->status, 400);
  ASSERT_EQ(wallet.payments().size(), 1u);
  EXPECT_EQ(wallet.payments()[0].millisats, 5000);
}

// Requests are handled on a few I/O threads: payments held back must hold none of them, and a
// stop answers them at once.
TEST(SandboxWalletThreads, HangingPaymentsHoldUpNoOtherRequestAndAreAnsweredAtTheStop) {
  auto config = test_support::testWalletConfig();
  config.paymentMode = tools::PaymentMode::Timeout;
  config.hang = std::chrono::minutes{1};
  tools::SandboxWallet wallet{config};
  wallet.start();
  const json good = {{"gamertag", "captain"}, {"amount", "1000"}, {"description", "reward"}};
  const auto pay = [&] {
    httplib::Client client{"127.0.0.1", wallet.port()};
    client.set_read_timeout(std::chrono::minutes{2});
    return client.Post("/v0/gamertag/send-payment", httplib::Headers{{"apikey", config.apiKey}},
                       good.dump(), "application/json");
  };
  // More than the wallet's I/O threads.
  constexpr int kHanging = 12;
  std::vector<std::thread> hanging;
  std::atomic<int> answered{0};
  for (int i = 0; i < kHanging; ++i) {
    hanging.emplace_back([&] {
      const auto result = pay();
      if (result && result->status == 200) ++answered;
    });
  }
  while (wallet.payments().size() < static_cast<std::size_t>(kHanging)) {
    std::this_thread::sleep_for(std::chrono::milliseconds{5});
  }
  wallet.setPaymentMode(tools::PaymentMode::Settle, std::chrono::milliseconds{30});
  const auto settled = pay();
  ASSERT_TRUE(settled);
  EXPECT_EQ(settled->status, 200);
  EXPECT_EQ(answered.load(), 0) << "paid, their answers still held back";
  wallet.stop();
  for (auto& thread : hanging) thread.join();
  EXPECT_EQ(answered.load(), kHanging);
  EXPECT_EQ(wallet.payments().size(), static_cast<std::size_t>(kHanging + 1));
}

TEST(SandboxWalletProgram, NeedsItsSecretsAndAnnouncesItsAddress) {
  {
    test_support::ChildProcess refused{
        {SATSFERRY_SANDBOX_WALLET_BINARY, "--listen", "127.0.0.1:0"},
        {"SATSFERRY_WALLET_API_KEY=", "SATSFERRY_WALLET_CLIENT_SECRET="}};
    EXPECT_EQ(refused.readLine(), "");
    EXPECT_EQ(WEXITSTATUS(refused.wait()), 2);
  }
  test_support::ChildProcess started{
      {SATSFERRY_SANDBOX_WALLET_BINARY, "--listen", "127.0.0.1:0", "--auto-approve"},
      {"SATSFERRY_WALLET_API_KEY=k", "SATSFERRY_WALLET_CLIENT_SECRET=s"}};
  const auto line = started.readLine();
  ASSERT_TRUE(line.starts_with("listening http://127.0.0.1:")) << line;
  started.signal(SIGTERM);
  EXPECT_EQ(WEXITSTATUS(started.wait()), 0);
}

}  // namespace
