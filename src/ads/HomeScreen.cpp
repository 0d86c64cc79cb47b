// Ad start-up, the interstitial and rewarded flows with their pauses, and load retries.
#include "ads/HomeScreen.h"

#include <algorithm>

#include "ads/AdsIAPBridge.h"
#include "ads/MaxSdk.h"
#include "ads/firebase_analytics.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/settings/player_prefs.h"
#include "state/StaticVariables.h"

namespace ads {

namespace {

using platform::Ref;

constexpr int kLongestBackoffStep = 6;  // 2^6 = 64 s between loads at most

void resumeGame() {
  platform::Time::setTimeScale(1.0f);
  platform::Audio::setMasterVolume(1.0f);
}

// Revenue only reaches the log; the configuration is read as the SDK expects and not used.
void logRevenue(const char* format, const MaxAdInfo& info) {
  Log::info("ads: {} revenue paid by {}", format, info.networkName);
  MaxSdk::GetSdkConfiguration();
}

}  // namespace

HomeScreen::HomeScreen() {
  bindOperation("LoadInterstitial", [this] { LoadInterstitial(); });
  bindOperation("LoadRewardedAd", [this] { LoadRewardedAd(); });
  bindOperation("LoadRewardedInterstitialAd", [this] { LoadRewardedInterstitialAd(); });
}

float HomeScreen::RetryDelaySeconds(int failures) {
  return static_cast<float>(1 << std::clamp(failures, 0, kLongestBackoffStep));
}

void HomeScreen::Awake() {
  if (instance && instance != this) {
    platform::GameObject::destroy(gameObject());
    return;
  }
  instance = this;
  platform::GameObject::dontDestroyOnLoad(gameObject());
  cap_ = InterstitialCap(InterstitialAfterFirstWin, InterstitialMinPlaySeconds);
  MaxSdkCallbacks::OnSdkInitializedEvent.addListener(
      [self = Ref<HomeScreen>(this)](const MaxSdkConfiguration&) {
        if (HomeScreen* h = self.get()) h->InitializeAds();
      });
  MaxSdk::SetSdkKey(MaxSdkKey);
  MaxSdk::InitializeSdk();
  FirebaseApp::CheckAndFixDependenciesAsync([](FirebaseApp::DependencyStatus status) {
    if (status == FirebaseApp::DependencyStatus::Available) {
      FirebaseAnalytics::SetAnalyticsCollectionEnabled(true);
    } else {
      Log::warning("analytics: dependencies are not available");
    }
  });
}

void HomeScreen::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void HomeScreen::InitializeAds() {
  InitializeInterstitialAds();
  InitializeRewardedAds();
  InitializeRewardedInterstitialAds();
  InitializeBannerAds();
  InitializeMRecAds();
  InitializeAppOpenAds();
}

void HomeScreen::InitializeInterstitialAds() {
  const Ref<HomeScreen> self(this);
  MaxFullScreenEvents& events = MaxSdkCallbacks::Interstitial;
  events.OnAdLoadedEvent.addListener([self](const std::string&, const MaxAdInfo&) {
    if (HomeScreen* h = self.get()) h->interstitialRetryAttempt = 0;
  });
  events.OnAdLoadFailedEvent.addListener([self](const std::string&, const MaxErrorInfo& error) {
    HomeScreen* h = self.get();
    if (!h) return;
    ++h->interstitialRetryAttempt;
    const float delay = RetryDelaySeconds(h->interstitialRetryAttempt);
    Log::warning("ads: interstitial load failed ({} {}); next try in {} s", error.code,
                 error.message, delay);
    h->Invoke("LoadInterstitial", delay);
  });
  auto ended = [self] {
    platform::Time::setTimeScale(1.0f);
    if (HomeScreen* h = self.get()) h->LoadInterstitial();
  };
  events.OnAdDisplayFailedEvent.addListener(
      [ended](const std::string&, const MaxErrorInfo&, const MaxAdInfo&) { ended(); });
  events.OnAdHiddenEvent.addListener([ended](const std::string&, const MaxAdInfo&) { ended(); });
  events.OnAdRevenuePaidEvent.addListener(
      [](const std::string&, const MaxAdInfo& info) { logRevenue("interstitial", info); });
  LoadInterstitial();
}

void HomeScreen::InitializeRewardedAds() {
  const Ref<HomeScreen> self(this);
  MaxFullScreenEvents& events = MaxSdkCallbacks::Rewarded;
  events.OnAdLoadedEvent.addListener([self](const std::string&, const MaxAdInfo&) {
    if (HomeScreen* h = self.get()) h->rewardedRetryAttempt = 0;
  });
  events.OnAdLoadFailedEvent.addListener([self](const std::string&, const MaxErrorInfo& error) {
    HomeScreen* h = self.get();
    if (!h) return;
    ++h->rewardedRetryAttempt;
    const float delay = RetryDelaySeconds(h->rewardedRetryAttempt);
    Log::warning("ads: rewarded load failed ({} {}); next try in {} s", error.code, error.message,
                 delay);
    h->Invoke("LoadRewardedAd", delay);
  });
  events.OnAdDisplayedEvent.addListener([](const std::string&, const MaxAdInfo&) {
    platform::Time::setTimeScale(0.0f);
    platform::Audio::setMasterVolume(0.0f);
  });
  events.OnAdReceivedRewardEvent.addListener(
      [self](const std::string&, const MaxReward&, const MaxAdInfo&) {
        resumeGame();
        AdsIAPBridge::CallBackVideoWatched();
        if (HomeScreen* h = self.get()) h->LoadRewardedAd();
      });
  events.OnAdHiddenEvent.addListener([self](const std::string&, const MaxAdInfo&) {
    resumeGame();
    if (HomeScreen* h = self.get()) h->LoadRewardedAd();
  });
  events.OnAdDisplayFailedEvent.addListener(
      [self](const std::string&, const MaxErrorInfo&, const MaxAdInfo&) {
        if (HomeScreen* h = self.get()) h->LoadRewardedAd();
      });
  events.OnAdRevenuePaidEvent.addListener(
      [](const std::string&, const MaxAdInfo& info) { logRevenue("rewarded", info); });
  LoadRewardedAd();
}

void HomeScreen::InitializeRewardedInterstitialAds() {
  const Ref<HomeScreen> self(this);
  MaxFullScreenEvents& events = MaxSdkCallbacks::RewardedInterstitial;
  events.OnAdLoadedEvent.addListener([self](const std::string&, const MaxAdInfo&) {
    if (HomeScreen* h = self.get()) h->rewardedInterstitialRetryAttempt = 0;
  });
  events.OnAdLoadFailedEvent.addListener([self](const std::string&, const MaxErrorInfo&) {
    HomeScreen* h = self.get();
    if (!h) return;
    ++h->rewardedInterstitialRetryAttempt;
    h->Invoke("LoadRewardedInterstitialAd", RetryDelaySeconds(h->rewardedInterstitialRetryAttempt));
  });
  auto reload = [self] {
    if (HomeScreen* h = self.get()) h->LoadRewardedInterstitialAd();
  };
  events.OnAdHiddenEvent.addListener([reload](const std::string&, const MaxAdInfo&) { reload(); });
  events.OnAdDisplayFailedEvent.addListener(
      [reload](const std::string&, const MaxErrorInfo&, const MaxAdInfo&) { reload(); });
  events.OnAdRevenuePaidEvent.addListener(
      [](const std::string&, const MaxAdInfo& info) { logRevenue("rewarded interstitial", info); });
  LoadRewardedInterstitialAd();
}

void HomeScreen::InitializeBannerAds() {
  MaxSdkCallbacks::Banner.OnAdRevenuePaidEvent.addListener(
      [](const std::string&, const MaxAdInfo& info) { logRevenue("banner", info); });
  MaxSdk::CreateBanner(BannerAdUnitId, MaxBannerPosition::BottomCenter);
  MaxSdk::SetBannerBackgroundColor(BannerAdUnitId, 0.0f, 0.0f, 0.0f, 0.0f);
}

void HomeScreen::InitializeMRecAds() {
  MaxSdkCallbacks::MRec.OnAdRevenuePaidEvent.addListener(
      [](const std::string&, const MaxAdInfo& info) { logRevenue("medium rectangle", info); });
  MaxSdk::CreateMRec(MRecAdUnitId, MaxBannerPosition::BottomCenter);
}

void HomeScreen::InitializeAppOpenAds() {
  const Ref<HomeScreen> self(this);
  MaxSdkCallbacks::AppOpen.OnAdHiddenEvent.addListener(
      [self](const std::string&, const MaxAdInfo&) {
        if (HomeScreen* h = self.get()) MaxSdk::LoadAppOpenAd(h->AppOpenAdUnitId);
      });
  MaxSdk::LoadAppOpenAd(AppOpenAdUnitId);
}

void HomeScreen::LoadInterstitial() {
  MaxSdk::LoadInterstitial(InterstitialAdUnitId);
}

void HomeScreen::LoadRewardedAd() {
  MaxSdk::LoadRewardedAd(RewardedAdUnitId);
}

void HomeScreen::LoadRewardedInterstitialAd() {
  MaxSdk::LoadRewardedInterstitialAd(RewardedInterstitialAdUnitId);
}

void HomeScreen::Update() {
  // Scaled time: a pause, the tutorial's first prompt and an ad itself are no play.
  cap_.play(platform::Time::deltaTime());
}

void HomeScreen::ShowInterstitial() {
  // A won level has unlocked the next one.
  const bool wonALevel = platform::PlayerPrefs::GetInt(state::StaticVariables::prefs_Lvls, 1) > 1;
  // The cap's verdict is recorded with the service's answers, so a replay follows it.
  if (!MaxSdk::IsAllowed(cap_.allows(wonALevel))) return;
  // Reachability is asked again just before the show, as the network may have gone meanwhile.
  if (MaxSdk::IsNetworkReachable() && MaxSdk::IsInterstitialReady(InterstitialAdUnitId) &&
      MaxSdk::IsNetworkReachable()) {
    // Paused first, so a display failure reported during the show resumes the game.
    platform::Time::setTimeScale(0.0f);
    MaxSdk::ShowInterstitial(InterstitialAdUnitId);
    cap_.shown();
  }
}

void HomeScreen::ShowRewardedAd() {
  if (MaxSdk::IsNetworkReachable() && MaxSdk::IsRewardedAdReady(RewardedAdUnitId) &&
      MaxSdk::IsNetworkReachable()) {
    MaxSdk::ShowRewardedAd(RewardedAdUnitId);
  }
}

void HomeScreen::ShowRewardedInterstitialAd() {
  if (MaxSdk::IsRewardedInterstitialAdReady(RewardedInterstitialAdUnitId)) {
    MaxSdk::ShowRewardedInterstitialAd(RewardedInterstitialAdUnitId);
  }
}

void HomeScreen::ShowOpenAd() {
  if (MaxSdk::IsAppOpenAdReady(AppOpenAdUnitId)) {
    MaxSdk::ShowAppOpenAd(AppOpenAdUnitId);
  } else {
    MaxSdk::LoadAppOpenAd(AppOpenAdUnitId);
  }
}

void HomeScreen::ShowBanner() {
  isBannerShowing = true;
  MaxSdk::ShowBanner(BannerAdUnitId);
}

void HomeScreen::HideBanner() {
  isBannerShowing = false;
  MaxSdk::HideBanner(BannerAdUnitId);
}

void HomeScreen::ToggleBannerVisibility() {
  isBannerShowing = !isBannerShowing;
  if (isBannerShowing) {
    MaxSdk::ShowBanner(BannerAdUnitId);
  } else {
    MaxSdk::HideBanner(BannerAdUnitId);
  }
}

void HomeScreen::ToggleMRecVisibility() {
  isMRecShowing = !isMRecShowing;
  if (isMRecShowing) {
    MaxSdk::ShowMRec(MRecAdUnitId);
  } else {
    MaxSdk::HideMRec(MRecAdUnitId);
  }
}

}  // namespace ads
