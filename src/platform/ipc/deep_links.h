// The deep-link event: addresses that open the game, from its launch or from a later hand-over.
#pragma once

#include <functional>
#include <string>

namespace platform {

class DeepLinks {
 public:
  using Listener = std::function<void(const std::string& url)>;

  // The address the game was started with; empty when it was not started through a link.
  static const std::string& absoluteURL() { return launchAddress_; }
  static void setLaunchAddress(std::string url) { launchAddress_ = std::move(url); }

  // Returns a token for unsubscribe.
  static int subscribe(Listener listener);
  static void unsubscribe(int token);
  // Tells every listener, in the order they subscribed.
  static void deliver(const std::string& url);

 private:
  static std::string launchAddress_;
};

}  // namespace platform
