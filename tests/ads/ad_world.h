// A world with the ad layer and, when asked, the level scene from the shipped data.
#pragma once

#include <memory>

#include "ads/ad_settings.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/ui/ui_system.h"

namespace ads_test {

// Settings that answer loads on the next frame and show every interstitial asked for, so a test
// counts only the game's own delays.
ads::AdSettings quickSettings();

class AdWorld {
 public:
  static constexpr float kFrame = 0.02f;

  // `unattended`: interstitials close as soon as they may, videos play to their end.
  explicit AdWorld(const ads::AdSettings& settings, bool unattended = true);
  ~AdWorld();
  AdWorld(const AdWorld&) = delete;
  AdWorld& operator=(const AdWorld&) = delete;

  // Opens the level scene with `level` and ship 1, from a clean process-wide level state.
  void openLevel(int level);
  void run(float seconds);
  void frame() { world_->step(kFrame); }

  platform::World& world() { return *world_; }
  platform::MemorySettingsStore& settings() { return settings_; }

 private:
  platform::MemorySettingsStore settings_;
  std::unique_ptr<platform::World> world_;
  platform::UiSystem ui_;
  std::unique_ptr<platform::PhysicsWorld> physics_;
};

}  // namespace ads_test
