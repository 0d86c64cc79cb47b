// Immediate-mode GUI: labels drawn in the paint pass, collected for the renderer each frame.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/rect_transform.h"

namespace platform {

// Font size and colour of a label, as a GUI skin holds them.
struct GuiStyle {
  int fontSize = 16;  // pixels
  Vector4 color{1.0f, 1.0f, 1.0f, 1.0f};
};

struct GuiLabel {
  Rect rect;  // screen pixels, origin top left as immediate-mode GUIs count
  std::string text;
  GuiStyle style;
};

class Gui {
 public:
  // Draws a label; the layout pass only measures, so only the paint pass records it.
  static void label(GuiPass pass, const Rect& rect, const std::string& text, const GuiStyle& style) {
    if (pass == GuiPass::Repaint) current_.push_back({rect, text, style});
  }
  // Labels of the frame being drawn, for the renderer.
  static const std::vector<GuiLabel>& current() { return current_; }
  // Labels of the last finished frame.
  static const std::vector<GuiLabel>& lastFrame() { return last_; }
  static void finishFrame() {
    last_.swap(current_);
    current_.clear();
  }

 private:
  static inline std::vector<GuiLabel> current_;
  static inline std::vector<GuiLabel> last_;
};

}  // namespace platform
