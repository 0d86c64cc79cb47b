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

// The parts of a portrait share one frame: a head in the middle, shoulders along the bottom.
float portraitHead(Vector2 p) {
  using namespace sdf;
  const float head = circle(p - Vector2(0.0f, 0.08f), 0.5f);
  const float ears =
      unite(circle(p - Vector2(-0.5f, 0.06f), 0.11f), circle(p - Vector2(0.5f, 0.06f), 0.11f));
  return unite(unite(head, ears), roundedBox(p - Vector2(0.0f, -0.48f), {0.17f, 0.16f}, 0.04f));
}

float portraitFace(Vector2 p) {
  using namespace sdf;
  const float eyes =
      unite(circle(p - Vector2(-0.19f, 0.14f), 0.07f), circle(p - Vector2(0.19f, 0.14f), 0.07f));
  const float brows = unite(segment(p, {-0.29f, 0.3f}, {-0.11f, 0.33f}, 0.035f),
                            segment(p, {0.11f, 0.33f}, {0.29f, 0.3f}, 0.035f));
  const float smile = arc(p - Vector2(0.0f, 0.06f), 0.24f, 0.06f, 205.0f, 335.0f);
  return unite(unite(eyes, brows), smile);
}

// Fact pictures. A hull seen from above, bow up.
float hullPlan(Vector2 p) {
  return sdf::polygon(p, {{0.0f, 0.88f},
                          {0.28f, 0.5f},
                          {0.32f, -0.55f},
                          {0.22f, -0.75f},
                          {-0.22f, -0.75f},
                          {-0.32f, -0.55f},
                          {-0.28f, 0.5f}});
}

// An arrow from `from` to `to`, its head at `to`.
float pointer(Vector2 p, Vector2 from, Vector2 to) {
  const Vector2 along = glm::normalize(to - from);
  const Vector2 across{-along.y, along.x};
  const Vector2 base = to - along * 0.2f;
  return sdf::unite(sdf::segment(p, from, base, 0.09f),
                    sdf::polygon(p, {to, base + across * 0.14f, base - across * 0.14f}));
}

// A hull seen from the side, bow right, its waterline at y = 0.
float hullSide(Vector2 p, float length, float depth) {
  return sdf::polygon(
      p, {{-length, 0.12f}, {length, 0.2f}, {length * 0.78f, -depth}, {-length * 0.85f, -depth}});
}

float propeller(Vector2 p) {
  float d = sdf::circle(p, 0.2f);
  for (const float angle : {90.0f, 210.0f, 330.0f}) {
    const Vector2 q = sdf::rotate(p, -angle);
    d = sdf::unite(d, sdf::roundedBox(q - Vector2(0.48f, 0.0f), {0.36f, 0.17f}, 0.16f));
  }
  return d;
}

float canoe(Vector2 p) {
  const float hull = sdf::cut(sdf::circle(p - Vector2(0.0f, 1.2f), 1.5f),
                              sdf::roundedBox(p - Vector2(0.0f, 0.9f), {1.2f, 0.86f}, 0.0f));
  return sdf::unite(hull, sdf::segment(p, {0.25f, 0.75f}, {0.62f, -0.05f}, 0.06f));
}

float sailboat(Vector2 p) {
  const float sail = sdf::polygon(p, {{-0.04f, 0.85f}, {-0.04f, 0.05f}, {-0.6f, 0.1f}});
  return sdf::unite(sdf::unite(hullSide(p + Vector2(0.0f, 0.2f), 0.8f, 0.2f), sail),
                    sdf::segment(p, {0.02f, -0.1f}, {0.02f, 0.9f}, 0.05f));
}

float steamboat(Vector2 p) {
  using namespace sdf;
  float d = hullSide(p + Vector2(0.0f, 0.25f), 0.85f, 0.22f);
  d = unite(d, roundedBox(p - Vector2(-0.05f, 0.05f), {0.5f, 0.14f}, 0.04f));
  d = unite(d, roundedBox(p - Vector2(0.1f, 0.42f), {0.08f, 0.26f}, 0.02f));
  d = unite(
      d, unite(circle(p - Vector2(0.26f, 0.78f), 0.1f), circle(p - Vector2(0.45f, 0.86f), 0.08f)));
  return unite(d, circle(p - Vector2(-0.55f, -0.1f), 0.26f));
}

