// Building and animating the ads' screens; they run in real time, since the game is paused under
// them.
#include "ads/ad_screens.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/MaxSdk.h"
#include "platform/engine/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "widgets/elements.h"
#include "widgets/theme.h"

namespace ads {

namespace {

using platform::GameObject;
using platform::Ref;
using platform::Vector2;
using platform::Vector3;
using platform::Vector4;
using widgets::addImage;
using widgets::makeElement;
using widgets::makeLabel;
using widgets::theme::kBackdrop;
using widgets::theme::kBottom;
using widgets::theme::kBottomLeft;
using widgets::theme::kCentre;
using widgets::theme::kGold;
using widgets::theme::kTop;
using widgets::theme::kTopLeft;
using widgets::theme::kTopRight;
using widgets::theme::kWhite;

// Above every page of the game.
constexpr int kAdSortingOrder = 1000;
constexpr float kPi = 3.14159265f;

struct Feature {
  const char* title;
  const char* line;
  const char* sprite;
  Vector4 colour;
};

// The game's own features, advertised in turn.
constexpr Feature kFeatures[] = {
    {"EARN REAL SATS", "Every harbour you finish credits a sat to your lightning wallet.", "coin",
     kGold},
    {"SPIN THE FORTUNE WHEEL",
     "Sats, gold and surprises wait on the wheel every day.",
     "wheel",
     {0.95f, 0.45f, 0.3f, 1.0f}},
    {"TEN BOATS TO SAIL",
     "From the harbour shuttle to the fastest ferry: buy them with coins.",
     "star",
     {0.45f, 0.85f, 1.0f, 1.0f}},
    {"TWENTY HARBOURS",
     "Dock, board, fly through the rings and beat the clock.",
     "ring",
     {0.5f, 1.0f, 0.6f, 1.0f}},
};
constexpr int kFeatureCount = static_cast<int>(sizeof(kFeatures) / sizeof(kFeatures[0]));

GameObject& makeAdCanvas(const char* name) {
  GameObject& root = GameObject::create(name);
  root.addComponent<platform::Canvas>().sortingOrder = kAdSortingOrder;
  root.addComponent<platform::RectTransform>().stretch();
  GameObject::dontDestroyOnLoad(root);
  return root;
}

platform::Button& makeCloseButton(GameObject& parent, Vector2 anchor, Vector2 position) {
  GameObject& button = makeElement(kAdCloseButton, parent, anchor, position, {72.0f, 72.0f});
  addImage(button, "close", kWhite);
  return button.addComponent<platform::Button>();
}

class InterstitialCard : public platform::Component {
 public:
  Ref<platform::Button> close;
  Ref<platform::Text> countdown;
  Ref<GameObject> icon;
  float closableSeconds = 3.0f;
  bool unattended = false;

  void Update() override {
    shownFor_ += platform::Time::unscaledDeltaTime();
    const float left = closableSeconds - shownFor_;
    if (platform::Button* button = close.get()) button->interactable = left <= 0.0f;
    if (platform::Text* label = countdown.get()) {
      label->text = left > 0.0f ? std::to_string(static_cast<int>(std::ceil(left))) : "";
    }
    if (GameObject* pulse = icon.get()) {
      pulse->transform().setLocalScale(Vector3{1.0f + 0.06f * std::sin(shownFor_ * 2.0f * kPi)});
    }
    if (unattended && left <= 0.0f && !closed_) Close();
  }

  void Close() {
    if (closed_) return;
    closed_ = true;
    MaxSdk::FullScreenAdClosed(false);
  }

 private:
  float shownFor_ = 0.0f;
  bool closed_ = false;
};

class RewardedVideo : public platform::Component {
 public:
  float seconds = 15.0f;
  bool unattended = false;
  std::optional<bool> answer;
  Ref<platform::Text> countdown;
  Ref<platform::Image> progress;
  Ref<GameObject> boat;
  std::vector<Ref<GameObject>> rings;
  Ref<GameObject> waves;

  void Update() override {
    if (answer) return Close(*answer);
    playedFor_ += platform::Time::unscaledDeltaTime();
    const float share = std::clamp(playedFor_ / seconds, 0.0f, 1.0f);
    if (platform::Text* label = countdown.get()) {
      const int left = static_cast<int>(std::ceil(std::max(0.0f, seconds - playedFor_)));
      label->text = "Reward in " + std::to_string(left) + " s";
    }
    if (platform::Image* bar = progress.get()) bar->fillAmount = share;
    animate(share);
    if (playedFor_ >= seconds) Close(true);
  }

