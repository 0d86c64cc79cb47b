// satsferry-sandbox-wallet: the sandbox wallet provider on loopback until SIGINT or SIGTERM.
#include <CLI/CLI.hpp>

#include <toml++/toml.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "platform/core/log.h"
#include "tools/sandbox_wallet/sandbox_wallet.h"

namespace {

void readConfigFile(const std::string& file, tools::SandboxWalletConfig& config) {
  const auto table = toml::parse_file(file);
  const auto wallet = table["sandbox_wallet"];
  config.host = wallet["host"].value_or(config.host);
  config.port = static_cast<int>(wallet["port"].value_or(std::int64_t{config.port}));
  config.clientId = wallet["client_id"].value_or(config.clientId);
  config.apiKey = wallet["api_key"].value_or(config.apiKey);
  config.clientSecret = wallet["client_secret"].value_or(config.clientSecret);
  config.autoApprove = wallet["auto_approve"].value_or(config.autoApprove);
  config.gamertag = wallet["gamertag"].value_or(config.gamertag);
  config.email = wallet["email"].value_or(config.email);
  config.ledgerFile = wallet["ledger_file"].value_or(config.ledgerFile);
  config.codesFile = wallet["codes_file"].value_or(config.codesFile);
  if (const auto* uris = wallet["redirect_uris"].as_array()) {
    config.redirectUris.clear();
    for (const auto& uri : *uris) {
      const auto text = uri.value<std::string>();
      if (!text) throw std::runtime_error("redirect_uris must be a list of addresses");
      config.redirectUris.push_back(*text);
    }
  }
  const auto mode = wallet["payment_mode"].value_or(std::string{"settle"});
  const auto parsed = tools::paymentModeFromName(mode);
  if (!parsed)
    throw std::runtime_error(
        "payment_mode must be settle, fail, error, no-destination, timeout or pending");
  config.paymentMode = *parsed;
  config.paymentDelay =
      std::chrono::milliseconds{wallet["payment_delay_ms"].value_or(std::int64_t{0})};
  config.hang = std::chrono::milliseconds{wallet["hang_ms"].value_or(std::int64_t{30000})};
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Sats Ferry sandbox wallet: a local stand-in for the wallet provider"};
  std::string configFile;
  std::string listen;
  std::string mode;
  std::int64_t delayMs = -1;
  std::int64_t hangMs = -1;
  bool autoApprove = false;
  std::string ledgerFile;
  std::vector<std::string> redirectUris;
  app.add_option("--config", configFile, "TOML settings file")->check(CLI::ExistingFile);
  app.add_option("--listen", listen, "HOST:PORT (port 0 picks one)");
  app.add_option("--payment-mode", mode, "settle, fail, error, no-destination, timeout or pending");
  app.add_option("--payment-delay-ms", delayMs, "Wait before answering a payment");
  app.add_option("--hang-ms", hangMs, "How long a timed-out payment hangs");
  app.add_flag("--auto-approve", autoApprove, "Approve every login at once");
  app.add_option("--ledger", ledgerFile, "Append every payment to this file");
  app.add_option("--redirect-uri", redirectUris,
                 "Register this login return address as well as the configured ones");
  CLI11_PARSE(app, argc, argv);

  Log::setUp();
  tools::SandboxWalletConfig config;
  try {
    if (!configFile.empty()) readConfigFile(configFile, config);
    if (const char* key = std::getenv("SATSFERRY_WALLET_API_KEY")) config.apiKey = key;
    if (const char* secret = std::getenv("SATSFERRY_WALLET_CLIENT_SECRET")) {
      config.clientSecret = secret;
    }
    if (!listen.empty()) {
      const auto colon = listen.rfind(':');
      if (colon == std::string::npos) throw std::runtime_error("--listen needs HOST:PORT");
      config.host = listen.substr(0, colon);
      config.port = std::stoi(listen.substr(colon + 1));
    }
    if (!mode.empty()) {
      const auto parsed = tools::paymentModeFromName(mode);
      if (!parsed)
        throw std::runtime_error(
            "--payment-mode must be settle, fail, error, no-destination, timeout or pending");
      config.paymentMode = *parsed;
    }
    if (delayMs >= 0) config.paymentDelay = std::chrono::milliseconds{delayMs};
    if (hangMs >= 0) config.hang = std::chrono::milliseconds{hangMs};
    if (autoApprove) config.autoApprove = true;
    if (!ledgerFile.empty()) config.ledgerFile = ledgerFile;
    config.redirectUris.insert(config.redirectUris.end(), redirectUris.begin(), redirectUris.end());
    if (config.apiKey.empty() || config.clientSecret.empty()) {
      throw std::runtime_error(
          "set SATSFERRY_WALLET_API_KEY and SATSFERRY_WALLET_CLIENT_SECRET (the rewards server "
          "uses the same two)");
    }
  } catch (const std::exception& error) {
    std::cerr << "satsferry-sandbox-wallet: " << error.what() << '\n';
    return 2;
  }

  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  tools::SandboxWallet wallet{config};
  try {
    wallet.start();
  } catch (const std::exception& error) {
    std::cerr << "satsferry-sandbox-wallet: " << error.what() << '\n';
    return 1;
  }
  std::cout << "listening " << wallet.baseUrl() << std::endl;
  int received = 0;
  sigwait(&stopSignals, &received);
  wallet.stop();
  return 0;
}
