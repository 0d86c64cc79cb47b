// Sprite recipes: each a distance function over [-1, 1] squared (y up), rasterised with soft edges.
#include "platform/render/sprite_library.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/sprite_shapes.h"

namespace platform {

namespace {

using Shape = std::function<float(Vector2)>;

struct Recipe {
  const char* name;
  int size;      // pixels square
  float border;  // pixels
  Shape shape;
  Shape shade;           // where this is inside, the sprite is a darker grey; may be empty
  bool falloff = false;  // the distance is an opacity ramp rather than an edge
};

float star(Vector2 p, float outer, float inner) {
  std::vector<Vector2> points;
  for (int i = 0; i < 10; ++i) {
    const float r = i % 2 == 0 ? outer : inner;
    points.push_back(sdf::rotate({0.0f, r}, -36.0f * static_cast<float>(i)));
  }
  return sdf::polygon(p, points);
}

float speaker(Vector2 p) {
  return sdf::unite(
      sdf::roundedBox(p - Vector2(-0.62f, 0.0f), {0.16f, 0.22f}, 0.04f),
      sdf::polygon(p, {{-0.5f, 0.22f}, {-0.05f, 0.62f}, {-0.05f, -0.62f}, {-0.5f, -0.22f}}));
}

std::vector<Recipe> recipes() {
  using namespace sdf;
  return {
      {"panel",
       64,
       24,
       [](Vector2 p) {
         return roundedBox(p, {0.97f, 0.97f}, 0.72f);
       },
       {}},
      {"button",
       32,
       12,
       [](Vector2 p) {
         return roundedBox(p, {0.94f, 0.94f}, 0.7f);
       },
       {}},
      {"frame",
       64,
       24,
       [](Vector2 p) {
         return std::abs(roundedBox(p, {0.88f, 0.88f}, 0.62f)) - 0.09f;
       },
       {}},
      {"circle", 128, 0, [](Vector2 p) { return circle(p, 0.97f); }, {}},
      {"ring", 128, 0, [](Vector2 p) { return ring(p, 0.86f, 0.2f); }, {}},
      {"glow", 128, 0, [](Vector2 p) { return glm::length(p) - 1.0f; }, {}, true},
      {"triangle",
       64,
       0,
       [](Vector2 p) {
         return polygon(p, {{0.0f, 0.9f}, {-0.8f, -0.75f}, {0.8f, -0.75f}});
       },
       {}},
      {"arrow",
       128,
       0,
       [](Vector2 p) {
         return unite(polygon(p, {{0.0f, 0.92f}, {-0.72f, 0.12f}, {0.72f, 0.12f}}),
                      roundedBox(p - Vector2(0.0f, -0.38f), {0.26f, 0.54f}, 0.06f));
       },
       {}},
      {"arrow_left",
       128,
       0,
       [](Vector2 p) {
         return unite(segment(p, {-0.45f, 0.0f}, {0.3f, 0.7f}, 0.3f),
                      segment(p, {-0.45f, 0.0f}, {0.3f, -0.7f}, 0.3f));
       },
       {}},
      {"arrow_right",
       128,
       0,
       [](Vector2 p) {
         return unite(segment(p, {0.45f, 0.0f}, {-0.3f, 0.7f}, 0.3f),
                      segment(p, {0.45f, 0.0f}, {-0.3f, -0.7f}, 0.3f));
       },
       {}},
      {"star", 128, 0, [](Vector2 p) { return star(p - Vector2(0.0f, -0.06f), 0.98f, 0.42f); }, {}},
      {"coin", 128, 0, [](Vector2 p) { return circle(p, 0.96f); },
       [](Vector2 p) { return ring(p, 0.72f, 0.1f); }},
      {"pause",
       128,
       0,
       [](Vector2 p) {
         return unite(roundedBox(p - Vector2(-0.36f, 0.0f), {0.2f, 0.72f}, 0.08f),
                      roundedBox(p - Vector2(0.36f, 0.0f), {0.2f, 0.72f}, 0.08f));
       },
       {}},
      {"play",
       128,
       0,
       [](Vector2 p) {
         return polygon(p, {{-0.55f, 0.8f}, {0.8f, 0.0f}, {-0.55f, -0.8f}});
       },
       {}},
      {"camera",
       128,
       0,
       [](Vector2 p) {
         const float body = unite(roundedBox(p - Vector2(0.0f, -0.1f), {0.85f, 0.55f}, 0.14f),
                                  roundedBox(p - Vector2(-0.1f, 0.5f), {0.3f, 0.15f}, 0.05f));
         return cut(body, ring(p - Vector2(0.0f, -0.1f), 0.3f, 0.12f));
       },
       {}},
      {"home",
       128,
       0,
       [](Vector2 p) {
         const float house = unite(polygon(p, {{0.0f, 0.9f}, {-0.9f, 0.05f}, {0.9f, 0.05f}}),
                                   roundedBox(p - Vector2(0.0f, -0.4f), {0.6f, 0.48f}, 0.04f));
         return cut(house, roundedBox(p - Vector2(0.0f, -0.56f), {0.17f, 0.33f}, 0.03f));
       },
       {}},
      {"restart",
       128,
       0,
       [](Vector2 p) {
         return unite(arc(p, 0.62f, 0.22f, 120.0f, 420.0f),
                      polygon(p, {{-0.02f, 0.95f}, {-0.52f, 0.55f}, {-0.02f, 0.2f}}));
       },
       {}},
      {"close",
       128,
       0,
       [](Vector2 p) {
         return unite(segment(p, {-0.62f, -0.62f}, {0.62f, 0.62f}, 0.26f),
                      segment(p, {-0.62f, 0.62f}, {0.62f, -0.62f}, 0.26f));
       },
       {}},
      {"check",
       128,
       0,
       [](Vector2 p) {
         return unite(segment(p, {-0.7f, 0.0f}, {-0.2f, -0.55f}, 0.26f),
                      segment(p, {-0.2f, -0.55f}, {0.75f, 0.6f}, 0.26f));
       },
       {}},
      {"lock",
       128,
       0,
       [](Vector2 p) {
         const float body = roundedBox(p - Vector2(0.0f, -0.3f), {0.66f, 0.5f}, 0.1f);
         const float shackle = arc(p - Vector2(0.0f, 0.2f), 0.4f, 0.18f, 0.0f, 180.0f);
         const float legs = unite(segment(p, {-0.4f, 0.2f}, {-0.4f, 0.0f}, 0.18f),
                                  segment(p, {0.4f, 0.2f}, {0.4f, 0.0f}, 0.18f));
         return cut(unite(body, unite(shackle, legs)), circle(p - Vector2(0.0f, -0.28f), 0.12f));
       },
       {}},
      {"wheel",
       128,
       0,
       [](Vector2 p) {
         float d = ring(p, 0.82f, 0.2f);
         d = unite(d, circle(p, 0.2f));
         d = unite(d, segment(p, {0.0f, 0.0f}, {-0.8f, 0.1f}, 0.14f));
         d = unite(d, segment(p, {0.0f, 0.0f}, {0.8f, 0.1f}, 0.14f));
         return unite(d, segment(p, {0.0f, 0.0f}, {0.0f, -0.8f}, 0.14f));
       },
       {}},
      {"sound_on",
       128,
       0,
       [](Vector2 p) {
         return unite(speaker(p),
                      unite(arc(p - Vector2(-0.05f, 0.0f), 0.42f, 0.12f, -50.0f, 50.0f),
                            arc(p - Vector2(-0.05f, 0.0f), 0.74f, 0.12f, -50.0f, 50.0f)));
       },
       {}},
      {"sound_off",
       128,
       0,
       [](Vector2 p) {
         return unite(speaker(p), unite(segment(p, {0.22f, -0.3f}, {0.8f, 0.3f}, 0.14f),
                                        segment(p, {0.22f, 0.3f}, {0.8f, -0.3f}, 0.14f)));
       },
       {}},
  };
}

// Coverage of a pixel from the shape's distance, with an edge one pixel wide.
float coverage(float distance, float pixel) {
  return std::clamp(0.5f - distance / pixel, 0.0f, 1.0f);
}

}  // namespace

SpriteLibrary::SpriteLibrary(TextureAtlas& atlas) {
  constexpr int kWhiteSize = 4;
  std::vector<std::uint8_t> pixels(kWhiteSize * kWhiteSize * 4, 255);
  if (auto region = atlas.allocate(kWhiteSize, kWhiteSize)) {
    atlas.write(*region, pixels.data(), kWhiteSize * 4);
    // Sample the middle only, so filtering never reaches the transparent neighbours.
    const Vector2 inset = (region->uvMax - region->uvMin) * 0.25f;
    region->uvMin += inset;
    region->uvMax -= inset;
    white_.region = *region;
  }
  for (const Recipe& recipe : recipes()) {
    const int n = recipe.size;
    auto region = atlas.allocate(n, n);
    if (!region) continue;
    pixels.assign(static_cast<std::size_t>(n) * n * 4, 255);
    const float pixel = 2.0f / static_cast<float>(n);
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        const Vector2 p(-1.0f + (static_cast<float>(x) + 0.5f) * pixel,
                        1.0f - (static_cast<float>(y) + 0.5f) * pixel);
        const float d = recipe.shape(p);
        const float alpha = recipe.falloff ? std::clamp(-d, 0.0f, 1.0f) : coverage(d, pixel);
        const float tone = recipe.shade ? 1.0f - 0.25f * coverage(recipe.shade(p), pixel) : 1.0f;
        std::uint8_t* px = pixels.data() + (static_cast<std::size_t>(y) * n + x) * 4;
        px[0] = px[1] = px[2] = static_cast<std::uint8_t>(std::lround(tone * 255.0f));
        px[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
      }
    }
    atlas.write(*region, pixels.data(), n * 4);
    sprites_[recipe.name] = Sprite{*region, recipe.border};
  }
}

const Sprite* SpriteLibrary::find(std::string_view name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return &it->second;
  if (warned_.insert(std::string(name)).second) Log::warning("no sprite named \"{}\"", name);
  return nullptr;
}

}  // namespace platform
