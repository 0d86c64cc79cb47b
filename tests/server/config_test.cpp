// Reading the server's TOML settings, with secrets from the environment taking precedence, and
// what it listens with: plain HTTP on loopback only, HTTPS with a certificate.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "server/config/server_config.h"
#include "tests/server/support/rig.h"

namespace {

std::filesystem::path writeFile(const test_support::TempDir& dir, const std::string& text) {
  const auto file = dir.path() / "server.toml";
  std::ofstream{file} << text;
  return file;
}

TEST(ServerConfig, ReadsTheFileThenTakesSecretsFromTheEnvironment) {
  test_support::TempDir dir;
  const auto file = writeFile(dir, R"(
[server]
listen = "0.0.0.0:9000"
admin_listen = "[::1]:9500"
database = "postgresql://db.internal/rewards"
threads = 32
io_threads = 3
max_connections_per_address = 0
[limits]
daily_withdraw_cap_sats = 150
daily_payout_budget_sats = 5000
requests_per_second = 2.5
[wallet]
base_url = "https://api.example/"
client_secret = "from-the-file"
timeout_seconds = 7
payment_threads = 8
[verify]
workers = 0
memory_mb = 0
speed_rule = false
wall_seconds = 30
[[verify.builds]]
id = "0.1.0+3f2a1c9.release"
command = ["/opt/satsferry/satsferry", "--verify-run", "-"]
[[verify.builds]]
id = "0.1.0+3f2a1c9.web"
command = ["node", "/opt/satsferry/satsferry-verify.js", "--verify-run", "-"]
memory_mb = 0
)");
  const auto environment = [](const char* name) -> std::optional<std::string> {
    if (std::string{name} == "SATSFERRY_WALLET_CLIENT_SECRET") return "from-the-environment";
    if (std::string{name} == "SATSFERRY_WALLET_API_KEY") return "key";
    return std::nullopt;
  };
  const auto config = server::loadServerConfig(file, environment);
  EXPECT_EQ(config.listenHost, "0.0.0.0");
  EXPECT_EQ(config.listenPort, 9000);
  EXPECT_EQ(config.adminHost, "::1");
  EXPECT_EQ(config.adminPort, 9500);
  EXPECT_EQ(config.database, "postgresql://db.internal/rewards");
  EXPECT_EQ(config.threads, 32);
  EXPECT_EQ(config.ioThreads, 3);
  EXPECT_EQ(config.maxConnections, 4096u);
  EXPECT_EQ(config.maxConnectionsPerAddress, 0u);
  EXPECT_EQ(config.paymentThreads, 8);
  EXPECT_EQ(config.limits.dailyWithdrawCapSats, 150);
  EXPECT_EQ(config.limits.dailyPayoutBudgetSats, 5000);
  EXPECT_DOUBLE_EQ(config.limits.requestsPerSecond, 2.5);
  EXPECT_EQ(config.limits.maxCreditPerCall, 1);
  EXPECT_EQ(config.verify.workers, 0);
  EXPECT_EQ(config.verify.memoryMb, 0);
  EXPECT_FALSE(config.verify.speedRule);
  EXPECT_EQ(config.verify.wallTime, std::chrono::seconds{30});
  EXPECT_EQ(config.verify.answerWait, std::chrono::seconds{10});
  ASSERT_EQ(config.verify.builds.size(), 2u);
  EXPECT_EQ(config.verify.builds[0].id, "0.1.0+3f2a1c9.release");
  EXPECT_EQ(config.verify.builds[0].command,
            (std::vector<std::string>{"/opt/satsferry/satsferry", "--verify-run", "-"}));
  EXPECT_EQ(config.verify.builds[0].memoryMb, std::nullopt);
  EXPECT_EQ(config.verify.builds[1].memoryMb, 0);
  EXPECT_EQ(config.wallet.baseUrl, "https://api.example/");
  EXPECT_EQ(config.wallet.clientSecret, "from-the-environment");
  EXPECT_EQ(config.wallet.apiKey, "key");
  EXPECT_EQ(config.wallet.timeout, std::chrono::seconds{7});
}

TEST(ServerConfig, RefusesBadFilesAndValuesWithTheirNames) {
  test_support::TempDir dir;
  const auto none = [](const char*) -> std::optional<std::string> { return std::nullopt; };
  const std::pair<std::string, const char*> cases[] = {
      {"[limits]\ndaily_withdraw_cap_sats = \"lots\"\n", "limits.daily_withdraw_cap_sats"},
      {"[limits]\nmax_credit_per_call = 0\n", "limits.max_credit_per_call"},
      {"[limits]\ndaily_payout_budget_sats = -1\n", "limits.daily_payout_budget_sats"},
      {"[server]\nlisten = \"nowhere\"\n", "HOST:PORT"},
      {"[server]\nadmin_listen = \"127.0.0.1:70000\"\n", "admin listen port"},
      {"[server]\ntrusted_proxies = [\"10.0.0.300\"]\n", "server.trusted_proxies"},
      {"[limits]\ncode_exchange_burst = 0\n", "code_exchange_burst"},
      {"[verify]\nqueue_limit = 0\n", "verify.queue_limit"},
      {"[server]\nio_threads = 0\n", "server.io_threads"},
      {"[server]\nmax_connections = -1\n", "server.max_connections"},
      {"[wallet]\npayment_threads = 0\n", "wallet.payment_threads"},
      {"[verify]\nspeed_rule = 1\n", "verify.speed_rule"},
      {"[verify]\nmax_record_bytes = 1000000\n", "server.max_body_bytes"},
      {"[[verify.builds]]\nid = \"bad id\"\ncommand = [\"x\"]\n", "bad id"},
      {"[[verify.builds]]\nid = \"b\"\ncommand = []\n", "needs a command"},
      {"[[verify.builds]]\nid = \"b\"\n", "command array"},
      {"[[verify.builds]]\nid = \"b\"\ncommand = [\"x\"]\nmemory_mb = -1\n", "memory_mb of b"},
      {"[[verify.builds]]\nid = \"b\"\ncommand = [\"x\"]\nmemory_mb = \"all\"\n", "memory_mb of b"},
      {"[server\n", "server.toml"},
      {"[wallet]\npayment_description = \"" + std::string(130, 'x') + "\"\n",
       "wallet.payment_description"},
  };
  for (const auto& [text, named] : cases) {
    const auto file = writeFile(dir, text);
    try {
      server::loadServerConfig(file, none);
      ADD_FAILURE() << text;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string{error.what()}.find(named), std::string::npos) << error.what();
    }
  }
}

