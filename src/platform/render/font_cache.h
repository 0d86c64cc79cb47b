// Glyphs of the DejaVu fonts through SDL2_ttf, made once per size step and kept in the atlas.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/render/texture_atlas.h"

namespace platform {

struct Glyph {
  bool hasImage = false;  // spaces have none
  AtlasRegion region;     // the glyph's image: a line's full height, left edge at offsetX
  float offsetX = 0.0f;   // from the pen to the image's left edge
  float advance = 0.0f;   // pen movement
};

struct FontMetrics {
  float ascent = 0.0f;
  float height = 0.0f;    // of a glyph image
  float lineSkip = 0.0f;  // from one line's top to the next
};

class FontCache {
 public:
  enum class Face { Regular, Bold };

  // Opens the fonts lazily; without them (a warning) text is not drawn.
  explicit FontCache(TextureAtlas& atlas);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // Glyphs are made at a few sizes; text of `pixelSize` uses the nearest one at least as large,
  // scaled down, so sizes that animate do not fill the atlas.
  static int sizeStepFor(float pixelSize);

  bool available(Face face, int sizeStep);
  FontMetrics metrics(Face face, int sizeStep);
  // nullptr when the font has no such character.
  const Glyph* glyph(Face face, int sizeStep, char32_t character);
  float kerning(Face face, int sizeStep, char32_t left, char32_t right);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
