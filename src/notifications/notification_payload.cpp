// Reading notification payloads with nlohmann-json.
#include "notifications/notification_payload.h"

#include <fmt/format.h>

namespace notifications {

std::variant<PushNotificator::AdditionalData, std::string> parsePayload(const std::string& text) {
  if (text.size() > kMaxPayloadBytes) {
    return fmt::format("the notification is over {} bytes", kMaxPayloadBytes);
  }
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return std::string("the notification is not JSON");
  if (!parsed.is_object()) return std::string("the notification should be a JSON object");
  return parsed.get<PushNotificator::AdditionalData>();
}

std::string encodeDelivery(const PushNotificator::AdditionalData& data, bool foreground) {
  return nlohmann::json{{"additionalData", data}, {"isActive", foreground}}.dump();
}

std::variant<Delivery, std::string> decodeDelivery(const std::string& text) {
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("additionalData") ||
      !parsed["additionalData"].is_object() ||
      !parsed.value("isActive", nlohmann::json()).is_boolean()) {
    return std::string("a notification hand-over should hold additionalData and isActive");
  }
  return Delivery{parsed["additionalData"].get<PushNotificator::AdditionalData>(),
                  parsed["isActive"].get<bool>()};
}

void deliver(const PushNotificator::AdditionalData& data, bool foreground) {
  PushNotificator::HandleNotification("opened from the command line", data, foreground);
}

}  // namespace notifications
