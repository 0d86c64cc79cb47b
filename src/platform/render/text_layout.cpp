// Word wrap and glyph placement.
#include "platform/render/text_layout.h"

#include <cmath>

namespace platform {

void decodeUtf8(std::string_view text, std::vector<char32_t>& out) {
  out.clear();
  constexpr char32_t kReplacement = 0xFFFD;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t c = 0;
    if (lead < 0x80) {
      c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      c = lead & 0x07;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    bool ok = i + static_cast<std::size_t>(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        ok = false;
      } else {
        c = (c << 6) | (next & 0x3F);
      }
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed too.
    static constexpr char32_t kSmallest[4] = {0, 0x80, 0x800, 0x10000};
    if (!ok || c < kSmallest[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
}

float TextLayout::advance(FontCache& fonts, const TextStyle& style, int step, float scale,
                          std::size_t i, std::size_t lineStart) {
  const Glyph* g = fonts.glyph(style.face, step, characters_[i]);
  if (!g) return 0.0f;
  float a = g->advance;
  if (i > lineStart) a += fonts.kerning(style.face, step, characters_[i - 1], characters_[i]);
  return a * scale;
}

void TextLayout::layout(FontCache& fonts, std::string_view text, const Rect& area,
                        const TextStyle& style, const glm::mat3& place, UiMesh& out) {
  lines_.clear();
  widths_.clear();
  decodeUtf8(text, characters_);
  if (characters_.empty() || style.pixelSize <= 0.0f) return;
  const int step = FontCache::sizeStepFor(style.pixelSize);
  if (!fonts.available(style.face, step)) return;
  const float scale = style.pixelSize / static_cast<float>(step);
  const float maxWidth = area.size().x;

  std::size_t lineStart = 0;
  float width = 0.0f;
  std::size_t lastSpace = 0;
  bool haveSpace = false;
  float widthAtSpace = 0.0f;
  auto endLine = [&](std::size_t end, float w, std::size_t next) {
    lines_.emplace_back(lineStart, end);
    widths_.push_back(w);
    lineStart = next;
    haveSpace = false;
  };
  for (std::size_t i = 0; i < characters_.size(); ++i) {
    const char32_t c = characters_[i];
    if (c == U'\n') {
      endLine(i, width, i + 1);
      width = 0.0f;
      continue;
    }
    float w = advance(fonts, style, step, scale, i, lineStart);
    if (style.wrap && i > lineStart && width + w > maxWidth) {
      if (c == U' ') {
        endLine(i, width, i + 1);
        width = 0.0f;
        continue;
      }
      if (haveSpace) {
        endLine(lastSpace, widthAtSpace, lastSpace + 1);
      } else {  // one word longer than the line: break it
        endLine(i, width, i);
      }
      width = 0.0f;
      for (std::size_t k = lineStart; k < i; ++k)
        width += advance(fonts, style, step, scale, k, lineStart);
      w = advance(fonts, style, step, scale, i, lineStart);
    }
    if (c == U' ') {
      lastSpace = i;
      haveSpace = true;
      widthAtSpace = width;
    }
    width += w;
  }
  endLine(characters_.size(), width, characters_.size());

  const FontMetrics m = fonts.metrics(style.face, step);
  const float lineHeight = m.lineSkip * scale;
  const float blockHeight = lineHeight * static_cast<float>(lines_.size() - 1) + m.height * scale;
  float top = area.min.y + blockHeight + (area.size().y - blockHeight) * style.alignY;
  for (std::size_t l = 0; l < lines_.size(); ++l, top -= lineHeight) {
    const float lineTop = std::round(top);
    float pen = std::round(area.min.x + (maxWidth - widths_[l]) * style.alignX);
    for (std::size_t i = lines_[l].first; i < lines_[l].second; ++i) {
      const Glyph* g = fonts.glyph(style.face, step, characters_[i]);
      if (!g) continue;
      if (i > lines_[l].first)
        pen += fonts.kerning(style.face, step, characters_[i - 1], characters_[i]) * scale;
      if (g->hasImage) {
        const float left = std::round(pen + g->offsetX * scale);
        const float right = left + static_cast<float>(g->region.width) * scale;
        const float bottom = lineTop - static_cast<float>(g->region.height) * scale;
        out.quad({applyAffine(place, {left, bottom}), applyAffine(place, {right, bottom}),
                  applyAffine(place, {right, lineTop}), applyAffine(place, {left, lineTop})},
                 {g->region.uvMin.x, g->region.uvMax.y}, {g->region.uvMax.x, g->region.uvMin.y},
                 style.color, g->region.page);
      }
      pen += g->advance * scale;
    }
  }
}

}  // namespace platform
