// RGBA pages that sprites and glyphs are packed into, shelf by shelf, with the changed area kept.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/math.h"

namespace platform {

struct AtlasRegion {
  int page = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  Vector2 uvMin{0.0f};  // texture coordinates of the region's corners, y down like the pixels
  Vector2 uvMax{0.0f};
};

class TextureAtlas {
 public:
  explicit TextureAtlas(int pageSize = 2048);

  // Room for a `width` x `height` image (kept one pixel apart from its neighbours); a new page
  // when the last one is full, nothing when the image could never fit.
  std::optional<AtlasRegion> allocate(int width, int height);
  // Copies RGBA rows (`stride` bytes apart) into the region.
  void write(const AtlasRegion& region, const std::uint8_t* rgba, int stride);

  int pageSize() const { return pageSize_; }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  const std::uint8_t* pixels(int page) const {
    return pages_[static_cast<std::size_t>(page)].pixels.data();
  }
  // Rows changed since the last markUploaded, as [first, last); empty when first >= last.
  int dirtyFirstRow(int page) const { return pages_[static_cast<std::size_t>(page)].dirtyFirst; }
  int dirtyEndRow(int page) const { return pages_[static_cast<std::size_t>(page)].dirtyEnd; }
  void markUploaded(int page);

 private:
  struct Page {
    std::vector<std::uint8_t> pixels;
    int shelfY = 0;       // top of the open shelf
    int shelfHeight = 0;  // tallest image on it so far
    int cursorX = 0;
    int dirtyFirst = 0;
    int dirtyEnd = 0;
  };
  Page& addPage();

  int pageSize_;
  std::vector<Page> pages_;
};

}  // namespace platform
