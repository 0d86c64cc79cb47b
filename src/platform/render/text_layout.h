// Lines of text in a rectangle: UTF-8 decoding, word wrap, alignment, glyph quads.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/font_cache.h"
#include "platform/render/mesh.h"
#include "platform/render/ui_mesh.h"
#include "platform/ui/rect_transform.h"

namespace platform {

struct TextStyle {
  float pixelSize = 16.0f;
  FontCache::Face face = FontCache::Face::Regular;
  float alignX = 0.0f;  // 0 left, 0.5 centred, 1 right
  float alignY = 1.0f;  // 0 bottom, 0.5 middle, 1 top
  bool wrap = true;     // break lines at spaces to stay inside the rectangle's width
  VertexColor color{255, 255, 255, 255};
};

class TextLayout {
 public:
  // Appends the glyphs of `text` laid out in `area` (screen pixels before any turn), each corner
  // mapped through `place`.
  void layout(FontCache& fonts, std::string_view text, const Rect& area, const TextStyle& style,
              const glm::mat3& place, UiMesh& out);
  // The lines of the last layout, as [first, end) ranges of its characters.
  const std::vector<std::pair<std::size_t, std::size_t>>& lines() const { return lines_; }
  const std::vector<char32_t>& characters() const { return characters_; }

 private:
  float advance(FontCache& fonts, const TextStyle& style, int step, float scale, std::size_t i,
                std::size_t lineStart);

  std::vector<char32_t> characters_;
  std::vector<std::pair<std::size_t, std::size_t>> lines_;
  std::vector<float> widths_;
};

// Decodes UTF-8, replacing each malformed sequence with U+FFFD.
void decodeUtf8(std::string_view text, std::vector<char32_t>& out);

}  // namespace platform
