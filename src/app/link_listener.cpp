// Listening for handed-over links while the game runs.
#include "app/link_listener.h"

#include "platform/ipc/deep_links.h"

namespace app {

LinkListener::LinkListener(platform::World& world)
    : world_(world), channel_(platform::LocalChannel::listen(platform::gameSocketPath())) {
  if (!channel_) return;
  channel_->onMessage(kDeepLink, [](const std::string& url) { platform::DeepLinks::deliver(url); });
  world_.addSystem(*channel_);
}

LinkListener::~LinkListener() {
  if (channel_) world_.removeSystem(*channel_);
}

}  // namespace app
