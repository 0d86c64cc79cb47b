// The continue offer: buttons popping in, the ring counting down, the video and giving up.
#include "ads/watchvideo.h"

#include "ads/AdsIAPBridge.h"
#include "platform/engine/game_object.h"
#include "platform/engine/tween_facade.h"

namespace ads {

namespace {

constexpr float kPopSeconds = 0.3f;
constexpr float kPopStagger = 0.2f;
// Two hundred steps of 0.005 leave a float a hair above zero; this counts as run out.
constexpr float kRunOut = 1e-4f;

}  // namespace

void watchvideo::OnEnable() {
  ShowBar();
}

void watchvideo::Start() {
  for (std::size_t i = 0; i < AllButtons.size(); ++i) {
    platform::GameObject* button = AllButtons[i].get();
    if (!button) continue;
    const platform::Vector3 own = button->transform().localScale();
    button->transform().setLocalScale({0.0f, 0.0f, own.z});
    platform::Tween::scaleTo(*button, own, kPopSeconds)
        .setDelay(static_cast<float>(i) * kPopStagger)
        .setEase(platform::Ease::Linear);
  }
}

void watchvideo::Update() {
  if (!ispopupOpen) return;
  fillamount -= kFillPerFrame;
  if (fillamount > kRunOut) {
    if (platform::Image* ring = RoundBar.get()) ring->fillAmount = fillamount;
  } else {
    CloseThePage();
  }
}

void watchvideo::ShowBar() {
  fillamount = 1.0f;
  ispopupOpen = true;
  if (platform::Image* ring = RoundBar.get()) ring->fillAmount = fillamount;
}

void watchvideo::ShowVideo() {
  ispopupOpen = false;
  AdsIAPBridge::ShowRewardVideo();
}

void watchvideo::CloseThePage() {
  ispopupOpen = false;
  gameObject().setActive(false);
  onClosed.invoke();
}

}  // namespace ads
