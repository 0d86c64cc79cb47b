// The built-in ad network: loads answered after a delay in real time, ads shown as game screens.
#include "ads/MaxSdk.h"

#include <array>
#include <deque>
#include <optional>

#include "ads/ad_screens.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input_tap.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace ads {

namespace {

using platform::GameObject;
using platform::Ref;

enum class Format { Interstitial, Rewarded, RewardedInterstitial, AppOpen, Banner, MRec };
constexpr std::size_t kFormats = 6;

// Error codes of the vendor's SDK.
constexpr int kNoNetwork = -1009;
constexpr int kNoFill = 204;
constexpr int kInternalError = -1;
constexpr int kNotReady = -24;
constexpr int kInvalidUnit = -5603;
constexpr const char* kNetworkName = "Sats Ferry";

struct Slot {
  std::string unit;
  bool loading = false;
  float wait = 0.0f;  // real seconds until the load is answered
  bool ready = false;
};

struct State {
  ads::AdSettings settings;
  bool keySet = false;
  bool initializing = false;
  bool initialized = false;
  std::array<Slot, kFormats> slots;
  bool bannerShowing = false;
  bool mrecShowing = false;
  Ref<GameObject> clock;   // the object whose frames move the network on
  Ref<GameObject> screen;  // the full-screen ad on show
  Format screenFormat = Format::Interstitial;
  Ref<GameObject> bannerView;
  Ref<GameObject> mrecView;
  bool unattended = false;
  std::deque<bool> answers;
  std::optional<std::deque<bool>> replayed;  // a replayed run's answers, in the order asked
};

State& state() {
  static State s;
  return s;
}

// What the ad service answers the game depends on its loads, settings and the player; a level run
// records each answer, and its replay gives them back in the same order.
bool outsideAnswer(bool live) {
  std::optional<std::deque<bool>>& replayed = state().replayed;
  if (replayed) {
    if (replayed->empty()) return false;
    const bool answer = replayed->front();
    replayed->pop_front();
    return answer;
  }
  platform::InputTap::notify(
      platform::TapEvent::of(platform::TapEvent::Kind::AdAnswer, live ? 1 : 0));
  return live;
}

Slot& slot(Format format) {
  return state().slots[static_cast<std::size_t>(format)];
}

MaxFullScreenEvents& fullScreenEvents(Format format) {
  switch (format) {
    case Format::Rewarded:
      return MaxSdkCallbacks::Rewarded;
    case Format::RewardedInterstitial:
      return MaxSdkCallbacks::RewardedInterstitial;
    case Format::AppOpen:
      return MaxSdkCallbacks::AppOpen;
    default:
      return MaxSdkCallbacks::Interstitial;
  }
}

MaxAdInfo infoFor(const std::string& unit) {
  return {unit, kNetworkName, 0.0};
}

bool isRewarded(Format format) {
  return format == Format::Rewarded || format == Format::RewardedInterstitial;
}

// Moves the network on once a frame, in real time, so a paused game still gets its ads.
class AdNetworkClock : public platform::Component {
 public:
  void Update() override { MaxSdk::Update(platform::Time::unscaledDeltaTime()); }
};

void ensureClock() {
  State& s = state();
  if (s.clock || !platform::World::exists()) return;
  GameObject& clock = GameObject::create("MaxSdk");
  clock.addComponent<AdNetworkClock>();
  GameObject::dontDestroyOnLoad(clock);
  s.clock = clock;
}

void startLoad(Format format, const std::string& unit) {
  Slot& s = slot(format);
  if (s.loading || (s.ready && s.unit == unit)) return;
  s.unit = unit;
  s.ready = false;
  s.loading = true;
  s.wait = state().settings.loadSeconds;
  ensureClock();
}

void answerLoad(Format format) {
  Slot& s = slot(format);
  s.loading = false;
  const ads::AdSettings& settings = state().settings;
  std::optional<MaxErrorInfo> error;
  if (!settings.networkReachable) {
    error = MaxErrorInfo{kNoNetwork, "No network"};
  } else if (!ads::isUnitIdShaped(s.unit)) {
    error = MaxErrorInfo{kInvalidUnit, "Invalid ad unit id"};
  } else if (settings.loads == ads::LoadAnswer::Fail) {
    error = MaxErrorInfo{kInternalError, "Internal error"};
  } else if (settings.loads == ads::LoadAnswer::NoFill) {
    error = MaxErrorInfo{kNoFill, "No fill"};
  }
  s.ready = !error;
  const std::string unit = s.unit;
  if (format == Format::Banner || format == Format::MRec) {
    MaxAdViewEvents& events =
        format == Format::Banner ? MaxSdkCallbacks::Banner : MaxSdkCallbacks::MRec;
    if (error) {
      events.OnAdLoadFailedEvent.invoke(unit, *error);
    } else {
      events.OnAdLoadedEvent.invoke(unit, infoFor(unit));
    }
    return;
  }
  MaxFullScreenEvents& events = fullScreenEvents(format);
  if (error) {
    events.OnAdLoadFailedEvent.invoke(unit, *error);
  } else {
    events.OnAdLoadedEvent.invoke(unit, infoFor(unit));
  }
}

bool ready(Format format, const std::string& unit) {
  const Slot& s = slot(format);
  return outsideAnswer(state().initialized && s.ready && s.unit == unit);
}

void showFullScreen(Format format, const std::string& unit) {
  State& s = state();
  MaxFullScreenEvents& events = fullScreenEvents(format);
  if (!ready(format, unit) || outsideAnswer(static_cast<bool>(s.screen))) {
    events.OnAdDisplayFailedEvent.invoke(unit, {kNotReady, "Ad not ready"}, infoFor(unit));
    return;
  }
  slot(format).ready = false;
  s.screenFormat = format;
  if (isRewarded(format)) {
    std::optional<bool> answer;
    if (outsideAnswer(!s.answers.empty()))
      answer = outsideAnswer(!s.answers.empty() && s.answers.front());
    if (!s.answers.empty()) s.answers.pop_front();
    s.screen = &ads::showRewardedVideo(s.settings.videoSeconds, s.unattended, answer);
  } else {
    s.screen = &ads::showInterstitialCard(s.settings.interstitialClosableSeconds, s.unattended);
  }
  events.OnAdDisplayedEvent.invoke(unit, infoFor(unit));
  events.OnAdRevenuePaidEvent.invoke(unit, infoFor(unit));
}

// Shows or hides a banner or medium rectangle to match its toggle, once it has loaded.
void refreshAdView(Format format) {
  State& s = state();
  const bool wanted = format == Format::Banner ? s.bannerShowing : s.mrecShowing;
  Ref<GameObject>& view = format == Format::Banner ? s.bannerView : s.mrecView;
  if (wanted && slot(format).ready && !view) {
    view = &ads::showAdStrip(format == Format::MRec);
    MaxAdViewEvents& events =
        format == Format::Banner ? MaxSdkCallbacks::Banner : MaxSdkCallbacks::MRec;
    events.OnAdRevenuePaidEvent.invoke(slot(format).unit, infoFor(slot(format).unit));
  } else if (!wanted) {
    if (GameObject* shown = view.get()) GameObject::destroy(*shown);
    view.reset();
  }
}

}  // namespace

