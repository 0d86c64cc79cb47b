// The platform's way to show an address in a browser.
#pragma once

#include <string>

namespace platform {

// Starts showing `url` (already checked to be http or https) without waiting; false when that
// could not start.
bool launchBrowser(const std::string& url);

}  // namespace platform
