// A notification handed to the game from outside: its extra data as JSON text, checked once here.
#pragma once

#include <string>
#include <variant>

#include "notifications/PushNotificator.h"

namespace notifications {

// Notifications larger than this are refused.
inline constexpr std::size_t kMaxPayloadBytes = 16 * 1024;

// The extra data of `text`, which must be one JSON object; otherwise the problem.
std::variant<PushNotificator::AdditionalData, std::string> parsePayload(const std::string& text);

// The message a second start of the game hands to the running one, and its reading.
std::string encodeDelivery(const PushNotificator::AdditionalData& data, bool foreground);
struct Delivery {
  PushNotificator::AdditionalData data;
  bool foreground = false;
};
std::variant<Delivery, std::string> decodeDelivery(const std::string& text);

// Hands the extra data to the game's handler: `foreground` when the game was open.
void deliver(const PushNotificator::AdditionalData& data, bool foreground);

}  // namespace notifications
