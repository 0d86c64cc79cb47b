// Lever position to throttle, engine volume and rear view, every frame.
#include "level/GearSystem.h"

#include "level/BackBorderCheck.h"
#include "level/ShipController.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/tween_facade.h"
#include "widgets/visibility.h"

namespace level {

using platform::GameObject;

namespace {

struct GearPosition {
  float throttle;
  float engineVolume;
};

// Full ahead, slow ahead, stop; reverse is handled apart because a border can block it.
constexpr GearPosition kForwardGears[] = {{0.6f, 0.9f}, {0.3f, 0.7f}, {0.0f, 0.4f}};
constexpr int kReverse = 3;
constexpr float kReverseThrottle = -1.0f;
constexpr float kReverseVolume = 0.4f;
constexpr float kEngineFadeSeconds = 1.0f;

}  // namespace

void GearSystem::Start() {
  state_.gear = this;
  if (!MyPlayer) MyPlayer = GameObject::findWithTag("Vehicle");
  if (!gearSlider) {
    if (GameObject* lever = GameObject::findWithTag("GearBox")) {
      gearSlider = lever->getComponent<platform::Slider>();
    }
  }
  if (!gearSlider) Log::warning("level scene has no gear lever tagged \"GearBox\"");
  if (GameObject* boat = MyPlayer.get()) inputDetected = boat->getComponent<ShipController>();
  if (!Accel_BGS) {
    if (GameObject* engine = GameObject::find("Accel_BGS")) {
      Accel_BGS = engine->getComponent<platform::AudioSource>();
    }
  }
  if (platform::AudioSource* engine = Accel_BGS.get()) {
    engine->play();
    engineFade_ = platform::Tween::volumeTo(*engine, kReverseVolume, kEngineFadeSeconds);
  }
  if (!BackView) BackView = GameObject::find("CameraBackView");
  widgets::setShown(BackView, false);
  widgets::setShown(BackWindow, false);
}

void GearSystem::LateUpdate() {
  GearValueCheck();
}

void GearSystem::GearValueCheck() {
  const platform::Slider* lever = gearSlider.get();
  if (!lever) return;
  gearValue = static_cast<int>(lever->value());
  GearSet(gearValue);
}

void GearSystem::GearSet(int gear) {
  state_.mi_gearValue = gear;
  if (gear < 0) return;
  // A continue may have given the boat a new drive model.
  if (!inputDetected) {
    if (GameObject* boat = MyPlayer.get()) inputDetected = boat->getComponent<ShipController>();
  }
  ShipController* drive = inputDetected.get();
  if (gear < kReverse) {
    widgets::setShown(BackView, false);
    widgets::setShown(BackWindow, false);
    if (drive) drive->mInput.y = kForwardGears[gear].throttle;
    fadeEngineTo(kForwardGears[gear].engineVolume);
    return;
  }
  widgets::setShown(BackView, true);
  widgets::setShown(BackWindow, true);
  if (state_.Is_Back) {
    state_.mSpeed = 0.0f;
    return;
  }
  if (drive) drive->mInput.y = kReverseThrottle;
  fadeEngineTo(kReverseVolume);
}

void GearSystem::fadeEngineTo(float volume) {
  platform::AudioSource* engine = Accel_BGS.get();
  if (!engine) return;
  // Restarted every frame from the current volume; only the newest fade is kept running.
  engineFade_.cancel();
  engineFade_ = platform::Tween::volumeTo(*engine, volume, kEngineFadeSeconds);
}

}  // namespace level
