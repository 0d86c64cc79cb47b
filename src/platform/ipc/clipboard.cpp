// The clipboard through SDL, which needs its video subsystem (a window system) running.
#include "platform/ipc/clipboard.h"

#include <SDL.h>

namespace platform {

namespace {

Clipboard::Writer& writer() {
  static Clipboard::Writer current;
  return current;
}

}  // namespace

bool Clipboard::setText(const std::string& text) {
  if (writer()) return writer()(text);
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  return SDL_SetClipboardText(text.c_str()) == 0;
}

void Clipboard::setWriter(Writer replacement) {
  writer() = std::move(replacement);
}

}  // namespace platform
