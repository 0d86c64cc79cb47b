// Shelf packing: images fill a row left to right; a taller one or a full row opens a new shelf.
#include "platform/render/texture_atlas.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

constexpr int kPadding = 1;

}  // namespace

TextureAtlas::TextureAtlas(int pageSize) : pageSize_(pageSize) {
  addPage();
}

TextureAtlas::Page& TextureAtlas::addPage() {
  Page page;
  // Transparent white, so filtering at an image's edge fades it without darkening it.
  page.pixels.assign(static_cast<std::size_t>(pageSize_) * pageSize_ * 4, 0);
  for (std::size_t i = 0; i < page.pixels.size(); i += 4) {
    page.pixels[i] = page.pixels[i + 1] = page.pixels[i + 2] = 255;
  }
  page.dirtyEnd = pageSize_;
  pages_.push_back(std::move(page));
  return pages_.back();
}

std::optional<AtlasRegion> TextureAtlas::allocate(int width, int height) {
  const int w = width + kPadding;
  const int h = height + kPadding;
  if (width <= 0 || height <= 0 || w > pageSize_ || h > pageSize_) return std::nullopt;
  Page* page = &pages_.back();
  if (page->cursorX + w > pageSize_) {  // the shelf is full: open the next one
    page->shelfY += page->shelfHeight;
    page->shelfHeight = 0;
    page->cursorX = 0;
  }
  if (page->shelfY + h > pageSize_) page = &addPage();
  AtlasRegion r;
  r.page = pageCount() - 1;
  r.x = page->cursorX;
  r.y = page->shelfY;
  r.width = width;
  r.height = height;
  const float size = static_cast<float>(pageSize_);
  r.uvMin = Vector2(static_cast<float>(r.x), static_cast<float>(r.y)) / size;
  r.uvMax = Vector2(static_cast<float>(r.x + width), static_cast<float>(r.y + height)) / size;
  page->cursorX += w;
  page->shelfHeight = std::max(page->shelfHeight, h);
  return r;
}

void TextureAtlas::write(const AtlasRegion& region, const std::uint8_t* rgba, int stride) {
  Page& page = pages_[static_cast<std::size_t>(region.page)];
  for (int row = 0; row < region.height; ++row) {
    std::uint8_t* to =
        page.pixels.data() + (static_cast<std::size_t>(region.y + row) * pageSize_ + region.x) * 4;
    std::memcpy(to, rgba + static_cast<std::size_t>(row) * stride,
                static_cast<std::size_t>(region.width) * 4);
  }
  if (page.dirtyFirst >= page.dirtyEnd) {
    page.dirtyFirst = region.y;
    page.dirtyEnd = region.y + region.height;
  } else {
    page.dirtyFirst = std::min(page.dirtyFirst, region.y);
    page.dirtyEnd = std::max(page.dirtyEnd, region.y + region.height);
  }
}

void TextureAtlas::markUploaded(int page) {
  Page& p = pages_[static_cast<std::size_t>(page)];
  p.dirtyFirst = p.dirtyEnd = 0;
}

}  // namespace platform
