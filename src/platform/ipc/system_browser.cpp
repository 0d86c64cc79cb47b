// Opening an address: checked here, then handed to the platform's browser launch.
#include "platform/ipc/system_browser.h"

#include "platform/core/log.h"
#include "platform/ipc/browser_launch.h"

namespace platform {

namespace {

SystemBrowser::Opener& opener() {
  static SystemBrowser::Opener current;
  return current;
}

}  // namespace

bool SystemBrowser::OpenURL(const std::string& url) {
  if (!url.starts_with("https://") && !url.starts_with("http://")) {
    Log::warning("refused to open an address that is not http or https");
    return false;
  }
  const bool opened = opener() ? opener()(url) : launchBrowser(url);
  if (!opened) Log::warning("could not open the browser");
  return opened;
}

void SystemBrowser::setOpener(Opener replacement) {
  opener() = std::move(replacement);
}

}  // namespace platform
