// The ads facade that game code reaches in every scene; it leads to the ad wrapper.
#pragma once

#include "platform/engine/component.h"

namespace ads {

class AdmobManager : public platform::Component {
 public:
  bool isInterstitialLoading = false;  // request marks, set when the scene starts
  bool isRewardLoading = false;

  static inline AdmobManager* instance = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ShowInterstitial();
  void ShowRewardedVideo();
  void ShowBanner();
  void showMediumBanner();
  // The facade's own banner calls; the wrapper creates and hides its ads itself.
  void RequestBanner() {}
  void HideBanner() {}
  void RequestMediumBannerAds() {}
  void HideMediumBanner() {}
  void DestroyMediumBanner() {}
};

}  // namespace ads
