// The look every screen shares: colours by role, type sizes and the anchor points of a parent.
#pragma once

#include "platform/engine/math.h"

namespace widgets::theme {

// Coins, stars, headings and whatever else is worth having.
inline constexpr platform::Vector4 kGold{1.0f, 0.78f, 0.18f, 1.0f};
// Going on: play, claim, yes.
inline constexpr platform::Vector4 kGreen{0.22f, 0.70f, 0.36f, 1.0f};
// The other choices of a page.
inline constexpr platform::Vector4 kBlue{0.20f, 0.50f, 0.88f, 1.0f};
// Going back, closing, leaving.
inline constexpr platform::Vector4 kRed{0.86f, 0.28f, 0.25f, 1.0f};
inline constexpr platform::Vector4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// Text that explains rather than names.
inline constexpr platform::Vector4 kPale{0.78f, 0.87f, 0.95f, 1.0f};

// What a page's controls sit on.
inline constexpr platform::Vector4 kCard{0.07f, 0.16f, 0.28f, 0.95f};
// A quiet control or a tile, on a card or over the scene.
inline constexpr platform::Vector4 kTile{0.11f, 0.25f, 0.40f, 0.95f};
// Over what cannot be chosen yet.
inline constexpr platform::Vector4 kLocked{0.03f, 0.05f, 0.09f, 0.78f};

// Behind a page or a bar: the scene still shows through.
inline constexpr platform::Vector4 kShade{0.01f, 0.05f, 0.11f, 0.76f};
// Over a paused or finished level: only darkens it.
inline constexpr platform::Vector4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
// Behind a full-screen ad or panel: hides the game all but wholly.
inline constexpr platform::Vector4 kBackdrop{0.02f, 0.05f, 0.12f, 0.93f};
// A screen with no scene behind it.
inline constexpr platform::Vector4 kNight{0.05f, 0.11f, 0.20f, 1.0f};

// Type sizes, in reference-canvas units.
inline constexpr float kHeadline = 84.0f;
inline constexpr float kTitle = 54.0f;
inline constexpr float kBody = 34.0f;
inline constexpr float kSmall = 28.0f;

// Points of a parent, from its bottom left (0, 0) to its top right (1, 1).
inline constexpr platform::Vector2 kBottomLeft{0.0f, 0.0f};
inline constexpr platform::Vector2 kBottom{0.5f, 0.0f};
inline constexpr platform::Vector2 kBottomRight{1.0f, 0.0f};
inline constexpr platform::Vector2 kLeft{0.0f, 0.5f};
inline constexpr platform::Vector2 kCentre{0.5f, 0.5f};
inline constexpr platform::Vector2 kRight{1.0f, 0.5f};
inline constexpr platform::Vector2 kTopLeft{0.0f, 1.0f};
inline constexpr platform::Vector2 kTop{0.5f, 1.0f};
inline constexpr platform::Vector2 kTopRight{1.0f, 1.0f};

}  // namespace widgets::theme
