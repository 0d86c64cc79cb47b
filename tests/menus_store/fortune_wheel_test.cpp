// The fortune wheel page: stop angles, the turn and its curves, the draw, payments by category,
// the pointer's pins and closing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ads/MaxSdk.h"
#include "menus/daily/daily_amounts.h"
#include "menus/wheel/GameController.h"
#include "menus/wheel/UiConfetti.h"
#include "menus/wheel/wheel_page.h"
#include "platform/engine/animator.h"
#include "platform/engine/world.h"
#include "platform/settings/player_prefs.h"
#include "scenes/rewarded_video_link.h"
#include "settings_fixture.h"

namespace menus_store_tests {
namespace {

using menus::FortuneWheel::GameController;
using menus::FortuneWheel::PieceFeatures;
using menus::FortuneWheel::RewardEnum;
namespace names = menus::wheel_names;

TEST(WheelAngles, StopAnglesMapToTheirPrizesAndOthersToNone) {
  const std::pair<float, int> cases[] = {
      {-90.0f, 0},   {-135.0f, 1},  {-180.0f, 2}, {-225.0f, 3}, {-270.0f, 4},
      {-315.0f, 5},  {-360.0f, 6},  {0.0f, 6},    {-45.0f, 7},  {-1845.0f, 7},
      {-2880.0f, 6}, {-100.0f, -1}, {90.0f, -1},
  };
  for (const auto& [angle, index] : cases) {
    EXPECT_EQ(GameController::RewardIndexForAngle(angle), index) << angle;
  }
}

TEST(WheelAngles, BothCurvesRunFromStartToFinishAndEaseDifferently) {
  for (int curve : {0, 1, 2}) {
    EXPECT_FLOAT_EQ(GameController::SpinProgress(curve, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(GameController::SpinProgress(curve, 1.0f), 1.0f);
  }
  EXPECT_FLOAT_EQ(GameController::SpinProgress(0, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(GameController::SpinProgress(1, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(GameController::SpinProgress(2, 0.25f), 0.103515625f);
}

menus::WheelPrizes testPrizes() {
  menus::WheelPrizes prizes;
  const std::pair<RewardEnum, int> table[] = {
      {RewardEnum::Gold, 200}, {RewardEnum::Money, 5}, {RewardEnum::Energy, 1},
      {RewardEnum::Gold, 0},   {RewardEnum::None, 0},  {RewardEnum::Life, 3},
      {RewardEnum::Gold, 70},  {RewardEnum::None, 0},
  };
  const int chances[] = {10, 30, 60, 100, 100, 100, 100, 100};
  for (std::size_t i = 0; i < 8; ++i) {
    PieceFeatures piece;
    piece.rewardCategory = table[i].first;
    piece.rewardAmount = table[i].second;
    piece.rewardChance = chances[i];
    prizes.pieces.push_back(piece);
  }
  prizes.icons = {{RewardEnum::Gold, "coin"}, {RewardEnum::Money, "star"}};
  return prizes;
}

class Wheel : public testing::Test {
 protected:
  void SetUp() override {
    if (withAds()) game.withAds();
    {
      platform::World::Batch batch(*game.world);
      const menus::FortuneWheelPage built =
          menus::buildFortuneWheelPage(game.canvas(), testPrizes());
      page = built.page;
      wheel = built.wheel;
    }
    scenes::connectRewardedVideo(wheel->rewardedVideo, *wheel);
    page->setActive(true);
    game.run(0.02f);
  }
  // Turns to `sector` with `turns` full turns, as a drawn turn would.
  void turnTo(int sector, int turns) {
    wheel->TurnWheel();
    wheel->finalAngle = wheel->sectorsAngles[static_cast<std::size_t>(sector)] - 360.0f * turns;
  }
  virtual bool withAds() const { return false; }
  bool popupOpen() { return game.object(names::kPopup).activeSelf(); }
  bool turnable() { return wheel->turnButton->interactable; }

  FreshGame game;
  platform::GameObject* page = nullptr;
  GameController* wheel = nullptr;
};

TEST_F(Wheel, BuildsEightPiecesTurnedByFortyFiveDegreesWithTheirCategoryIcons) {
  ASSERT_NE(wheel, nullptr);
  for (int i = 0; i < 8; ++i) {
    platform::GameObject& piece = game.object("Piece " + std::to_string(i + 1));
    EXPECT_NEAR(std::fmod(piece.transform().localEulerAngles().z + 360.0f, 360.0f), 45.0f * i,
                0.01f);
  }
  EXPECT_EQ(wheel->PiecesOfWheel[0].rewardIcon, "coin");
  EXPECT_EQ(wheel->PiecesOfWheel[1].rewardIcon, "star");
}

TEST_F(Wheel, ATurnRunsFiveSecondsToTheSectorAngleAndAwardsThatPrize) {
  turnTo(0, 6);
  EXPECT_FALSE(turnable());
  EXPECT_FLOAT_EQ(wheel->finalAngle, -2250.0f);
  game.run(4.9f);
  EXPECT_TRUE(wheel->isStarted);
  game.run(0.2f);
  EXPECT_FALSE(wheel->isStarted);
  EXPECT_FLOAT_EQ(wheel->startAngle, -90.0f);
  EXPECT_EQ(wheel->rewardIndex, 0);
  game.run(0.1f);
  EXPECT_TRUE(popupOpen());
  EXPECT_EQ(wheel->rewardTextPopup->text, "200");
  EXPECT_NEAR(wheel->wheelParent->transform().localEulerAngles().z, 270.0f, 0.01f);
}

TEST_F(Wheel, PrizeLabelsStayUprightAsTheWheelTurnsAndALegendNamesEachIcon) {
  turnTo(3, 5);
  for (const float seconds : {1.3f, 2.0f, 2.0f}) {
    game.run(seconds);
    for (int i = 0; i < 8; ++i) {
      platform::GameObject& piece = game.object("Piece " + std::to_string(i + 1));
      for (const char* part : {"Amount", "Icon"}) {
        const platform::Transform* shown = nullptr;
        for (platform::Transform* child : piece.transform().children()) {
          if (child->gameObject().name() == part) shown = child;
        }
        ASSERT_NE(shown, nullptr) << part;
        const float z = std::fmod(shown->eulerAngles().z + 360.0f, 360.0f);
        EXPECT_TRUE(z < 0.5f || z > 359.5f) << part << " of piece " << i << " at " << z;
      }
    }
  }
  // The categories on the wheel with an icon, in the order they first appear.
  EXPECT_EQ(game.object("Legend0").getComponentInChildren<platform::Text>()->text, "Coins");
  EXPECT_EQ(game.object("Legend1").getComponentInChildren<platform::Text>()->text, "Sats");
}

TEST_F(Wheel, NextTurnStartsFromTheReducedAngle) {
  turnTo(7, 5);
  EXPECT_FLOAT_EQ(wheel->finalAngle, -1845.0f);
  game.run(5.2f);
  EXPECT_FLOAT_EQ(wheel->startAngle, -45.0f);
  EXPECT_EQ(wheel->rewardIndex, 7);

  turnTo(6, 7);
  EXPECT_FLOAT_EQ(wheel->finalAngle, -2880.0f);
  game.run(5.2f);
  EXPECT_FLOAT_EQ(wheel->startAngle, 0.0f);
  EXPECT_EQ(wheel->rewardIndex, 6);
}

TEST_F(Wheel, APrizeOfNothingOpensNoPopupAndFreesTheButtonAfterATenthOfASecond) {
  turnTo(4, 5);
  game.run(5.04f);
  EXPECT_FALSE(wheel->isStarted);
  EXPECT_FALSE(turnable());
  game.run(0.12f);
  EXPECT_FALSE(popupOpen());
  EXPECT_TRUE(turnable());
}

TEST_F(Wheel, TheFirstTurnShowsTheSeventhPrizeInTheHeaderAndDrawsFiveToSevenTurns) {
  EXPECT_FALSE(wheel->rewardTextHeader->gameObject().activeSelf());
  wheel->TurnWheel();
  EXPECT_TRUE(wheel->rewardTextHeader->gameObject().activeSelf());
  EXPECT_EQ(wheel->rewardTextHeader->text, "70");
  EXPECT_FALSE(wheel->firstSpin);
  const int sector = GameController::RewardIndexForAngle(wheel->finalAngle);
  ASSERT_GE(sector, 0);
  const float turns =
      (wheel->sectorsAngles[static_cast<std::size_t>(sector)] - wheel->finalAngle) / 360.0f;
  EXPECT_TRUE(turns == 5.0f || turns == 6.0f || turns == 7.0f) << turns;
}

TEST_F(Wheel, ControlledDrawTakesTheLowestPrizeWhoseThresholdReachesTheDraw) {
  const std::pair<int, int> cases[] = {{45, 2}, {10, 0}, {0, 0}, {11, 1}, {99, 3}};
  for (const auto& [r, prize] : cases) EXPECT_EQ(wheel->PrizeForDraw(r), prize) << r;
  for (auto& piece : wheel->PiecesOfWheel) piece.rewardChance = 20;
  EXPECT_EQ(wheel->PrizeForDraw(50), 3);  // the previous result stands
}

TEST_F(Wheel, ClaimPaysGoldIntoCurrencyAndOtherCategoriesNothing) {
  platform::PlayerPrefs::SetInt("Currency", 50);
  struct Case {
    int prize;
    int currency;
  };
  for (const Case c : {Case{0, 250}, Case{2, 250}, Case{5, 250}, Case{1, 250}}) {
    SCOPED_TRACE(c.prize);
    wheel->rewardIndex = c.prize;
    wheel->turnButton->interactable = false;
    wheel->ClaimReward();
    EXPECT_EQ(game.store.getInt("Currency"), c.currency);
    EXPECT_TRUE(wheel->confetiEffect->isPlaying());
    EXPECT_TRUE(turnable());
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(wheel->rewardMultiplier, 1);
  }
}

TEST_F(Wheel, PinsPassingThePointerFlickItDuringATurn) {
  auto* pointer = game.object("WheelPointer").getComponent<platform::Animator>();
  ASSERT_NE(pointer, nullptr);
  turnTo(3, 5);
  int framesOn = 0;
  for (int frame = 0; frame < 260; ++frame) {
    game.run(0.02f);
    if (pointer->getBool("isPlay")) ++framesOn;
  }
  EXPECT_GT(framesOn, 5);
  EXPECT_LT(framesOn, 200);
}

TEST_F(Wheel, ClosingHidesThePageSoItCanBeOpenedAndTurnedAgain) {
  turnTo(1, 5);
  game.press(names::kClose);
  EXPECT_FALSE(page->activeSelf());
  EXPECT_TRUE(turnable());
  page->setActive(true);
  game.press(names::kSpin);
  EXPECT_TRUE(wheel->isStarted);
}

class WheelWithAds : public Wheel {
  bool withAds() const override { return true; }
};

TEST_F(WheelWithAds, WatchingAVideoPaysThePrizeAtOnceAndOnlyOnce) {
  wheel->rewardIndex = 0;
  game.object(names::kPopup).setActive(true);
  game.press(names::kWatchVideo);
  EXPECT_EQ(game.store.getInt("Currency"), 200);
  EXPECT_FALSE(popupOpen());
  game.run(1.0f);
  EXPECT_EQ(game.store.getInt("Currency"), 200);
}

TEST(WheelData, TheShippedPrizeTableHasEightPrizesWithSmallSatsPrizes) {
  auto loaded = menus::loadWheelPrizes(SATSFERRY_GAME_DATA_DIR);
  ASSERT_TRUE(std::holds_alternative<menus::WheelPrizes>(loaded)) << std::get<std::string>(loaded);
  const auto& prizes = std::get<menus::WheelPrizes>(loaded);
  ASSERT_EQ(prizes.pieces.size(), 8u);
  for (const PieceFeatures& piece : prizes.pieces) {
    if (piece.rewardCategory == RewardEnum::Money) {
      EXPECT_LE(piece.rewardAmount, 10);
    }
  }
  auto daily = menus::loadDailyAmounts(SATSFERRY_GAME_DATA_DIR);
  EXPECT_TRUE(std::holds_alternative<menus::DailyAmounts>(daily));
  auto missing = menus::loadWheelPrizes("/no/such/folder");
  ASSERT_TRUE(std::holds_alternative<std::string>(missing));
  EXPECT_NE(std::get<std::string>(missing).find("wheel_prizes.json"), std::string::npos);
}

}  // namespace
}  // namespace menus_store_tests
