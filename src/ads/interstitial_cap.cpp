// The interstitial frequency cap.
#include "ads/interstitial_cap.h"

namespace ads {

InterstitialCap::InterstitialCap(bool afterFirstWin, float minPlaySeconds)
    : afterFirstWin_(afterFirstWin), minPlaySeconds_(minPlaySeconds) {}

// Counts nothing until an interstitial has shown.
void InterstitialCap::play(float seconds) {
  if (playSinceShown_) *playSinceShown_ += seconds;
}

bool InterstitialCap::allows(bool wonALevel) const {
  if (afterFirstWin_ && !wonALevel) return false;
  // The first one has no wait; with 180 seconds configured, 179 played refuses the next and 180
  // allows it.
  return !playSinceShown_ || *playSinceShown_ >= minPlaySeconds_;
}

void InterstitialCap::shown() {
  playSinceShown_ = 0.0f;
}

}  // namespace ads
