// The desktop clipboard.
#pragma once

#include <functional>
#include <string>

namespace platform {

class Clipboard {
 public:
  using Writer = std::function<bool(const std::string& text)>;

  // Puts `text` on the clipboard; false when there is none (no window system).
  static bool setText(const std::string& text);
  // Replaces SDL's clipboard, as tests do; empty restores it.
  static void setWriter(Writer writer);
};

}  // namespace platform
