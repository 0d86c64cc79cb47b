// What the wallet provider answered to one call, whichever client made it, and what a payment's
// answer proves: the one place that sorts outcomes.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace server {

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

struct ProviderAnswer {
  int status = 0;  // the HTTP status; 0 when no answer came
  std::string body;
  std::string error;       // why no answer came
  bool neverSent = false;  // failed before the request left this machine: the provider never saw it
};

// The string member at `key` of an object, or empty.
std::string stringAt(const nlohmann::json& object, const char* key);
// The provider's own message, or what went wrong.
std::string messageOf(const ProviderAnswer& answer);
PaymentStatus statusFromText(const std::string& status);
// A refusal before or by the provider is definite; a lost or server-failed answer is not, unless
// it is one the provider is known to give only when nothing was paid.
PaymentOutcome paymentOutcome(const ProviderAnswer& answer);
// A transaction lookup's status; Unknown when the lookup itself failed.
PaymentStatus lookedUpStatus(const ProviderAnswer& answer);

}  // namespace server
