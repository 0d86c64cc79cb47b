// The ad service's events, per ad format, in the order an ad goes through them.
#pragma once

#include <string>

#include "platform/ui/controls.h"

namespace ads {

struct MaxAdInfo {
  std::string adUnitIdentifier;
  std::string networkName;
  double revenue = 0.0;
};

struct MaxErrorInfo {
  int code = 0;
  std::string message;
};

struct MaxReward {
  std::string label;
  int amount = 0;
};

struct MaxSdkConfiguration {
  bool isSuccessfullyInitialized = false;
  std::string countryCode;
};

// A listener list; listeners run in the order they were added.
template <class... Args>
using MaxEvent = platform::UiEvent<Args...>;

// Interstitials, rewarded videos, rewarded interstitials and app-open ads.
struct MaxFullScreenEvents {
  MaxEvent<const std::string&, const MaxAdInfo&> OnAdLoadedEvent;
  MaxEvent<const std::string&, const MaxErrorInfo&> OnAdLoadFailedEvent;
  MaxEvent<const std::string&, const MaxAdInfo&> OnAdDisplayedEvent;
  MaxEvent<const std::string&, const MaxErrorInfo&, const MaxAdInfo&> OnAdDisplayFailedEvent;
  MaxEvent<const std::string&, const MaxAdInfo&> OnAdClickedEvent;
  MaxEvent<const std::string&, const MaxAdInfo&> OnAdHiddenEvent;
  MaxEvent<const std::string&, const MaxAdInfo&> OnAdRevenuePaidEvent;
  // Rewarded formats only: the ad was watched to its end.
  MaxEvent<const std::string&, const MaxReward&, const MaxAdInfo&> OnAdReceivedRewardEvent;
};

// Banners and medium rectangles.
struct MaxAdViewEvents {
  MaxEvent<const std::string&, const MaxAdInfo&> OnAdLoadedEvent;
  MaxEvent<const std::string&, const MaxErrorInfo&> OnAdLoadFailedEvent;
  MaxEvent<const std::string&, const MaxAdInfo&> OnAdClickedEvent;
  MaxEvent<const std::string&, const MaxAdInfo&> OnAdRevenuePaidEvent;
};

struct MaxSdkCallbacks {
  static inline MaxEvent<const MaxSdkConfiguration&> OnSdkInitializedEvent;
  static inline MaxFullScreenEvents Interstitial;
  static inline MaxFullScreenEvents Rewarded;
  static inline MaxFullScreenEvents RewardedInterstitial;
  static inline MaxFullScreenEvents AppOpen;
  static inline MaxAdViewEvents Banner;
  static inline MaxAdViewEvents MRec;

  // Drops every listener, as a new run starts with none.
  static void Clear();
};

}  // namespace ads
