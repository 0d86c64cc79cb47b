// Payment descriptions and their check at start.
#include "server/wallet/payment_description.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace server {

std::string paymentDescription(const std::string& configured, std::int64_t payoutId) {
  return configured + " #" + std::to_string(payoutId);
}

void validatePaymentDescription(const std::string& configured) {
  try {
    // The request body is JSON, which holds only UTF-8.
    static_cast<void>(nlohmann::json(configured).dump());
  } catch (const nlohmann::json::type_error&) {
    throw std::runtime_error("setting wallet.payment_description is not valid UTF-8");
  }
  constexpr auto kMax = kMaxPaymentDescriptionBytes - kPayoutIdRoomBytes;
  if (configured.size() > kMax) {
    throw std::runtime_error("setting wallet.payment_description is " +
                             std::to_string(configured.size()) + " bytes; at most " +
                             std::to_string(kMax) + " leave room for the payout id");
  }
}

}  // namespace server
