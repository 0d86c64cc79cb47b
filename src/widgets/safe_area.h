// Bands of the menu and level canvases that belong to one thing each, so what a page or the HUD
// puts there cannot land under another, whatever the screen's shape.
#pragma once

namespace widgets::safe_area {

// The balance header's band along the top of the menu canvas, in canvas units.
inline constexpr float kHeaderBand = 100.0f;
// Where a page's title is centred: below the top of the canvas, clear of the header band.
inline constexpr float kTitleCentre = -(kHeaderBand + 45.0f);

// The level's task line and star counter: a band along the top middle of the level canvas.
inline constexpr float kTaskBandDepth = 116.0f;
inline constexpr float kTaskBandWidth = 760.0f;

// The level's left column: the clock in the corner, the mini-map under it, then the rear view.
inline constexpr float kMapMargin = 20.0f;
inline constexpr float kMapTop = 100.0f;
inline constexpr float kMapSize = 220.0f;
inline constexpr float kUnderMap = kMapTop + kMapSize + kMapMargin;

}  // namespace widgets::safe_area
