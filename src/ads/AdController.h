// The start scene's ad controller: survives scene changes and offers test buttons for every ad.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace ads {

class AdController : public platform::Component {
 public:
  // A second ad network's unit ids (publisher number and unit number); kept, not read.
  std::string adMobInterstitialId;
  std::string adMobBannerId;
  std::string adMobRewardId;

  static inline AdController* instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  void ShowBanner();
  void HideBanner();
  void ShowMediumBanner();
  void HideMediumBanner();
  void ShowInterstitial();
  void ShowRewardedVideo();
  void CallBackVideoWatched();
};

}  // namespace ads
