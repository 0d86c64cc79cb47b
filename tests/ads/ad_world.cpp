// Setting up and running the ad test world.
#include "ad_world.h"

#include "../scenes/running_level.h"
#include "ads/MaxSdk.h"
#include "ads/ad_layer.h"
#include "platform/audio/audio.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/settings/player_prefs.h"
#include "platform/ui/event_system.h"
#include "scenes/all_levels/all_levels_scene.h"
#include "scenes/scene_catalog.h"
#include "state/StaticVariables.h"

namespace ads_test {

ads::AdSettings quickSettings() {
  ads::AdSettings settings;
  settings.interstitialUnitId = "0123456789abcdef";
  settings.rewardedUnitId = "fedcba9876543210";
  settings.bannerUnitId = "00112233445566ff";
  settings.appOpenUnitId = "ffeeddccbbaa9988";
  settings.loadSeconds = 0.0f;
  settings.interstitialAfterFirstWin = false;
  settings.interstitialMinPlaySeconds = 0.0f;
  return settings;
}

AdWorld::AdWorld(const ads::AdSettings& settings, bool unattended) {
  ads::MaxSdk::Reset();
  platform::Audio::setMasterVolume(1.0f);
  platform::EventSystem::reset();
  platform::Input::reset();
  platform::PlayerPrefs::install(settings_);
  scenes::registerScenes(scenes_test::shippedData());
  world_ = std::make_unique<platform::World>();
  world_->addSystem(ui_);
  physics_ = std::make_unique<platform::PhysicsWorld>(*world_);
  ads::MaxSdk::SetUnattended(unattended);
  ads::createAdLayer(settings);
}

AdWorld::~AdWorld() {
  physics_.reset();
  world_.reset();
  platform::PlayerPrefs::uninstall();
  ads::MaxSdk::Reset();
}

void AdWorld::openLevel(int level) {
  state::StaticVariables::my_levelSelected = level;
  state::StaticVariables::my_shipSelected = 1;
  platform::PlayerPrefs::SetInt(state::StaticVariables::prefs_Lvls, 1);
  world_->openScene(scenes::kAllLevelsScene);
}

void AdWorld::run(float seconds) {
  const int frames = static_cast<int>(seconds / kFrame + 0.5f);
  for (int i = 0; i < frames; ++i) frame();
}

}  // namespace ads_test
