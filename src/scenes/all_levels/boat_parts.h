// The pieces boats are built from: cabins, canopies, wheelhouses, funnels, masts, paddle boxes.
#pragma once

#include "platform/render/mesh_builder.h"
#include "scenes/all_levels/hull_shape.h"

namespace scenes::boat_parts {

inline constexpr float kDeck = 1.0f;  // every boat's deck, where the seated passengers sit
inline constexpr platform::Vector4 kGlass{0.10f, 0.16f, 0.24f, 1.0f};
inline constexpr platform::Vector4 kBlack{0.08f, 0.08f, 0.09f, 1.0f};
inline constexpr platform::Vector4 kWhite{0.95f, 0.95f, 0.93f, 1.0f};

// A stretch of deck along z, from `back` to `front`, `width` across, standing on `floor`.
struct Span {
  float back = 0.0f;
  float front = 0.0f;
  float width = 1.0f;
  float floor = kDeck;
  float length() const { return front - back; }
  float middle() const { return 0.5f * (front + back); }
};

// A closed deckhouse with a band of windows along both sides and a flat roof.
void addCabin(platform::MeshBuilder& b, const Span& span, float height, platform::Vector4 walls,
              platform::Vector4 roof);
// Waist-high sides, corner posts and a roof, open so the seated show; the front is an open
// windscreen frame, so the pilot looks out over the bow. `glazed` closes the sides with windows.
void addOpenSaloon(platform::MeshBuilder& b, const Span& span, float height,
                   platform::Vector4 walls, platform::Vector4 trim, platform::Vector4 roof,
                   bool glazed = false);
// A roof on posts.
void addCanopy(platform::MeshBuilder& b, const Span& span, float height, platform::Vector4 posts,
               platform::Vector4 roof);
// A wheelhouse standing on `span.floor`, glazed at the sides, its front an open frame.
void addWheelhouse(platform::MeshBuilder& b, const Span& span, float height,
                   platform::Vector4 walls, platform::Vector4 roof);
// A funnel with a band and a black top; `at` is its foot.
void addFunnel(platform::MeshBuilder& b, platform::Vector3 at, float radius, float height,
               platform::Vector4 colour);
// A mast with a yard and a masthead light; `at` is its foot.
void addMast(platform::MeshBuilder& b, platform::Vector3 at, float height, platform::Vector4 flag);
// Stanchions along both sides of the hull between `back` and `front`, at deck height `floor`.
void addRails(platform::MeshBuilder& b, const HullShape& hull, float back, float front,
              float floor);
// A paddle box on the side `side` (-1 port, +1 starboard) centred at `z`.
void addPaddleBox(platform::MeshBuilder& b, float side, float x, float z, float radius,
                  platform::Vector4 colour, platform::Vector4 trim);
// The pilot's console and wheel, just ahead of the seat at `driver`.
void addHelm(platform::MeshBuilder& b, platform::Vector3 driver);

}  // namespace scenes::boat_parts
