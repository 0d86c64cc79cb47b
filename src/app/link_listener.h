// The running game's end of the per-user local socket: links handed over by a later
// `satsferry --deep-link URL` become the deep-link event, and notifications handed over by
// `satsferry --notify JSON` reach the notification handler.
#pragma once

#include <memory>

#include "platform/engine/world.h"
#include "platform/ipc/local_channel.h"

namespace app {

class LinkListener {
 public:
  // Listens when no other game does (else logs and hears nothing).
  explicit LinkListener(platform::World& world);
  ~LinkListener();
  LinkListener(const LinkListener&) = delete;
  LinkListener& operator=(const LinkListener&) = delete;

  // The message kind a deep link travels as.
  static constexpr const char* kDeepLink = "deep-link";
  // The message kind a notification's extra data travels as.
  static constexpr const char* kNotification = "notify";

 private:
  platform::World& world_;
  std::unique_ptr<platform::LocalChannel> channel_;
};

}  // namespace app
