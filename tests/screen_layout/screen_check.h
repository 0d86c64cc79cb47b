// What a player would call a broken screen: texts over texts, texts over controls or pictures
// they do not belong to, texts that do not fit their boxes or run off the screen.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "platform/render/font_cache.h"
#include "platform/render/text_layout.h"
#include "platform/render/texture_atlas.h"
#include "platform/render/ui_mesh.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace screen_layout {

class ScreenCheck {
 public:
  // One line per fault of what the world's canvases show now, above the last backdrop that
  // covers the whole screen; what lies under it is dimmed and out of play.
  std::vector<std::string> faults(const platform::World& world);

 private:
  // The box the glyphs of `text` cover, laid out as the painter does; empty (min > max) for none.
  // Its lines stay in the layout for the caller.
  platform::Rect inkOf(const platform::Text& text, const platform::Rect& box,
                       const platform::Rect& rest, float canvasScale, const glm::mat3& turns);

  platform::TextureAtlas atlas_{1024};
  platform::FontCache fonts_{atlas_};
  platform::TextLayout layout_;
  platform::UiMesh mesh_;
};

}  // namespace screen_layout
