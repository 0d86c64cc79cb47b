// A local stand-in for the lightning wallet provider: OAuth2 login with PKCE, the wallet user,
// payments into a ledger of its own, and switches that make payments fail, lag or time out.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tools {

enum class PaymentMode {
  Settle,         // pays and answers settled
  Fail,           // refuses with HTTP 400; pays nothing
  Error,          // answers HTTP 500; pays nothing
  NoDestination,  // answers HTTP 500 as for a gamertag it cannot pay; pays nothing
  Timeout,        // pays, then answers only after `hang` (past the caller's timeout)
  Pending,        // accepts as pending; the payment settles when it is looked up
};

std::optional<PaymentMode> paymentModeFromName(const std::string& name);
std::string paymentModeName(PaymentMode mode);

struct SandboxWalletConfig {
  std::string host = "127.0.0.1";
  int port = 8766;  // 0 picks a free port
  std::string apiKey;
  std::string clientId = "satsferry-sandbox";
  std::string clientSecret;
  // The return addresses registered for the client: a login asking for any other is refused.
  std::vector<std::string> redirectUris{"satsferry://wallet-login"};
  bool autoApprove = false;  // answer the authorize page at once, as the default user
  std::string gamertag = "sandbox-player";
  std::string email = "player@sandbox.invalid";
  PaymentMode paymentMode = PaymentMode::Settle;
  std::chrono::milliseconds paymentDelay{0};
  std::chrono::milliseconds hang{30000};
  std::string ledgerFile;  // when set, every payment is appended as one JSON line
  // When set, the login codes not yet exchanged are kept there and read back at start, so a
  // wallet started again honours the codes of the one before.
  std::string codesFile;
};

struct SandboxPayment {
  std::string id;
  std::string gamertag;
  std::int64_t millisats = 0;
  std::string description;
  std::string status;  // settled, pending
};

class SandboxWallet {
 public:
  explicit SandboxWallet(SandboxWalletConfig config);
  ~SandboxWallet();
  SandboxWallet(const SandboxWallet&) = delete;
  SandboxWallet& operator=(const SandboxWallet&) = delete;

  // Binds and serves in the background; throws std::runtime_error if it cannot listen.
  void start();
  void stop();
  int port() const;
  // "http://HOST:PORT/", the base address the rewards server and the game use.
  std::string baseUrl() const;

  void setPaymentMode(PaymentMode mode, std::chrono::milliseconds delay);
  std::vector<SandboxPayment> payments() const;
  // Calls of the token endpoint, answered or refused.
  int tokenRequests() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tools
