// Setting up and driving a fresh game.
#include "settings_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ads/MaxSdk.h"
#include "ads/ad_layer.h"
#include "platform/input/input.h"
#include "platform/settings/player_prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "state/DailyBonusTimer.h"
#include "state/StaticVariables.h"

namespace menus_store_tests {

FreshGame::FreshGame()
    : now(std::chrono::local_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours{9}) {
  state::StaticVariables::sv_LoadScene.clear();
  state::StaticVariables::sv_goToLvl = false;
  state::StaticVariables::my_shipSelected = 0;
  platform::EventSystem::reset();
  platform::Input::reset();
  platform::PlayerPrefs::install(store);
  state::DailyBonusTimer::SetClock([this] { return now; });
  ads::MaxSdk::Reset();
  restart();
}

void FreshGame::withAds() {
  ads::AdSettings settings;
  settings.interstitialUnitId = "0123456789abcdef";
  settings.rewardedUnitId = "fedcba9876543210";
  settings.bannerUnitId = "00112233445566ff";
  settings.appOpenUnitId = "ffeeddccbbaa9988";
  settings.loadSeconds = 0.0f;
  ads::MaxSdk::SetUnattended(true);
  ads::createAdLayer(settings);
  run(0.1f);
}

void FreshGame::restart() {
  physics_.reset();
  if (world) world->removeSystem(ui_);
  world.reset();
  world = std::make_unique<platform::World>();
  world->addSystem(ui_);
  physics_ = std::make_unique<platform::PhysicsWorld>(*world);
}

FreshGame::~FreshGame() {
  physics_.reset();
  world->removeSystem(ui_);
  world.reset();
  state::DailyBonusTimer::SetClock({});
  ads::MaxSdk::Reset();
  platform::PlayerPrefs::uninstall();
}

platform::GameObject& FreshGame::canvas() {
  platform::GameObject& root = platform::GameObject::create("TestCanvas");
  root.addComponent<platform::Canvas>();
  root.addComponent<platform::RectTransform>().stretch();
  return root;
}

void FreshGame::run(float seconds, float dt) {
  const long frames = std::lround(seconds / dt);
  for (long i = 0; i < frames; ++i) world->step(dt);
}

void FreshGame::press(const std::string& name) {
  EXPECT_TRUE(platform::EventSystem::pressByName(name)) << "no active control " << name;
  world->step(0.02f);
}

platform::GameObject& FreshGame::object(const std::string& name) {
  for (const auto& o : world->objects()) {
    if (o->name() == name && !o->isDestroyed()) return *o;
  }
  ADD_FAILURE() << "no object " << name;
  throw std::runtime_error("no object " + name);
}

}  // namespace menus_store_tests
