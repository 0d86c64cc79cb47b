// The level controller: set-up, star goals, win, failure, continue, controls and the back key.
#include <gtest/gtest.h>

#include "level_scene.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"

using level_test::LevelScene;

namespace {

const platform::Vector3 kSpawnPoint{630.9f, 124.0f, 143.0f};
const platform::Vector3 kFirstCheckpoint{630.9f, 124.0f, 143.6f};
const platform::Quaternion kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};

// A level past its set-up steps, with the controls handed to the player.
struct PlayingLevel : LevelScene {
  explicit PlayingLevel(int level = 1) : LevelScene(level) {
    frames(1);
    manager->MyCarGui_Come();
  }
};

TEST(LevelSetUp, CopiesTheChosenLevelSpawnsTheBoatAndShowsTheGoal) {
  PlayingLevel level(4);
  ASSERT_TRUE(level.manager->NewLevel);
  EXPECT_EQ(level.manager->NewLevel->name(), "Level4");
  EXPECT_TRUE(level.manager->NewLevel->activeInHierarchy());
  EXPECT_EQ(level.boat().transform().position(), kSpawnPoint);
  EXPECT_TRUE(level.boat().compareTag("Vehicle"));
  EXPECT_EQ(testLevel().Ship.get(), &level.boat());
  EXPECT_EQ(testLevel().ShipPosi, kFirstCheckpoint);
  EXPECT_EQ(level.manager->TaskTest->text, "TASK:Collect 5 Stars");
  EXPECT_EQ(level.manager->TargetText->text, "Stars: 0/5");
  EXPECT_EQ(level.stored("CollectedRings"), 0);
  EXPECT_TRUE(level.shown(level.manager->Controls_UI));
  EXPECT_FALSE(level.shown(level.manager->LevelFail_UI));
  EXPECT_FALSE(level.shown(level.manager->WatchVideoPage));
  EXPECT_TRUE(level.manager->Play_BGS->isPlaying());
}

TEST(LevelSetUp, SetsTheStarGoalByLevel) {
  struct Case {
    int level;
    int stars;
  };
  const Case cases[] = {{1, 2}, {4, 5}, {13, 9}, {19, 11}, {20, 20}, {0, 5}, {21, 5}};
  for (const auto& c : cases) {
    LevelScene level(c.level);
    level.frames(1);
    EXPECT_EQ(testLevel().targetRing, c.stars) << c.level;
  }
}

TEST(LevelSetUp, AMissingShipTemplateSpawnsNoBoat) {
  LevelScene level(1, 7);
  level.frames(1);
  EXPECT_FALSE(level.manager->my_playerShip);
  EXPECT_EQ(platform::GameObject::findWithTag("Vehicle"), nullptr);
}

TEST(StarCount, EachRingCountsTheGoalIsReachedOnTheLastStarAndTheCounterStopsThere) {
  PlayingLevel level(1);
  level.manager->CheckLevelComplete();
  EXPECT_EQ(level.manager->TargetText->text, "Stars: 1/2");
  EXPECT_FALSE(testLevel().AllStarsCollected);
  level.manager->CheckLevelComplete();
  EXPECT_EQ(level.manager->TargetText->text, "Stars: 2/2");
  EXPECT_TRUE(testLevel().AllStarsCollected);
  level.manager->CheckLevelComplete();
  EXPECT_EQ(level.manager->TargetText->text, "Stars: 2/2");
  EXPECT_TRUE(testLevel().AllStarsCollected);
  EXPECT_EQ(level.stored("CollectedRings"), 3);
}

TEST(LevelWin, FirstWinOnAFreshStoreStoresFifteenHundredAndPaysAThousandCoins) {
  PlayingLevel level(1);
  level.manager->LevelWin();
  EXPECT_EQ(level.stored("TIDERUNNER"), 1500);
  EXPECT_EQ(testLevel().TOTALSCORE, 1500);
  EXPECT_EQ(level.stored("IngameCash"), 1100);
  EXPECT_TRUE(level.shown(level.manager->LevelComplete_UI));
  EXPECT_FALSE(level.shown(level.manager->Controls_UI));
  EXPECT_FALSE(testLevel().Is_GameStart);
  EXPECT_TRUE(testLevel().shallowWater);
  EXPECT_TRUE(level.manager->LC_BGS->isPlaying());
  EXPECT_FALSE(level.manager->Play_BGS->isPlaying());
}

