// A notification on the desktop's notification service.
#pragma once

#include <string>

namespace platform {

// Shows it and returns whether the service took it; false where there is none.
bool showDesktopNotification(const std::string& title, const std::string& body);

}  // namespace platform
