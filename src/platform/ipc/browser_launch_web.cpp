// In a browser, an address opens in a new tab; the page itself stays.
#include <emscripten/emscripten.h>

#include "platform/ipc/browser_launch.h"

namespace platform {

namespace {

// clang-format off
EM_JS(int, openWindow, (const char* url), {
  return window.open(UTF8ToString(url), "_blank", "noopener") !== null ? 1 : 0;
});
// clang-format on

}  // namespace

bool launchBrowser(const std::string& url) {
  return openWindow(url.c_str()) != 0;
}

}  // namespace platform
