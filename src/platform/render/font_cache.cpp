// SDL2_ttf fonts per size step and their rendered glyphs, copied into the atlas as white on clear.
#include "platform/render/font_cache.h"

#include <SDL_ttf.h>

#include <array>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/log.h"

namespace platform {

namespace {

constexpr std::array<int, 11> kSizeSteps = {12, 16, 20, 24, 32, 40, 48, 64, 80, 96, 128};
constexpr const char* kFontFiles[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                       "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

std::uint64_t glyphKey(FontCache::Face face, int sizeStep, char32_t character) {
  return (static_cast<std::uint64_t>(face) << 48) | (static_cast<std::uint64_t>(sizeStep) << 32) |
         character;
}

}  // namespace

struct FontCache::Impl {
  explicit Impl(TextureAtlas& a) : atlas(a) { ttfReady = TTF_Init() == 0; }
  ~Impl() {
    for (auto& [key, font] : fonts) {
      if (font) TTF_CloseFont(font);
    }
    if (ttfReady) TTF_Quit();
  }

  TTF_Font* font(Face face, int sizeStep) {
    const std::uint64_t key = glyphKey(face, sizeStep, 0);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* opened =
        ttfReady ? TTF_OpenFont(kFontFiles[static_cast<int>(face)], sizeStep) : nullptr;
    if (!opened && !warned) {
      warned = true;
      Log::warning("cannot open the font {}: {}; text is not drawn",
                   kFontFiles[static_cast<int>(face)], TTF_GetError());
    }
    fonts[key] = opened;
    return opened;
  }

  TextureAtlas& atlas;
  bool ttfReady = false;
  bool warned = false;
  std::unordered_map<std::uint64_t, TTF_Font*> fonts;
  std::unordered_map<std::uint64_t, Glyph> glyphs;
  std::unordered_set<std::uint64_t> missing;
  std::vector<std::uint8_t> scratch;
};

FontCache::FontCache(TextureAtlas& atlas) : impl_(std::make_unique<Impl>(atlas)) {}

FontCache::~FontCache() = default;

int FontCache::sizeStepFor(float pixelSize) {
  for (int step : kSizeSteps) {
    if (static_cast<float>(step) >= pixelSize) return step;
  }
  return kSizeSteps.back();
}

bool FontCache::available(Face face, int sizeStep) {
  return impl_->font(face, sizeStep) != nullptr;
}

FontMetrics FontCache::metrics(Face face, int sizeStep) {
  TTF_Font* f = impl_->font(face, sizeStep);
  if (!f) return {};
  return {static_cast<float>(TTF_FontAscent(f)), static_cast<float>(TTF_FontHeight(f)),
          static_cast<float>(TTF_FontLineSkip(f))};
}

const Glyph* FontCache::glyph(Face face, int sizeStep, char32_t character) {
  const std::uint64_t key = glyphKey(face, sizeStep, character);
  if (auto it = impl_->glyphs.find(key); it != impl_->glyphs.end()) return &it->second;
  if (impl_->missing.contains(key)) return nullptr;
  TTF_Font* f = impl_->font(face, sizeStep);
  int minX = 0;
  int maxX = 0;
  int minY = 0;
  int maxY = 0;
  int advance = 0;
  if (!f || !TTF_GlyphIsProvided32(f, character) ||
      TTF_GlyphMetrics32(f, character, &minX, &maxX, &minY, &maxY, &advance) != 0) {
    impl_->missing.insert(key);
    return nullptr;
  }
  Glyph g;
  g.advance = static_cast<float>(advance);
  g.offsetX = static_cast<float>(std::min(minX, 0));
  if (maxX > minX) {
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(f, character, SDL_Color{255, 255, 255, 255});
    SDL_Surface* image =
        rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    if (image) {
      if (auto region = impl_->atlas.allocate(image->w, image->h)) {
        auto& px = impl_->scratch;
        px.assign(static_cast<std::size_t>(image->w) * image->h * 4, 255);
        SDL_LockSurface(image);
        for (int y = 0; y < image->h; ++y) {
          const auto* row = reinterpret_cast<const std::uint32_t*>(
              static_cast<const std::uint8_t*>(image->pixels) +
              static_cast<std::ptrdiff_t>(y) * image->pitch);
          for (int x = 0; x < image->w; ++x) {
            px[(static_cast<std::size_t>(y) * image->w + x) * 4 + 3] =
                static_cast<std::uint8_t>(row[x] >> 24);
          }
        }
        SDL_UnlockSurface(image);
        impl_->atlas.write(*region, px.data(), image->w * 4);
        g.hasImage = true;
        g.region = *region;
      }
      SDL_FreeSurface(image);
    }
  }
  return &(impl_->glyphs[key] = g);
}

float FontCache::kerning(Face face, int sizeStep, char32_t left, char32_t right) {
  TTF_Font* f = impl_->font(face, sizeStep);
  return f ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(f, left, right)) : 0.0f;
}

}  // namespace platform