TEST(ServerConfig, AServerWithAPaymentDescriptionItCannotSendRefusesToStart) {
  // A cut UTF-8 character, and one byte past the room the payout id needs.
  for (const auto& description : {std::string{"Sats Ferry \xE2\x82"}, std::string(130, 'x')}) {
    server::ServerConfig config;
    config.listenPort = 0;
    config.wallet.paymentDescription = description;
    server::Server server{config};
    try {
      server.start();
      ADD_FAILURE() << description;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string{error.what()}.find("wallet.payment_description"), std::string::npos)
          << error.what();
    }
  }
}

TEST(ServerConfig, PlainHttpIsServedOnLoopbackOnly) {
  server::ServerConfig config;
  config.listenHost = "0.0.0.0";
  config.listenPort = 0;
  server::Server exposed{config};
  EXPECT_THROW(exposed.start(), std::runtime_error);
}

TEST(ServerConfig, ServesHttpsWithTheGivenCertificateAndRefusesAnUnusableOne) {
  const test_support::TempDir dir;
  const auto certificate = dir.path() / "certificate.pem";
  const auto key = dir.path() / "key.pem";
  const std::string makeCertificate =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
      "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
      key.string() + "' -out '" + certificate.string() + "' 2>/dev/null";
  ASSERT_EQ(std::system(makeCertificate.c_str()), 0);

  server::ServerConfig config;
  config.listenPort = 0;
  config.adminPort = 0;
  config.database = "sqlite:" + (dir.path() / "rewards.sqlite3").string();
  config.sessionSecret = "tls-test-secret";
  config.tlsCertificate = certificate.string();
  config.tlsPrivateKey = key.string();
  server::Server secure{config};
  secure.start();
  ASSERT_TRUE(secure.baseUrl().starts_with("https://127.0.0.1:")) << secure.baseUrl();

  test_support::ApiClient client{secure.baseUrl()};
  client.http().set_ca_cert_path(certificate.c_str());
  client.http().enable_server_certificate_verification(true);
  EXPECT_FALSE(client.login("tls-player").empty());

  httplib::Client plain{"http://127.0.0.1:" + std::to_string(secure.port())};
  plain.set_read_timeout(std::chrono::seconds{5});
  const auto unencrypted =
      plain.Post("/Client/LoginWithCustomID", R"({"CustomId":"plain","CreateAccount":true})",
                 "application/json");
  EXPECT_TRUE(!unencrypted || unencrypted->status != 200);
  secure.stop();

  config.tlsPrivateKey = (dir.path() / "missing.pem").string();
  server::Server broken{config};
  EXPECT_THROW(broken.start(), std::runtime_error);
}

}  // namespace
