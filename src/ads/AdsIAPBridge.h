// Static entry points of the game's ads.
#pragma once

class AdsIAPBridge {
 public:
  // Forward to the ads facade when it exists, else do nothing.
  static void ShowInterestitial();
  static void ShowRewardVideo();
  static void ShowBanner();
  static void ShowMediumBanner();
  // The wrapper hides nothing on request.
  static void HideBanner() {}
  static void HideMediumBanner() {}

  // The reward of a finished rewarded video: the open level continues from its checkpoint;
  // elsewhere nothing is paid here.
  static void CallBackVideoWatched();
};
