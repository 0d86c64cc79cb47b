// The wheel with the rewards session against the embedded server: each turn goes to the sector
// the server drew, its sats prizes are the server's booking, and the day's spins run out; without
// a session the wheel turns to coin prizes only, with a notice.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/rewards_runtime.h"
#include "menus/wheel/GameController.h"
#include "menus/wheel/wheel_page.h"
#include "platform/engine/world.h"
#include "rewards/PlayfabGameController.h"
#include "scenes/menu/wheel_link.h"
#include "settings_fixture.h"

namespace menus_store_tests {
namespace {

using menus::FortuneWheel::GameController;
using menus::FortuneWheel::RewardEnum;
namespace names = menus::wheel_names;

class ConnectedWheel : public testing::Test {
 protected:
  void openWheel() {
    auto loaded = menus::loadWheelPrizes(SATSFERRY_GAME_DATA_DIR);
    ASSERT_TRUE(std::holds_alternative<menus::WheelPrizes>(loaded));
    {
      platform::World::Batch batch(*game.world);
      const menus::FortuneWheelPage built =
          menus::buildFortuneWheelPage(game.canvas(), std::get<menus::WheelPrizes>(loaded));
      page = built.page;
      wheel = built.wheel;
    }
    scenes::connectWheel(*wheel);
    page->setActive(true);
    game.run(0.02f);
  }
  // Steps frames until `done` holds, waiting on the server's answers; false after 10 s.
  bool stepUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds{10};
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      game.run(0.02f);
      std::this_thread::sleep_for(std::chrono::milliseconds{1});
    }
    return true;
  }
  const menus::FortuneWheel::PieceFeatures& prizeOf(int sector) {
    return wheel->PiecesOfWheel[static_cast<std::size_t>(sector)];
  }
  // Presses spin and, once the wheel turns, lets it stop and claims what it offers; the sector.
  int spinAndClaim() {
    game.press(names::kSpin);
    if (!stepUntil([this] { return wheel->isStarted; })) return -1;
    const int sector = GameController::RewardIndexForAngle(wheel->finalAngle);
    game.run(5.3f);
    EXPECT_EQ(wheel->rewardIndex, sector);
    if (game.object(names::kPopup).activeSelf()) game.press(names::kClaim);
    return sector;
  }
  std::string notice() {
    platform::GameObject& label = game.object(names::kNotice);
    return label.activeSelf() ? label.getComponent<platform::Text>()->text : "";
  }

  FreshGame game;
  platform::GameObject* page = nullptr;
  GameController* wheel = nullptr;
};

class ServerWheel : public ConnectedWheel {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "wheel-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    auto started = app::RewardsRuntime::start({folder, {}, "", {}, SATSFERRY_BINARY}, *game.world);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<app::RewardsRuntime>>(started));
    runtime = std::move(std::get<std::unique_ptr<app::RewardsRuntime>>(started));
    // The runtime builds the rewards session the game signs in with.
    game.run(0.02f);
    session = rewards::PlayfabGameController::Instance;
    ASSERT_NE(session, nullptr);
    ASSERT_TRUE(stepUntil([this] { return session->signedIn(); }));
    openWheel();
  }
  void TearDown() override {
    if (runtime) runtime->drain(std::chrono::seconds{5});
    runtime.reset();
    std::filesystem::remove_all(folder);
  }

  std::filesystem::path folder;
  std::unique_ptr<app::RewardsRuntime> runtime;
  rewards::PlayfabGameController* session = nullptr;
};

TEST_F(ServerWheel, TurnsGoToTheServersSectorsAndStopWhenTheDaysSpinsAreUsed) {
  int sats = 0;
  for (int turn = 0; turn < 5; ++turn) {
    const int sector = spinAndClaim();
    ASSERT_GE(sector, 0) << "turn " << turn << " never started";
    EXPECT_EQ(notice(), "");
    if (prizeOf(sector).rewardCategory == RewardEnum::Money) sats += prizeOf(sector).rewardAmount;
  }
  // The balance read back from the server is what the wheel showed.
  EXPECT_TRUE(stepUntil([&] { return session->Totalsats == sats; })) << session->Totalsats;

  game.press(names::kSpin);
  ASSERT_TRUE(stepUntil([this] { return wheel->turnButton->interactable; }));
  EXPECT_FALSE(wheel->isStarted);
  EXPECT_EQ(notice(),
            "No spins left today: all 5 of the day's spins are used; the wheel turns again "
            "tomorrow");
}

class OfflineWheel : public ConnectedWheel {
 protected:
  void SetUp() override { openWheel(); }
};

TEST_F(OfflineWheel, TurnsLandOnCoinAndOtherPrizesOnlyWithANotice) {
  ASSERT_EQ(rewards::PlayfabGameController::Instance, nullptr);
  for (int turn = 0; turn < 12; ++turn) {
    const int sector = spinAndClaim();
    ASSERT_GE(sector, 0);
    EXPECT_NE(prizeOf(sector).rewardCategory, RewardEnum::Money) << sector;
    EXPECT_EQ(notice(), "Offline: sats prizes need the rewards server, this turn is for coins");
  }
}

}  // namespace
}  // namespace menus_store_tests
