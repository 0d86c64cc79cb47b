// In a browser each page is a game of its own: no second start hands anything over, and links
// come in through the page's own address.
#include "platform/ipc/local_channel.h"

namespace platform {

struct LocalChannel::Connections {};

std::filesystem::path gameSocketPath() {
  return {};
}

std::unique_ptr<LocalChannel> LocalChannel::listen(const std::filesystem::path&) {
  return nullptr;
}

LocalChannel::~LocalChannel() = default;

void LocalChannel::onMessage(std::string kind, Handler handler) {
  handlers_.insert_or_assign(std::move(kind), std::move(handler));
}

void LocalChannel::poll() {}

bool sendLocalMessage(const std::filesystem::path&, std::string_view, std::string_view) {
  return false;
}

}  // namespace platform
