// A world with the rewards' services installed against a fake backend, and frame pumping
// that waits for answers.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "fake_backend.h"
#include "platform/engine/world.h"
#include "platform/net/backend_client.h"
#include "platform/net/http_client.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/ui/ui_system.h"
#include "rewards/rewards_settings.h"

namespace rewards_test {

class RewardsFixture {
 public:
  RewardsFixture();
  ~RewardsFixture();

  FakeBackend backend;
  rewards::RewardsSettings settings;
  platform::MemorySettingsStore store;
  std::unique_ptr<platform::World> world;

  // Steps frames of 0.02 s until `done` holds or `limit` of wall time passed; false on timeout.
  bool stepUntil(const std::function<bool()>& done,
                 std::chrono::milliseconds limit = std::chrono::seconds{10});
  // Steps until no request is in flight.
  void settle();
  void step(int frames = 1);

 private:
  platform::HttpClient http_;
  std::unique_ptr<platform::BackendClient> client_;
  platform::UiSystem ui_;
  std::string deviceId_ = "device-under-test";
};

}  // namespace rewards_test
