// The ad wrapper: talks to the ad service, pauses the game under an ad, retries failed loads.
#pragma once

#include <string>

#include "ads/interstitial_cap.h"
#include "platform/engine/component.h"

namespace ads {

class HomeScreen : public platform::Component {
 public:
  // Set before the object wakes; the key is a secret and never logged.
  std::string MaxSdkKey;
  std::string InterstitialAdUnitId;
  std::string RewardedAdUnitId;
  std::string BannerAdUnitId;
  std::string AppOpenAdUnitId;
  std::string RewardedInterstitialAdUnitId;
  std::string MRecAdUnitId;
  bool InterstitialAfterFirstWin = true;
  float InterstitialMinPlaySeconds = 180.0f;

  int interstitialRetryAttempt = 0;  // consecutive load failures per format
  int rewardedRetryAttempt = 0;
  int rewardedInterstitialRetryAttempt = 0;
  bool isBannerShowing = false;
  bool isMRecShowing = false;

  // The one wrapper of the run; later copies remove themselves.
  static inline HomeScreen* instance = nullptr;

  HomeScreen();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Shows a loaded interstitial unless the frequency cap holds it back.
  void ShowInterstitial();
  void ShowRewardedAd();
  void ShowRewardedInterstitialAd();
  void ShowOpenAd();
  void ShowBanner();
  void HideBanner();
  void ToggleBannerVisibility();
  void ToggleMRecVisibility();

  // Seconds before the next load after `failures` failures in a row: 2, 4, 8, 16, 32, then 64.
  static float RetryDelaySeconds(int failures);

 private:
  void InitializeAds();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeRewardedInterstitialAds();
  void InitializeBannerAds();
  void InitializeMRecAds();
  void InitializeAppOpenAds();
  void LoadInterstitial();
  void LoadRewardedAd();
  void LoadRewardedInterstitialAd();

  InterstitialCap cap_{true, 0.0f};
};

}  // namespace ads
