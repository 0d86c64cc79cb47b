// The description sent with a payment: the configured text and the payout's id, so a payment the
// provider made can be matched to its payout.
#pragma once

#include <cstdint>
#include <string>

namespace server {

// The provider's limit, counted in bytes so no character can make it longer.
constexpr std::size_t kMaxPaymentDescriptionBytes = 150;
// " #" and the longest payout id.
constexpr std::size_t kPayoutIdRoomBytes = 21;

// "<configured> #<payoutId>".
std::string paymentDescription(const std::string& configured, std::int64_t payoutId);

// Throws std::runtime_error naming wallet.payment_description when it is not UTF-8 or leaves no
// room for the payout id.
void validatePaymentDescription(const std::string& configured);

}  // namespace server
