// In a browser the game's other pages of the same origin hand it messages over a
// BroadcastChannel ("satsferry-links"): each {kind, payload} of strings is queued as it comes and
// answered with {taken: true}, so the sender knows a game has it; the frame's poll hands the
// queue to the handlers. Links also come in through the page's own address.
#include <emscripten/emscripten.h>

#include <cstdlib>

#include "platform/core/log.h"
#include "platform/ipc/local_channel.h"

namespace platform {

struct LocalChannel::Connections {};

namespace {

// clang-format off
EM_JS(int, openPageChannel, (int maxBytes), {
  if (typeof BroadcastChannel === "undefined") return 0;
  const channel = new BroadcastChannel("satsferry-links");
  Module.satsferryLinks = { channel, queue: [] };
  channel.onmessage = (event) => {
    const message = event.data;
    if (!message || typeof message.kind !== "string" || typeof message.payload !== "string") return;
    if (message.kind.length + message.payload.length > maxBytes) return;
    Module.satsferryLinks.queue.push(message.kind + "\n" + message.payload);
    channel.postMessage({ taken: true });
  };
  return 1;
});

EM_JS(char*, nextPageMessage, (), {
  const links = Module.satsferryLinks;
  return links && links.queue.length > 0 ? allocateUTF8(links.queue.shift()) : 0;
});
// clang-format on

}  // namespace

std::filesystem::path gameSocketPath() {
  return {};
}

LocalChannel::LocalChannel(int listener, std::filesystem::path path)
    : listener_(listener), path_(std::move(path)) {}

std::unique_ptr<LocalChannel> LocalChannel::listen(const std::filesystem::path& path) {
  if (!openPageChannel(static_cast<int>(kMaxMessageBytes))) return nullptr;
  return std::unique_ptr<LocalChannel>(new LocalChannel(0, path));
}

LocalChannel::~LocalChannel() = default;

void LocalChannel::onMessage(std::string kind, Handler handler) {
  handlers_.insert_or_assign(std::move(kind), std::move(handler));
}

void LocalChannel::poll() {
  while (char* raw = nextPageMessage()) {
    const std::string message(raw);
    std::free(raw);
    const auto lineEnd = message.find('\n');
    const auto found = handlers_.find(message.substr(0, lineEnd));
    if (found == handlers_.end()) {
      Log::warning("dropped a message of unknown kind from another page");
      continue;
    }
    found->second(message.substr(lineEnd + 1));
  }
}

bool sendLocalMessage(const std::filesystem::path&, std::string_view, std::string_view) {
  return false;
}

}  // namespace platform