TEST(LevelWin, AddsToTheStoredScoreAndPaysOnlyOncePerLevel) {
  PlayingLevel level(2);
  level.store.setInt("TIDERUNNER", 3000);
  level.store.setInt("IngameCash", 50);
  level.manager->LevelWin();
  level.manager->LevelWin();
  EXPECT_EQ(level.stored("TIDERUNNER"), 4500);
  EXPECT_EQ(level.stored("IngameCash"), 1050);
}

TEST(LevelWin, UnlocksTheNextLevelOnlyFromTheFrontierAndNeverPastTwenty) {
  struct Case {
    int level;
    int unlocked;
    int after;
  };
  const Case cases[] = {{5, 5, 6}, {3, 5, 5}, {19, 19, 20}, {20, 20, 20}};
  for (const auto& c : cases) {
    PlayingLevel level(c.level);
    level.store.setInt("a", c.unlocked);
    level.manager->LevelWin();
    EXPECT_EQ(level.stored("a"), c.after) << c.level << " " << c.unlocked;
  }
}

TEST(LevelWin, IsRefusedAfterAFailureAndAFailureAfterAWinOnlySetsItsFlags) {
  {
    PlayingLevel level;
    level.manager->LevelFail();
    level.manager->LevelWin();
    EXPECT_FALSE(level.store.hasKey("TIDERUNNER"));
    EXPECT_FALSE(level.store.hasKey("IngameCash"));
    EXPECT_FALSE(level.shown(level.manager->LevelComplete_UI));
  }
  {
    PlayingLevel level;
    level.manager->LevelWin();
    level.manager->LevelFail();
    EXPECT_TRUE(state::StaticVariables::sv_levelFailed);
    EXPECT_FALSE(level.shown(level.manager->WatchVideoPage));
    EXPECT_TRUE(level.shown(level.manager->LevelComplete_UI));
  }
}

TEST(LevelFail, BetweenTheDropDockingAndTheWinOffersTheContinueAndRefusesTheWin) {
  PlayingLevel level;
  state::StaticVariables::sv_levelComplete = true;  // docked at the drop pier with all stars
  level.manager->LevelFail();
  EXPECT_TRUE(level.shown(level.manager->WatchVideoPage));
  level.manager->LevelWin();
  EXPECT_FALSE(level.store.hasKey("IngameCash"));
  EXPECT_FALSE(level.shown(level.manager->LevelComplete_UI));
}

TEST(LevelFail, OffersTheContinueFirstAndTheFailPageOnlyWhenDeclined) {
  PlayingLevel level;
  level.manager->LevelFail();
  EXPECT_TRUE(level.shown(level.manager->WatchVideoPage));
  EXPECT_FALSE(level.shown(level.manager->LevelFail_UI));
  EXPECT_FALSE(level.shown(level.manager->Controls_UI));
  EXPECT_TRUE(level.manager->LF_BGS->isPlaying());
  EXPECT_FALSE(level.manager->Play_BGS->isPlaying());
  level.manager->ShowLevelFailPage();
  EXPECT_TRUE(level.shown(level.manager->LevelFail_UI));
}

TEST(Continue, BeforeAnyRingPutsTheBoatAtTheFirstCheckpointAndFreesIt) {
  PlayingLevel level;
  level.lever->setValue(0.0f);
  level.runFor(3.0f);
  level.boat().transform().setRotation(platform::eulerDegrees(0.0f, 90.0f, 0.0f));
  level.drive().setEnabled(false);  // as a crash leaves it
  level.manager->LevelFail();
  level.manager->ResetShip();
  EXPECT_EQ(level.boat().transform().position(), kFirstCheckpoint);
  EXPECT_EQ(level.boat().transform().rotation(), kNoRotation);
  EXPECT_EQ(level.lever->value(), 2.0f);
  EXPECT_TRUE(level.drive().enabled());
  EXPECT_FALSE(testLevel().shallowWater);
  EXPECT_FALSE(state::StaticVariables::sv_levelFailed);
  EXPECT_TRUE(level.shown(level.manager->Controls_UI));
  EXPECT_FALSE(level.shown(level.manager->WatchVideoPage));
  EXPECT_TRUE(level.manager->Play_BGS->isPlaying());
  EXPECT_FALSE(level.manager->LF_BGS->isPlaying());
}

