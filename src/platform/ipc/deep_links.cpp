// The deep-link listeners.
#include "platform/ipc/deep_links.h"

#include <map>

namespace platform {

namespace {

std::map<int, DeepLinks::Listener>& listeners() {
  static std::map<int, DeepLinks::Listener> all;
  return all;
}

int nextToken = 1;

}  // namespace

std::string DeepLinks::launchAddress_;

int DeepLinks::subscribe(Listener listener) {
  const int token = nextToken++;
  listeners()[token] = std::move(listener);
  return token;
}

void DeepLinks::unsubscribe(int token) {
  listeners().erase(token);
}

void DeepLinks::deliver(const std::string& url) {
  // A copy: a listener may subscribe or unsubscribe.
  const auto current = listeners();
  for (const auto& [token, listener] : current) listener(url);
}

}  // namespace platform
