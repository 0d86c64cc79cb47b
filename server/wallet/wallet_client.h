// Client of the lightning wallet provider's HTTP API for the calls that may block their thread:
// login code exchange, wallet user, transaction lookup. Payments go through PaymentSender.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace httplib {
class Client;
}

#include "server/ledger/wallet_links.h"
#include "server/wallet/idle_connections.h"
#include "server/wallet/provider_address.h"
#include "server/wallet/provider_answer.h"

namespace server {

struct WalletProviderConfig {
  // The defaults point at the sandbox wallet on its default port.
  std::string baseUrl = "http://127.0.0.1:8766/";
  std::string apiKey;
  std::string clientId = "satsferry-sandbox";
  std::string clientSecret;
  std::string tokenPath = "v1/oauth2/token";
  std::string userPath = "v1/oauth2/user";
  std::string sendPaymentPath = "v0/gamertag/send-payment";
  std::string transactionPath = "v0/gamertag/transaction/{id}";
  std::string paymentDescription = "Sats Ferry reward";  // the payout id is added
  std::chrono::milliseconds timeout{15000};
};

struct WalletFailure {
  std::string message;
};

class WalletClient {
 public:
  explicit WalletClient(WalletProviderConfig config);
  ~WalletClient();
  WalletClient(const WalletClient&) = delete;
  WalletClient& operator=(const WalletClient&) = delete;

  // The access token for an authorization code, or the provider's refusal.
  std::variant<std::string, WalletFailure> exchangeCode(const std::string& code,
                                                        const std::string& codeVerifier,
                                                        const std::string& redirectUri) const;
  std::variant<WalletUser, WalletFailure> fetchUser(const std::string& accessToken) const;
  // Paid, Failed, Pending, or Unknown when the lookup itself failed.
  PaymentStatus lookup(const std::string& transactionId) const;

  const WalletProviderConfig& config() const { return config_; }

 private:
  // A kept connection, or a new one.
  std::unique_ptr<httplib::Client> takeClient() const;
  void giveBack(std::unique_ptr<httplib::Client> client) const;

  WalletProviderConfig config_;
  mutable IdleConnections<httplib::Client> idle_;
  ProviderAddress address_;
};

}  // namespace server