  // A close before the end pays nothing.
  void Close(bool watched) {
    if (closed_) return;
    closed_ = true;
    MaxSdk::FullScreenAdClosed(watched);
  }

 private:
  // The boat crosses the clip once, bobbing, while the rings drift towards it.
  void animate(float share) {
    if (GameObject* b = boat.get()) {
      auto* rect = b->getComponent<platform::RectTransform>();
      rect->anchoredPosition = {-460.0f + 920.0f * share,
                                -70.0f + 8.0f * std::sin(playedFor_ * 3.0f)};
      b->transform().setLocalRotation(
          platform::eulerDegrees(0.0f, 0.0f, 3.0f * std::sin(playedFor_ * 2.2f)));
    }
    for (std::size_t i = 0; i < rings.size(); ++i) {
      GameObject* ring = rings[i].get();
      if (!ring) continue;
      const float phase =
          std::fmod(playedFor_ * 0.25f + static_cast<float>(i) / rings.size(), 1.0f);
      ring->getComponent<platform::RectTransform>()->anchoredPosition = {520.0f - 1040.0f * phase,
                                                                         10.0f};
      ring->transform().setLocalScale(Vector3{0.8f + 0.2f * std::sin(playedFor_ * 4.0f + i)});
    }
    if (GameObject* w = waves.get()) {
      w->getComponent<platform::RectTransform>()->anchoredPosition.y =
          130.0f + 4.0f * std::sin(playedFor_ * 1.7f);
    }
  }

