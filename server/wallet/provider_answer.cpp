// Sorting the provider's answers by what they prove.
#include "server/wallet/provider_answer.h"

#include "server/wallet/provider_refusals.h"

namespace server {

using nlohmann::json;

std::string stringAt(const json& object, const char* key) {
  if (!object.is_object()) return {};
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string{};
}

std::string messageOf(const ProviderAnswer& answer) {
  if (answer.status == 0) return "no answer from the wallet provider (" + answer.error + ")";
  const auto message = stringAt(json::parse(answer.body, nullptr, false), "message");
  return message.empty() ? "wallet provider answered HTTP " + std::to_string(answer.status)
                         : message;
}

PaymentStatus statusFromText(const std::string& status) {
  if (status == "settled" || status == "completed" || status == "TRANSACTION_STATUS_COMPLETED") {
    return PaymentStatus::Paid;
  }
  if (status == "failed" || status == "error" || status == "TRANSACTION_STATUS_FAILED") {
    return PaymentStatus::Failed;
  }
  return PaymentStatus::Pending;
}

PaymentOutcome paymentOutcome(const ProviderAnswer& answer) {
  const auto message = messageOf(answer);
  if (answer.status == 0) {
    return {answer.neverSent ? PaymentStatus::Failed : PaymentStatus::Unknown, std::nullopt,
            message};
  }
  if (answer.status >= 500 && !isDefiniteRefusal(message)) {
    return {PaymentStatus::Unknown, std::nullopt, message};
  }
  if (answer.status < 200 || answer.status >= 300) {
    return {PaymentStatus::Failed, std::nullopt, message};
  }
  const auto body = json::parse(answer.body, nullptr, false);
  if (!body.is_object() || !body.value("success", false) || !body.contains("data")) {
    return {body.is_object() && body.contains("success") ? PaymentStatus::Failed
                                                         : PaymentStatus::Unknown,
            std::nullopt, message};
  }
  const json& data = body["data"];
  auto transactionId = stringAt(data, "transactionId");
  if (transactionId.empty()) transactionId = stringAt(data, "id");
  return {statusFromText(stringAt(data, "status")),
          transactionId.empty() ? std::nullopt : std::optional{transactionId}, message};
}

PaymentStatus lookedUpStatus(const ProviderAnswer& answer) {
  if (answer.status != 200) return PaymentStatus::Unknown;
  const auto body = json::parse(answer.body, nullptr, false);
  if (!body.is_object() || !body.contains("data")) return PaymentStatus::Unknown;
  return statusFromText(stringAt(body["data"], "status"));
}

}  // namespace server
