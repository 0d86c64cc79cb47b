// A page has no desktop notifications; the game logs its reminder instead.
#include "platform/ipc/desktop_notification.h"

namespace platform {

bool showDesktopNotification(const std::string&, const std::string&) {
  return false;
}

}  // namespace platform