TEST(Continue, AfterATimeOutGivesThirtyUnitsAndAfterACrashTheFullTime) {
  {
    PlayingLevel level(4);
    testLevel().guiTime = 0.2f;
    level.runFor(0.5f);
    ASSERT_TRUE(testLevel().timerfalse);
    level.manager->ResetShip();
    EXPECT_FALSE(testLevel().timerfalse);
    EXPECT_EQ(testLevel().guiTime, 30.0f);
  }
  {
    PlayingLevel level(4);
    level.runFor(20.0f);
    level.manager->LevelFail();
    level.manager->ResetShip();
    EXPECT_EQ(testLevel().guiTime, 200.0f);
    level.runFor(1.0f);
    EXPECT_NEAR(testLevel().guiTime, 199.0f, 1e-3);
  }
}

TEST(Continue, UnfreezesTheBoatAndTheRammedShip) {
  PlayingLevel level;
  platform::GameObject& aiShip = platform::GameObject::create("Ferry");
  aiShip.addComponent<platform::Rigidbody>().setIsKinematic(true);
  testLevel().AI_Ship = aiShip;
  // Docked at the drop pier without all stars: frozen, then failed.
  level.boat().getComponent<platform::Rigidbody>()->setIsKinematic(true);
  level.manager->LevelFail();
  level.manager->ResetShip();
  EXPECT_FALSE(level.boat().getComponent<platform::Rigidbody>()->isKinematic());
  EXPECT_FALSE(aiShip.getComponent<platform::Rigidbody>()->isKinematic());
  level.lever->setValue(0.0f);
  level.runFor(1.0f);
  EXPECT_GT(level.boat().transform().position().z, kFirstCheckpoint.z);
}

TEST(Controls, SteeringButtonsDropTheOtherSideAtOnceAndReachFullLockIn75Milliseconds) {
  PlayingLevel level;
  level.frames(1, 0.025f);  // each call below then steers by 20 x 0.025 = 0.5
  level.manager->SteerValue1 = 1.0f;
  level.manager->LeftButton();
  EXPECT_EQ(level.manager->SteerValue1, 0.0f);
  level.manager->LeftButton();
  level.manager->LeftButton();
  level.manager->LeftButton();
  EXPECT_FLOAT_EQ(level.manager->SteerValue1, -1.5f);
  level.manager->LeftButton();
  EXPECT_FLOAT_EQ(level.manager->SteerValue1, -1.5f);
  level.manager->RightButton();
  EXPECT_EQ(level.manager->SteerValue1, 0.0f);
  level.manager->ResetSteer();
  EXPECT_EQ(level.manager->SteerValue1, 0.0f);
}

TEST(Controls, BackKeyPausesResumesAndLeavesAFinishedLevel) {
  PlayingLevel level;
  auto pressBack = [&] {
    platform::Input::pressKey(platform::Key::Back);
    level.frames(1);
    platform::Input::releaseKey(platform::Key::Back);
    level.frames(1);
  };
  pressBack();
  EXPECT_TRUE(level.shown(level.manager->Pause_UI));
  EXPECT_FALSE(level.shown(level.manager->Controls_UI));
  EXPECT_EQ(platform::Time::timeScale(), 0.0f);
  EXPECT_FALSE(testLevel().Is_GameStart);
  pressBack();
  EXPECT_FALSE(level.shown(level.manager->Pause_UI));
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
  EXPECT_TRUE(testLevel().Is_GameStart);
  level.manager->LevelWin();
  pressBack();
  EXPECT_TRUE(state::StaticVariables::sv_goToLvl);
  EXPECT_EQ(state::StaticVariables::sv_LoadScene, "MenuScene");
}

}  // namespace
