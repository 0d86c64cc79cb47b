// How often interstitials may show: none before the player's first won level, and a least amount
// of play between two of them.
#pragma once

#include <optional>

namespace ads {

class InterstitialCap {
 public:
  // `minPlaySeconds` 0 lets every request through, as far as play time goes.
  InterstitialCap(bool afterFirstWin, float minPlaySeconds);

  // Time the game ran unpaused.
  void play(float seconds);
  bool allows(bool wonALevel) const;
  void shown();

 private:
  bool afterFirstWin_;
  float minPlaySeconds_;
  std::optional<float> playSinceShown_;  // empty until one has shown in this run
};

}  // namespace ads
