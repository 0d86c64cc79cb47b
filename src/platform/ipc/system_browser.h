// Opening an address in the desktop's browser.
#pragma once

#include <functional>
#include <string>

namespace platform {

class SystemBrowser {
 public:
  using Opener = std::function<bool(const std::string& url)>;

  // Opens an http or https address without waiting for the browser; anything else is refused.
  // False when the opener could not be started.
  static bool OpenURL(const std::string& url);
  // Replaces the desktop's opener (xdg-open), as tests and headless runs do; empty restores it.
  static void setOpener(Opener opener);
};

}  // namespace platform
