// The ship-selection screen in its scene: paging, locks, buying, selecting and the video count.
#include <gtest/gtest.h>

#include <string>

#include "ads/MaxSdk.h"
#include "menus/menu_run.h"
#include "menus/ship_store/ShipSelectionManager.h"
#include "platform/engine/scene_manager.h"
#include "platform/input/input.h"
#include "platform/settings/player_prefs.h"
#include "scenes/ship_select/ship_select_scene.h"
#include "settings_fixture.h"
#include "shipped_data.h"
#include "state/StaticVariables.h"
#include "state/StoreManager.h"

namespace menus_store_tests {
namespace {

namespace names = scenes::ship_select_names;
using platform::PlayerPrefs;

class ShipStore : public testing::Test {
 protected:
  ShipStore() {
    platform::SceneManager::registerScene(scenes::kShipSelectScene,
                                          [this] { scenes::buildShipSelect(shippedData(), run); });
    platform::SceneManager::registerScene("Loading", [] {});
    platform::SceneManager::registerScene("MenuScene", [] {});
  }
  // The screen with `coins` and `unlocked` ships stored, the ship `shown` on show.
  menus::ShipSelectionManager& open(int coins, int unlocked, int shown = 1) {
    PlayerPrefs::SetInt(state::StoreManager::IngameCash, coins);
    PlayerPrefs::SetInt(state::StoreManager::UnlockShipdata, unlocked);
    game.world->openScene(scenes::kShipSelectScene);
    game.run(0.04f);
    for (int i = 1; i < shown; ++i) game.press(names::kNext);
    return screen();
  }
  std::string lockText() { return screen().mtext_locks->text; }
  menus::ShipSelectionManager& screen() {
    return *game.object("ShipSelectionManager").getComponent<menus::ShipSelectionManager>();
  }
  bool shown(const char* name) { return game.object(name).activeInHierarchy(); }