  float playedFor_ = 0.0f;
  bool closed_ = false;
};

void buildBoat(GameObject& clip, RewardedVideo& video) {
  GameObject& boat = makeElement("AdBoat", clip, kCentre, {-460.0f, -70.0f}, {260.0f, 120.0f});
  GameObject& hull = makeElement("Hull", boat, kCentre, {0.0f, -25.0f}, {260.0f, 60.0f});
  addImage(hull, "panel", {0.85f, 0.2f, 0.15f, 1.0f}).raycastTarget = false;
  GameObject& cabin = makeElement("Cabin", boat, kCentre, {-10.0f, 25.0f}, {140.0f, 60.0f});
  addImage(cabin, "panel", {0.96f, 0.96f, 0.92f, 1.0f}).raycastTarget = false;
  GameObject& funnel = makeElement("Funnel", boat, kCentre, {40.0f, 62.0f}, {30.0f, 40.0f});
  addImage(funnel, "panel", {0.1f, 0.12f, 0.2f, 1.0f}).raycastTarget = false;
  video.boat = boat;
}

}  // namespace

GameObject& showInterstitialCard(float closableSeconds, bool unattended) {
  static int nextFeature = 0;
  const Feature& feature = kFeatures[nextFeature++ % kFeatureCount];
  GameObject& root = makeAdCanvas("InterstitialAd");
  addImage(root, "", kBackdrop);
  auto& card = root.addComponent<InterstitialCard>();
  card.closableSeconds = closableSeconds;
  card.unattended = unattended;

  GameObject& panel = makeElement("AdCard", root, kCentre, {0.0f, 0.0f}, {900.0f, 520.0f});
  addImage(panel, "panel", {0.07f, 0.22f, 0.42f, 1.0f});
  GameObject& badge = makeElement("AdBadge", panel, kTopLeft, {60.0f, -36.0f}, {80.0f, 40.0f});
  addImage(badge, "button", kGold).raycastTarget = false;
  makeLabel("Text", badge, kCentre, {0.0f, 0.0f}, {80.0f, 40.0f}, "AD", 26.0f).color = {0.1f, 0.1f,
                                                                                        0.1f, 1.0f};

  GameObject& icon = makeElement("AdIcon", panel, kCentre, {-250.0f, 10.0f}, {260.0f, 260.0f});
  addImage(icon, feature.sprite, feature.colour).raycastTarget = false;
  card.icon = icon;
  makeLabel("AdTitle", panel, kCentre, {140.0f, 110.0f}, {520.0f, 80.0f}, feature.title, 46.0f)
      .color = feature.colour;
  auto& line =
      makeLabel("AdLine", panel, kCentre, {140.0f, 10.0f}, {520.0f, 120.0f}, feature.line, 30.0f);
  line.color = kWhite;
  GameObject& play = makeElement("AdPlayNow", panel, kCentre, {140.0f, -150.0f}, {320.0f, 90.0f});
  addImage(play, "button", {0.2f, 0.75f, 0.35f, 1.0f}).raycastTarget = false;
  makeLabel("Text", play, kCentre, {0.0f, 0.0f}, {320.0f, 90.0f}, "PLAY NOW", 36.0f).bold = true;
  makeLabel("AdBrand", panel, kBottom, {0.0f, 30.0f}, {600.0f, 40.0f}, "Sats Ferry", 24.0f)
      .color = {0.7f, 0.8f, 0.95f, 1.0f};

  platform::Button& close = makeCloseButton(panel, kTopRight, {-40.0f, -40.0f});
  close.interactable = closableSeconds <= 0.0f;
  close.onClick.addListener([ref = Ref<InterstitialCard>(card)] {
    if (InterstitialCard* c = ref.get()) c->Close();
  });
  card.close = close;
  card.countdown =
      makeLabel("AdCountdown", panel, kTopRight, {-110.0f, -40.0f}, {60.0f, 60.0f}, "", 34.0f);
  return root;
}

GameObject& showRewardedVideo(float seconds, bool unattended, std::optional<bool> answer) {
  GameObject& root = makeAdCanvas("RewardedVideoAd");
  addImage(root, "", {0.0f, 0.0f, 0.0f, 1.0f});
  auto& video = root.addComponent<RewardedVideo>();
  video.seconds = seconds;
  video.unattended = unattended;
  video.answer = answer;

  GameObject& clip = makeElement("AdClip", root, kCentre, {0.0f, 10.0f}, {1120.0f, 560.0f});
  addImage(clip, "", {0.45f, 0.72f, 0.95f, 1.0f}).raycastTarget = false;
  GameObject& sun = makeElement("Sun", clip, kTopRight, {-160.0f, -110.0f}, {130.0f, 130.0f});
  addImage(sun, "circle", {1.0f, 0.9f, 0.5f, 1.0f}).raycastTarget = false;
  GameObject& sea = makeElement("Sea", clip, kBottom, {0.0f, 130.0f}, {1120.0f, 260.0f});
  addImage(sea, "", {0.05f, 0.32f, 0.55f, 1.0f}).raycastTarget = false;
  video.waves = sea;
  for (int i = 0; i < 3; ++i) {
    GameObject& ring = makeElement("AdRing", clip, kCentre, {0.0f, 10.0f}, {150.0f, 150.0f});
    addImage(ring, "ring", kGold).raycastTarget = false;
    video.rings.emplace_back(ring);
  }
  buildBoat(clip, video);
  makeLabel("AdCaption", clip, kTop, {0.0f, -60.0f}, {1000.0f, 60.0f},
            "Sats Ferry: fly through every ring!", 34.0f)
      .bold = true;

  video.countdown =
      makeLabel("AdCountdown", root, kTopLeft, {170.0f, -40.0f}, {300.0f, 50.0f}, "", 30.0f);
  GameObject& track =
      makeElement("AdProgressTrack", root, kBottomLeft, {640.0f, 14.0f}, {1280.0f, 12.0f});
  addImage(track, "", {1.0f, 1.0f, 1.0f, 0.25f}).raycastTarget = false;
  GameObject& fill = makeElement("AdProgress", track, kCentre, {0.0f, 0.0f}, {1280.0f, 12.0f});
  auto& progress = addImage(fill, "", kGold);
  progress.raycastTarget = false;
  progress.fill = platform::Image::Fill::Horizontal;
  progress.fillAmount = 0.0f;
  video.progress = progress;

  platform::Button& close = makeCloseButton(root, kTopRight, {-50.0f, -50.0f});
  close.onClick.addListener([ref = Ref<RewardedVideo>(video)] {
    if (RewardedVideo* v = ref.get()) v->Close(false);
  });
  return root;
}

GameObject& showAdStrip(bool mediumRectangle) {
  GameObject& root = makeAdCanvas(mediumRectangle ? "MRecAd" : "BannerAd");
  const Vector2 size = mediumRectangle ? Vector2{300.0f, 250.0f} : Vector2{640.0f, 80.0f};
  const float y = mediumRectangle ? 90.0f + size.y * 0.5f : size.y * 0.5f;
  GameObject& strip = makeElement("AdStrip", root, kBottom, {0.0f, y}, size);
  addImage(strip, "panel", {0.07f, 0.22f, 0.42f, 0.95f});
  makeLabel("AdLine", strip, kCentre, {0.0f, 0.0f}, size - Vector2{20.0f, 10.0f},
            mediumRectangle ? "Sats Ferry\nEarn real sats in every harbour"
                            : "Sats Ferry: earn real sats",
            mediumRectangle ? 28.0f : 30.0f)
      .color = kGold;
  return root;
}

}  // namespace ads
