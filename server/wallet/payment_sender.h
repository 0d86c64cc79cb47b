// The provider's send-payment call, made asynchronously on an asio io_context's threads over a
// pool of keep-alive connections (TLS with certificate and host name checks for https), so a
// payment holds no thread while the provider answers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "server/wallet/provider_address.h"
#include "server/wallet/provider_answer.h"
#include "server/wallet/wallet_client.h"

namespace boost::asio {
class io_context;
}

namespace server {

class PaymentSender {
 public:
  // Called once, on one of the io_context's threads.
  using Done = std::function<void(PaymentOutcome)>;

  // Throws std::invalid_argument for a base address that is not http:// or https://.
  PaymentSender(boost::asio::io_context& io, const WalletProviderConfig& config);
  ~PaymentSender();
  PaymentSender(const PaymentSender&) = delete;
  PaymentSender& operator=(const PaymentSender&) = delete;

  // Pays `sats` to `gamertag`, the description carrying `payoutId`. Each step (connecting, the
  // TLS handshake, writing, reading the answer) has the provider's time-out.
  void send(const std::string& gamertag, std::int64_t sats, std::int64_t payoutId, Done done);

  class Channel;

 private:
  const WalletProviderConfig config_;
  const ProviderAddress address_;
  std::shared_ptr<Channel> channel_;
};

}  // namespace server