  menus::MenuRun run;  // outlives the scenes of `game`
  FreshGame game;
};

TEST_F(ShipStore, BuyingShipTwoWith3500CoinsLeaves500AndUnlocksItThenSelectingHandsOff) {
  open(3500, 1, 2);
  EXPECT_EQ(lockText(), "3000 Cash");
  EXPECT_TRUE(shown("LockImg"));
  EXPECT_EQ(screen().Btn_Play->sprite, screen().Btn_Buy[1]);

  game.press(names::kSelect);
  EXPECT_EQ(state::StoreManager::GetCash(), 500);
  EXPECT_EQ(game.store.getInt("UnlockShipdata"), 2);
  EXPECT_EQ(lockText(), "You Can Sail the Boat");
  EXPECT_FALSE(shown("LockImg"));
  EXPECT_EQ(screen().Btn_Play->sprite, screen().Btn_Buy[0]);
  EXPECT_EQ(screen().Cash_Avail->text, "500");
  EXPECT_EQ(game.world->activeSceneName(), scenes::kShipSelectScene);

  game.press(names::kSelect);
  EXPECT_EQ(state::StaticVariables::my_shipSelected, 2);
  EXPECT_EQ(state::StaticVariables::sv_LoadScene, "MenuScene");
  EXPECT_TRUE(state::StaticVariables::sv_goToLvl);
  EXPECT_EQ(game.world->activeSceneName(), "Loading");
  EXPECT_EQ(state::StoreManager::GetCash(), 500);
}

TEST_F(ShipStore, BuyingWithTooFewCoinsChangesNothingAndSaysWhatIsMissing) {
  open(4999, 1, 3);
  EXPECT_FALSE(screen().shortfallTxt->gameObject().activeSelf());
  game.press(names::kSelect);
  EXPECT_EQ(state::StoreManager::GetCash(), 4999);
  EXPECT_EQ(game.store.getInt("UnlockShipdata"), 1);
  EXPECT_EQ(lockText(), "5000 Cash");
  EXPECT_EQ(game.world->activeSceneName(), scenes::kShipSelectScene);
  EXPECT_TRUE(screen().shortfallTxt->gameObject().activeSelf());
  EXPECT_EQ(screen().shortfallTxt->text, "Not enough coins: 1 coin more needed");
  game.run(menus::ShipSelectionManager::kShortfallSeconds + 0.1f);
  EXPECT_FALSE(screen().shortfallTxt->gameObject().activeSelf());
}

TEST_F(ShipStore, BuyingShipFiveUnlocksTheShipsBelowItWithoutCharge) {
  open(20000, 1, 5);
  game.press(names::kSelect);
  EXPECT_EQ(state::StoreManager::GetCash(), 0);
  EXPECT_EQ(game.store.getInt("UnlockShipdata"), 5);
  game.press(names::kPrev);
  game.press(names::kPrev);
  EXPECT_EQ(screen().mi_truckNumber, 3);
  EXPECT_EQ(lockText(), "You Can Sail the Boat");
  game.press(names::kSelect);
  EXPECT_EQ(state::StaticVariables::my_shipSelected, 3);
  EXPECT_EQ(state::StoreManager::GetCash(), 0);
}

TEST_F(ShipStore, FreshInstallStoresOneShipAndStartsOnTheFirstEveryTime) {
  game.world->openScene(scenes::kShipSelectScene);
  game.run(0.04f);
  EXPECT_EQ(game.store.getInt("UnlockShipdata"), 1);
  EXPECT_EQ(screen().ShipsName->text, "MOONLIGHTER");
  EXPECT_EQ(lockText(), "You Can Sail the Boat");
  EXPECT_EQ(screen().Cash_Avail->text, "100");
  EXPECT_FALSE(shown(names::kVideo));
}

TEST_F(ShipStore, PagingHidesPreviousOnTheFirstShipAndNextOnTheLast) {
  open(0, 1);
  EXPECT_FALSE(shown(names::kPrev));
  EXPECT_TRUE(shown(names::kNext));
  for (int i = 0; i < 9; ++i) game.press(names::kNext);
  EXPECT_EQ(screen().mi_truckNumber, 10);
  EXPECT_EQ(screen().ShipsName->text, "FAMAHA");
  EXPECT_EQ(lockText(), "100000 Cash");
  EXPECT_FALSE(shown(names::kNext));
  EXPECT_TRUE(shown(names::kPrev));
  for (int i = 0; i < 9; ++i) game.press(names::kPrev);
  EXPECT_EQ(screen().mi_truckNumber, 1);
  EXPECT_FALSE(shown(names::kPrev));
}

TEST_F(ShipStore, VideoButtonCountsOnlyForTheShipAfterTheUnlockedOnes) {
  struct Case {
    int unlocked;
    int ship;
    bool shown;
    bool nextInLine;
    const char* count;
  };
  const Case cases[] = {
      {2, 3, true, true, "7"},
      {2, 5, true, false, ""},
      {2, 2, false, true, "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ship);
    open(0, c.unlocked, c.ship);
    EXPECT_EQ(shown(names::kVideo), c.shown);
    EXPECT_EQ(screen().videoBtn->sprite,
              c.nextInLine ? screen().videoUnlocked : screen().videoLocked);
    EXPECT_EQ(screen().videoCountTxt->text, c.count);
  }
}

TEST_F(ShipStore, FinishedVideosCountedForAShipUnlockItWhenTheyReachItsNumber) {
  open(0, 1, 2);
  for (int i = 1; i < 5; ++i) EXPECT_EQ(screen().unlockShip(), std::to_string(5 - i));
  EXPECT_EQ(game.store.getInt("UnlockShipdata"), 1);
  EXPECT_EQ(screen().unlockShip(), "0");
  EXPECT_EQ(game.store.getInt("UnlockShipdata"), 2);
  EXPECT_EQ(lockText(), "You Can Sail the Boat");
  EXPECT_FALSE(shown(names::kVideo));
}

TEST_F(ShipStore, AVideoWatchedToTheEndCountsForTheShipOnShowForTheRunAndAClosedOneDoesNot) {
  game.withAds();
  open(0, 1, 2);
  ads::MaxSdk::AnswerNextRewardedVideo(true);
  game.press(names::kVideo);
  game.run(0.5f);
  EXPECT_EQ(screen().videoCountTxt->text, "4");
  EXPECT_EQ(run.videosWatched[1], 1);

  game.run(1.5f);  // the next video loads
  ads::MaxSdk::AnswerNextRewardedVideo(false);
  game.press(names::kVideo);
  game.run(0.5f);
  EXPECT_EQ(screen().videoCountTxt->text, "4");
  EXPECT_EQ(state::StoreManager::GetCash(), 0);

  game.press(names::kBack);
  open(0, 1, 2);
  EXPECT_EQ(screen().videoCountTxt->text, "4");
}

TEST_F(ShipStore, BackButtonAndBackKeyReturnToTheLevelSelectionThroughLoading) {
  open(0, 1);
  game.press(names::kBack);
  EXPECT_TRUE(state::StaticVariables::sv_goToLvl);
  EXPECT_EQ(state::StaticVariables::sv_LoadScene, "MenuScene");
  EXPECT_EQ(game.world->activeSceneName(), "Loading");

  state::StaticVariables::sv_goToLvl = false;
  open(0, 1);
  platform::Input::pressKey(platform::Key::Back);
  game.run(0.02f);
  platform::Input::releaseKey(platform::Key::Back);
  EXPECT_TRUE(state::StaticVariables::sv_goToLvl);
  EXPECT_EQ(game.world->activeSceneName(), "Loading");
}

}  // namespace
}  // namespace menus_store_tests
