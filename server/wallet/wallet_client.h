// Client of the lightning wallet provider's HTTP API: login code exchange, wallet user, payments.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "server/ledger/wallet_links.h"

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
  std::string paymentDescription = "Sats Ferry reward";
  std::chrono::milliseconds timeout{15000};
};

struct WalletFailure {
  std::string message;
};

enum class PaymentStatus {
  Paid,     // settled
  Failed,   // refused for certain: nothing was paid
  Pending,  // accepted, not settled yet: look it up later
  Unknown,  // the answer was lost or unclear: it may or may not have been paid
};

struct PaymentOutcome {
  PaymentStatus status = PaymentStatus::Unknown;
  std::optional<std::string> transactionId;
  std::string message;
};

class WalletClient {
 public:
  explicit WalletClient(WalletProviderConfig config);

  // The access token for an authorization code, or the provider's refusal.
  std::variant<std::string, WalletFailure> exchangeCode(const std::string& code,
                                                        const std::string& codeVerifier,
                                                        const std::string& redirectUri) const;
  std::variant<WalletUser, WalletFailure> fetchUser(const std::string& accessToken) const;
  PaymentOutcome sendPayment(const std::string& gamertag, std::int64_t sats) const;
  // Paid, Failed, Pending, or Unknown when the lookup itself failed.
  PaymentStatus lookup(const std::string& transactionId) const;

  const WalletProviderConfig& config() const { return config_; }

 private:
  WalletProviderConfig config_;
  std::string origin_;      // scheme://host:port
  std::string pathPrefix_;  // the base address's path, ending with "/"
};

}  // namespace server