float motorboat(Vector2 p) {
  const float hull =
      sdf::polygon(p, {{-0.55f, 0.12f}, {0.6f, 0.12f}, {0.3f, -0.14f}, {-0.5f, -0.14f}});
  return sdf::unite(hull, sdf::polygon(p, {{-0.05f, 0.12f}, {0.2f, 0.12f}, {0.02f, 0.3f}}));
}

float motorboats(Vector2 p) {
  return sdf::unite(sdf::unite(motorboat(p - Vector2(-0.2f, 0.45f)),
                               motorboat((p - Vector2(0.3f, -0.05f)) * 1.15f) / 1.15f),
                    motorboat(p - Vector2(-0.3f, -0.55f)));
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
      {"portrait_body",
       128,
       0,
       [](Vector2 p) {
         return roundedBox(p - Vector2(0.0f, -0.8f), {0.66f, 0.26f}, 0.24f);
       },
       {}},
      {"portrait_head", 128, 0, portraitHead, {}},
      {"portrait_face", 128, 0, portraitFace, {}},
      // A captain's peaked cap, its badge a lighter patch.
      {"portrait_cap", 128, 0,
       [](Vector2 p) {
         const float crown = roundedBox(p - Vector2(0.0f, 0.64f), {0.52f, 0.15f}, 0.12f);
         const float band = roundedBox(p - Vector2(0.0f, 0.49f), {0.47f, 0.07f}, 0.03f);
         const float peak = roundedBox(p - Vector2(0.0f, 0.4f), {0.4f, 0.05f}, 0.05f);
         return unite(unite(crown, band), peak);
       },
       [](Vector2 p) { return circle(p - Vector2(0.0f, 0.62f), 0.08f); }},
      // Hair over the crown and down to the jaw.
      {"portrait_hair",
       128,
       0,
       [](Vector2 p) {
         const float top = cut(circle(p - Vector2(0.0f, 0.14f), 0.56f),
                               roundedBox(p - Vector2(0.0f, -0.02f), {0.4f, 0.34f}, 0.2f));
         return cut(top, roundedBox(p - Vector2(0.0f, -0.5f), {0.8f, 0.2f}, 0.0f));
       },
       {}},
      // The harbour office's headset: band, ear cup and microphone.
      {"portrait_headset",
       128,
       0,
       [](Vector2 p) {
         const float band = arc(p - Vector2(0.0f, 0.08f), 0.6f, 0.07f, 15.0f, 165.0f);
         const float cups = unite(roundedBox(p - Vector2(-0.56f, 0.04f), {0.09f, 0.15f}, 0.06f),
                                  roundedBox(p - Vector2(0.56f, 0.04f), {0.09f, 0.15f}, 0.06f));
         const float mic = segment(p, {-0.56f, -0.06f}, {-0.2f, -0.24f}, 0.045f);
         return unite(unite(band, cups), mic);
       },
       {}},
      {"fact_propeller", 128, 0, propeller, [](Vector2 p) { return circle(p, 0.2f); }},
      // The side the fact names is the darker half, and the arrow points at it.
      {"fact_port", 128, 0,
       [](Vector2 p) {
         return unite(hullPlan(p), pointer(p, {-0.95f, 0.0f}, {-0.4f, 0.0f}));
       },
       [](Vector2 p) { return cut(hullPlan(p), -p.x); }},
      {"fact_starboard", 128, 0,
       [](Vector2 p) {
         return unite(hullPlan(p), pointer(p, {0.95f, 0.0f}, {0.4f, 0.0f}));
       },
       [](Vector2 p) { return cut(hullPlan(p), p.x); }},
      {"fact_beam", 128, 0,
       [](Vector2 p) {
         const Vector2 mid{0.0f, 0.05f};
         return unite(hullPlan(p),
                      unite(pointer(p, mid, {-0.85f, 0.05f}), pointer(p, mid, {0.85f, 0.05f})));
       },
       hullPlan},
      {"fact_canoe", 128, 0, canoe, {}},
      {"fact_sailboat", 128, 0, sailboat,
       [](Vector2 p) {
         return polygon(p, {{-0.04f, 0.85f}, {-0.04f, 0.05f}, {-0.6f, 0.1f}});
       }},
      {"fact_steamboat", 128, 0, steamboat,
       [](Vector2 p) { return circle(p - Vector2(-0.55f, -0.1f), 0.26f); }},
      {"fact_motorboats", 128, 0, motorboats, {}},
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
