// The UI's sprites, drawn in code at start-up into the atlas and found by name.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/render/texture_atlas.h"

namespace platform {

struct Sprite {
  AtlasRegion region;
  // Pixels of the image kept unstretched at each edge when it is drawn larger (rounded corners),
  // drawn as that many canvas units; 0 = the image is simply stretched.
  float border = 0.0f;
};

// Names: "panel", "button", "frame" (rounded rectangles, the first two filled), "circle", "ring",
// "glow", "triangle", "arrow", "arrow_left", "arrow_right", "star", "coin", "pause", "play",
// "camera", "home", "restart", "close", "check", "lock", "wheel", "sound_on", "sound_off", and the
// layers of a portrait drawn over each other: "portrait_body", "portrait_head", "portrait_face",
// "portrait_cap", "portrait_hair", "portrait_headset"; the fact pictures "fact_propeller",
// "fact_port", "fact_starboard", "fact_beam", "fact_canoe", "fact_sailboat", "fact_steamboat",
// "fact_motorboats".
// All are white with soft edges, to be tinted by the image's colour.
class SpriteLibrary {
 public:
  explicit SpriteLibrary(TextureAtlas& atlas);

  // nullptr, with one warning per name, for a name the library does not make.
  const Sprite* find(std::string_view name);
  // A white patch for images with no sprite.
  const Sprite& white() const { return white_; }

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  std::unordered_map<std::string, Sprite, NameHash, std::equal_to<>> sprites_;
  std::unordered_set<std::string> warned_;
  Sprite white_;
};

}  // namespace platform