void MaxSdkCallbacks::Clear() {
  OnSdkInitializedEvent.removeAllListeners();
  for (MaxFullScreenEvents* e : {&Interstitial, &Rewarded, &RewardedInterstitial, &AppOpen}) {
    *e = MaxFullScreenEvents{};
  }
  Banner = MaxAdViewEvents{};
  MRec = MaxAdViewEvents{};
}

void MaxSdk::Configure(const ads::AdSettings& settings) {
  state().settings = settings;
}

void MaxSdk::SetSdkKey(const std::string& key) {
  state().keySet = !key.empty();
  if (!key.empty()) state().settings.sdkKey = key;
}

void MaxSdk::InitializeSdk() {
  State& s = state();
  if (s.initialized || s.initializing) return;
  if (!s.keySet) Log::warning("ads: no SDK key is set; the built-in ads run without one");
  s.initializing = true;
  ensureClock();
}

bool MaxSdk::IsInitialized() {
  return state().initialized;
}

MaxSdkConfiguration MaxSdk::GetSdkConfiguration() {
  return {state().initialized, "ZZ"};
}

void MaxSdk::LoadInterstitial(const std::string& unit) {
  startLoad(Format::Interstitial, unit);
}
bool MaxSdk::IsInterstitialReady(const std::string& unit) {
  return ready(Format::Interstitial, unit);
}
void MaxSdk::ShowInterstitial(const std::string& unit) {
  showFullScreen(Format::Interstitial, unit);
}

void MaxSdk::LoadRewardedAd(const std::string& unit) {
  startLoad(Format::Rewarded, unit);
}
bool MaxSdk::IsRewardedAdReady(const std::string& unit) {
  return ready(Format::Rewarded, unit);
}
void MaxSdk::ShowRewardedAd(const std::string& unit) {
  showFullScreen(Format::Rewarded, unit);
}

