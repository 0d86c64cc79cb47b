// Bands of a menu canvas that belong to one thing each, so what a page puts at its top cannot
// land under the balance header, whatever the screen's shape.
#pragma once

namespace widgets::safe_area {

// The balance header's band along the top of the canvas, in canvas units.
inline constexpr float kHeaderBand = 100.0f;
// Where a page's title is centred: below the top of the canvas, clear of the header band.
inline constexpr float kTitleCentre = -(kHeaderBand + 45.0f);

}  // namespace widgets::safe_area
