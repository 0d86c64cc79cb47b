// Installing the services and pumping frames.
#include "rewards_fixture.h"

#include <thread>

#include "platform/settings/player_prefs.h"
#include "rewards/PlayfabGameController.h"
#include "rewards/RewardsServices.h"

namespace rewards_test {

RewardsFixture::RewardsFixture() {
  settings.backendUrl = backend.baseUrl();
  settings.worldTimeUrl = backend.baseUrl();
  settings.databaseRootUrl = backend.baseUrl() + "users/";
  settings.walletBaseUrl = "https://wallet.example/";
  settings.cooldownHours = 2;
  client_ = std::make_unique<platform::BackendClient>(http_, settings.backendUrl, settings.titleId);
  platform::PlayerPrefs::install(store);
  rewards::RewardsServices::install(*client_, http_, settings, deviceId_);
  rewards::PlayfabGameController::EarnSatBool = false;
  world = std::make_unique<platform::World>();
  world->addSystem(ui_);
  world->addSystem(http_);
}

RewardsFixture::~RewardsFixture() {
  world->removeSystem(http_);
  world->removeSystem(ui_);
  world.reset();
  rewards::RewardsServices::uninstall();
  platform::PlayerPrefs::uninstall();
}

void RewardsFixture::step(int frames) {
  for (int i = 0; i < frames; ++i) world->step(0.02f);
}

bool RewardsFixture::stepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    step();
    std::this_thread::sleep_for(std::chrono::milliseconds{1});
  }
  return true;
}

void RewardsFixture::settle() {
  // A frame first: a component's Start may send a request in it.
  step();
  stepUntil([this] { return http_.inFlight() == 0; });
  step();
}

}  // namespace rewards_test
