// The figures' shared animation switches and their animator parameters.
#include <gtest/gtest.h>

#include "level/CharacterAnimator.h"
#include "platform/engine/world.h"

namespace {

struct Figures {
  Figures() {
    platform::World::Batch batch(world);
    for (auto*& figure : figures) {
      figure =
          &platform::GameObject::create("Figure").addComponent<level::CharacterAnimator>(level);
    }
  }
  int state(int figure) { return figures[figure]->anim->getInteger("IdleWalkRun"); }
  int idleNumber(int figure) { return figures[figure]->anim->getInteger("IdleNumber"); }

  platform::World world;
  level::LevelState level;
  level::CharacterAnimator* figures[2] = {};
};

TEST(CharacterAnimator, TheSwitchesAreSharedAndTheLaterOneWins) {
  struct Case {
    bool walk, idle, run;
    int state;
  };
  const Case cases[] = {{true, false, false, 2},
                        {false, true, false, 0},
                        {false, false, true, 1},
                        {true, false, true, 1},
                        {true, true, false, 0}};
  for (const Case& c : cases) {
    Figures scene;
    scene.world.step(0.02f);
    scene.figures[0]->anim->setInteger("IdleWalkRun", 7);
    scene.level.walk = c.walk;
    scene.level.idle = c.idle;
    scene.level.run = c.run;
    scene.world.step(0.02f);
    EXPECT_EQ(scene.state(0), c.state) << c.walk << c.idle << c.run;
    EXPECT_EQ(scene.state(1), c.state) << c.walk << c.idle << c.run;
  }
}

TEST(CharacterAnimator, OneFiguresCallSwitchesEveryFigure) {
  Figures scene;
  scene.world.step(0.02f);
  scene.figures[0]->ResetAnimatorWalk();
  scene.world.step(0.02f);
  EXPECT_EQ(scene.state(0), 2);
  EXPECT_EQ(scene.state(1), 2);
  EXPECT_EQ(scene.idleNumber(0), 100);

  scene.figures[1]->HumanBeingAICall();
  scene.world.step(0.02f);
  EXPECT_EQ(scene.state(0), 1);
  EXPECT_EQ(scene.idleNumber(1), 100);

  scene.figures[1]->ResetAnimatorIdle();
  scene.world.step(0.02f);
  EXPECT_EQ(scene.state(0), 0);
  EXPECT_EQ(scene.idleNumber(0), 0);
}

}  // namespace