void MaxSdk::LoadRewardedInterstitialAd(const std::string& unit) {
  startLoad(Format::RewardedInterstitial, unit);
}
bool MaxSdk::IsRewardedInterstitialAdReady(const std::string& unit) {
  return ready(Format::RewardedInterstitial, unit);
}
void MaxSdk::ShowRewardedInterstitialAd(const std::string& unit) {
  showFullScreen(Format::RewardedInterstitial, unit);
}

void MaxSdk::LoadAppOpenAd(const std::string& unit) {
  startLoad(Format::AppOpen, unit);
}
bool MaxSdk::IsAppOpenAdReady(const std::string& unit) {
  return ready(Format::AppOpen, unit);
}
void MaxSdk::ShowAppOpenAd(const std::string& unit) {
  showFullScreen(Format::AppOpen, unit);
}

void MaxSdk::CreateBanner(const std::string& unit, MaxBannerPosition) {
  state().bannerShowing = false;
  startLoad(Format::Banner, unit);
}

// The built-in banner draws its own backdrop.
void MaxSdk::SetBannerBackgroundColor(const std::string&, float, float, float, float) {}

void MaxSdk::ShowBanner(const std::string&) {
  state().bannerShowing = true;
  refreshAdView(Format::Banner);
}

void MaxSdk::HideBanner(const std::string&) {
  state().bannerShowing = false;
  refreshAdView(Format::Banner);
}

bool MaxSdk::IsBannerShowing() {
  return static_cast<bool>(state().bannerView);
}

void MaxSdk::CreateMRec(const std::string& unit, MaxBannerPosition) {
  state().mrecShowing = false;
  startLoad(Format::MRec, unit);
}

void MaxSdk::ShowMRec(const std::string&) {
  state().mrecShowing = true;
  refreshAdView(Format::MRec);
}

void MaxSdk::HideMRec(const std::string&) {
  state().mrecShowing = false;
  refreshAdView(Format::MRec);
}

bool MaxSdk::IsMRecShowing() {
  return static_cast<bool>(state().mrecView);
}

bool MaxSdk::IsNetworkReachable() {
  return outsideAnswer(state().settings.networkReachable);
}

bool MaxSdk::IsAllowed(bool live) {
  return outsideAnswer(live);
}

void MaxSdk::SetUnattended(bool unattended) {
  state().unattended = unattended;
}

void MaxSdk::AnswerNextRewardedVideo(bool finish) {
  platform::InputTap::notify(
      platform::TapEvent::of(platform::TapEvent::Kind::VideoAnswer, finish ? 1 : 0));
  state().answers.push_back(finish);
}

void MaxSdk::ReplayAnswers(std::deque<bool> answers) {
  state().replayed = std::move(answers);
}

AdTimings MaxSdk::Timings() {
  const State& s = state();
  return {s.unattended, s.settings.interstitialClosableSeconds, s.settings.videoSeconds};
}

void MaxSdk::SetTimings(const AdTimings& timings) {
  State& s = state();
  s.unattended = timings.unattended;
  s.settings.interstitialClosableSeconds = timings.interstitialClosableSeconds;
  s.settings.videoSeconds = timings.videoSeconds;
}

bool MaxSdk::IsShowingFullScreenAd() {
  return static_cast<bool>(state().screen);
}

void MaxSdk::Update(float unscaledSeconds) {
  State& s = state();
  if (s.initializing) {
    s.initializing = false;
    s.initialized = true;
    Log::info("ads: SDK initialised");
    MaxSdkCallbacks::OnSdkInitializedEvent.invoke(GetSdkConfiguration());
  }
  for (std::size_t i = 0; i < kFormats; ++i) {
    Slot& loading = s.slots[i];
    if (!loading.loading) continue;
    loading.wait -= unscaledSeconds;
    if (loading.wait > 0.0f) continue;
    answerLoad(static_cast<Format>(i));
    if (i >= static_cast<std::size_t>(Format::Banner)) refreshAdView(static_cast<Format>(i));
  }
}

void MaxSdk::Reset() {
  state() = State{};
  MaxSdkCallbacks::Clear();
}

void MaxSdk::FullScreenAdClosed(bool watched) {
  State& s = state();
  if (GameObject* shown = s.screen.get()) GameObject::destroy(*shown);
  s.screen.reset();
  const Format format = s.screenFormat;
  const std::string unit = slot(format).unit;
  MaxFullScreenEvents& events = fullScreenEvents(format);
  if (watched && isRewarded(format)) {
    events.OnAdReceivedRewardEvent.invoke(unit, MaxReward{"Continue", 1}, infoFor(unit));
  }
  events.OnAdHiddenEvent.invoke(unit, infoFor(unit));
}

}  // namespace ads
