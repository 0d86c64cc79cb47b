// Listening for handed-over links while the game runs.
#include "app/link_listener.h"

#include <string>
#include <variant>

#include "notifications/notification_payload.h"
#include "platform/core/log.h"
#include "platform/ipc/deep_links.h"

namespace app {

LinkListener::LinkListener(platform::World& world)
    : world_(world), channel_(platform::LocalChannel::listen(platform::gameSocketPath())) {
  if (!channel_) return;
  channel_->onMessage(kDeepLink, [](const std::string& url) { platform::DeepLinks::deliver(url); });
  channel_->onMessage(kNotification, [](const std::string& message) {
    const auto delivery = notifications::decodeDelivery(message);
    if (const auto* error = std::get_if<std::string>(&delivery)) {
      Log::warning("handed-over notification refused: {}", *error);
      return;
    }
    const auto& d = std::get<notifications::Delivery>(delivery);
    notifications::deliver(d.data, d.foreground);
  });
  world_.addSystem(*channel_);
}

LinkListener::~LinkListener() {
  if (channel_) world_.removeSystem(*channel_);
}

}  // namespace app
