// Static entry points of the game's ads.
#pragma once

#include <functional>

namespace ads {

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

  // The reward of a finished rewarded video: what the open scene set, if anything. The level
  // scene sets its continue from the checkpoint; elsewhere nothing is paid here.
  static void CallBackVideoWatched();
  static void SetVideoReward(std::function<void()> reward) { videoReward_ = std::move(reward); }

 private:
  static inline std::function<void()> videoReward_;
};

}  // namespace ads
