// Known definite refusals of the provider's send-payment call.
#include "server/wallet/provider_refusals.h"

#include <algorithm>
#include <array>

namespace server {

namespace {

// Answered with HTTP 500 for a gamertag the provider cannot pay.
constexpr std::array<std::string_view, 1> kDefiniteRefusals = {
    "You cannot pay to this user, missing destination",
};

}  // namespace

bool isDefiniteRefusal(std::string_view message) {
  return std::ranges::find(kDefiniteRefusals, message) != kDefiniteRefusals.end();
}

}  // namespace server
