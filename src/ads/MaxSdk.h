// The ad service: loads, readiness and shows per ad unit, answered by the game's own ad network.
#pragma once

#include <deque>
#include <string>

#include "ads/MaxSdkCallbacks.h"
#include "ads/ad_settings.h"

namespace ads {

// How full-screen ads run their time: what a replayed run must share with its recording.
struct AdTimings {
  bool unattended = false;
  float interstitialClosableSeconds = 0.0f;
  float videoSeconds = 0.0f;
};

enum class MaxBannerPosition { BottomCenter, TopCenter };

class MaxSdk {
 public:
  // The built-in network's behaviour and the unit ids it serves; set before InitializeSdk.
  static void Configure(const ads::AdSettings& settings);

  static void SetSdkKey(const std::string& key);
  // Ready on the next frame: then OnSdkInitializedEvent fires.
  static void InitializeSdk();
  static bool IsInitialized();
  static MaxSdkConfiguration GetSdkConfiguration();

  static void LoadInterstitial(const std::string& unit);
  static bool IsInterstitialReady(const std::string& unit);
  static void ShowInterstitial(const std::string& unit);

  static void LoadRewardedAd(const std::string& unit);
  static bool IsRewardedAdReady(const std::string& unit);
  static void ShowRewardedAd(const std::string& unit);

  static void LoadRewardedInterstitialAd(const std::string& unit);
  static bool IsRewardedInterstitialAdReady(const std::string& unit);
  static void ShowRewardedInterstitialAd(const std::string& unit);

  static void LoadAppOpenAd(const std::string& unit);
  static bool IsAppOpenAdReady(const std::string& unit);
  static void ShowAppOpenAd(const std::string& unit);

  // Created hidden; loaded in the background.
  static void CreateBanner(const std::string& unit, MaxBannerPosition position);
  static void SetBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a);
  static void ShowBanner(const std::string& unit);
  static void HideBanner(const std::string& unit);
  static bool IsBannerShowing();

  static void CreateMRec(const std::string& unit, MaxBannerPosition position);
  static void ShowMRec(const std::string& unit);
  static void HideMRec(const std::string& unit);
  static bool IsMRecShowing();

  // Whether the device can reach the network, as the platform reports it.
  static bool IsNetworkReachable();
  // A decision of the game's own about an ad (its frequency cap), kept with the service's answers
  // so that a replay takes the same one: `live` while playing, the recorded answer in a replay.
  static bool IsAllowed(bool live);

  // With nobody watching (headless), an interstitial closes as soon as it can be closed and a
  // rewarded video plays to its end unless an answer is queued.
  static void SetUnattended(bool unattended);
  // The next rewarded video shown is finished (paid) or closed (not paid) at once.
  static void AnswerNextRewardedVideo(bool finish);
  // From now on every answer the game asks of the service (ready, reachable, a video's queued
  // answer) is the next of these, as a recorded run got them; none left answers no.
  static void ReplayAnswers(std::deque<bool> answers);
  static AdTimings Timings();
  static void SetTimings(const AdTimings& timings);
  // Whether a full-screen ad covers the game.
  static bool IsShowingFullScreenAd();

  // Advances loads and the ad on screen by real (unscaled) time.
  static void Update(float unscaledSeconds);
  // Forgets every ad, listener and setting: a new run starts from nothing.
  static void Reset();

  // Called by the ad on screen when it closes; `watched` when a rewarded one ran to its end.
  static void FullScreenAdClosed(bool watched);
};

}  // namespace ads
