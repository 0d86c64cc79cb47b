// A per-user local socket through which a second start of the game hands a message (a deep
// link, a notification) to the game already running. One message per connection: its kind, a
// line break, then the payload up to the end of the connection.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/engine_system.h"

namespace platform {

// $SATSFERRY_SOCKET when set; else satsferry.sock in $XDG_RUNTIME_DIR, or in a folder of this
// user's own under /tmp (made with mode 0700).
std::filesystem::path gameSocketPath();

class LocalChannel : public EngineSystem {
 public:
  using Handler = std::function<void(const std::string& payload)>;

  // Listens at `path`, taking over a socket file nobody answers on; nullptr when a running game
  // already listens there or the socket cannot be made (logged).
  static std::unique_ptr<LocalChannel> listen(const std::filesystem::path& path);
  ~LocalChannel() override;
  LocalChannel(const LocalChannel&) = delete;
  LocalChannel& operator=(const LocalChannel&) = delete;

  // Messages of `kind` go to `handler`; others are logged and dropped.
  void onMessage(std::string kind, Handler handler);
  // Accepts and reads without waiting; handlers run here, on the caller's thread. Only peers of
  // the same user are heard.
  void poll();
  void beginFrame() override { poll(); }

  static constexpr std::size_t kMaxMessageBytes = 64 * 1024;

 private:
  struct Connections;
  LocalChannel(int listener, std::filesystem::path path);

  [[maybe_unused]] int listener_;  // the socket; a page's channel has none
  std::filesystem::path path_;
  std::map<std::string, Handler, std::less<>> handlers_;
  std::unique_ptr<Connections> connections_;
};

// Hands one message to the game listening at `path`; false when none does.
bool sendLocalMessage(const std::filesystem::path& path, std::string_view kind,
                      std::string_view payload);

}  // namespace platform
