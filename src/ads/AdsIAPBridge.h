// Static entry points of the game's ads.
#pragma once

class AdsIAPBridge {
 public:
  // Asks for an interstitial; no ad layer answers yet, so it does nothing today.
  static void ShowInterestitial();
};
