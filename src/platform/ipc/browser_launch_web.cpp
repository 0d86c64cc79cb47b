// In a browser, an address opens in a new tab; the page itself stays.
#include <emscripten/emscripten.h>

#include "platform/ipc/browser_launch.h"

namespace platform {

namespace {

// window.open answers null whenever "noopener" is asked for, opened or not; so the tab opens
// blank, loses its link back to this page, and only then goes to the address.
// clang-format off
EM_JS(int, openWindow, (const char* url), {
  const opened = window.open("", "_blank");
  if (!opened) return 0;
  opened.opener = null;
  opened.location.href = UTF8ToString(url);
  return 1;
});
// clang-format on

}  // namespace

bool launchBrowser(const std::string& url) {
  return openWindow(url.c_str()) != 0;
}

}  // namespace platform
