// Search by name and tag, scene switches, objects that survive them, background loads.
#include <gtest/gtest.h>

#include "platform/engine/world.h"
#include "recording_component.h"

using platform::GameObject;
using platform::SceneManager;
using platform::World;

TEST(Scene, FindsActiveObjectsByNameAndTagInCreationOrder) {
  World world;
  GameObject& first = world.createObject("Ring");
  GameObject& hidden = world.createObject("Ring");
  GameObject& third = world.createObject("Ring");
  for (GameObject* o : {&first, &hidden, &third}) o->setTag("Ring");
  first.setActive(false);
  world.step(0.02f);
  hidden.setActive(false);
  first.setActive(true);

  EXPECT_EQ(GameObject::find("Ring"), &first);
  EXPECT_EQ(GameObject::findWithTag("Ring"), &first);
  EXPECT_EQ(GameObject::findGameObjectsWithTag("Ring"), (std::vector<GameObject*>{&first, &third}));
  EXPECT_EQ(GameObject::find("Nothing"), nullptr);
}

TEST(Scene, SwitchingReplacesTheSceneButKeepsSurvivorsAndResetsLevelTime) {
  std::vector<std::string> log;
  SceneManager::registerScene("SceneA", [&] {
    GameObject::create("a").addComponent<testing_support::RecordingComponent>(log, "a");
  });
  SceneManager::registerScene("SceneB", [&] { GameObject::create("b"); });
  World world;
  ASSERT_TRUE(world.openScene("SceneA"));
  GameObject& keeper = world.createObject("keeper");
  GameObject::dontDestroyOnLoad(keeper);
  for (int i = 0; i < 5; ++i) world.step(0.02f);
  EXPECT_NEAR(world.timeSinceLevelLoad(), 0.1, 1e-6);

  SceneManager::loadScene("SceneB");
  EXPECT_NE(GameObject::find("a"), nullptr);  // the switch waits for the end of the frame
  world.step(0.02f);
  EXPECT_EQ(GameObject::find("a"), nullptr);
  EXPECT_NE(GameObject::find("b"), nullptr);
  EXPECT_EQ(GameObject::find("keeper"), &keeper);
  EXPECT_EQ(log.back(), "a.OnDestroy");
  EXPECT_EQ(world.timeSinceLevelLoad(), 0.0);
  EXPECT_EQ(SceneManager::history(), (std::vector<std::string>{"SceneA", "SceneB"}));

  SceneManager::loadScene("NoSuchScene");
  world.step(0.02f);
  EXPECT_EQ(SceneManager::activeSceneName(), "SceneB");
}

TEST(Scene, BackgroundLoadHoldsUntilActivationIsAllowed) {
  SceneManager::registerScene("Here", [] { GameObject::create("here"); });
  SceneManager::registerScene("There", [] { GameObject::create("there"); });
  World world;
  world.openScene("Here");
  auto load = SceneManager::loadSceneAsync("There");
  load->allowSceneActivation = false;
  for (int i = 0; i < 10; ++i) world.step(0.02f);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_NE(GameObject::find("here"), nullptr);

  load->allowSceneActivation = true;
  world.step(0.02f);
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_NE(GameObject::find("there"), nullptr);
  EXPECT_EQ(GameObject::find("here"), nullptr);
}

// What a scene's first frames see of time, read in its Awake, from outside each frame (as input
// handlers do) and by its fixed steps, into `seen`.
void playFirstFramesOfLevel(World& world, std::vector<std::string>& seen) {
  SceneManager::registerScene("Level", [&] {
    auto& c = GameObject::create("c").addComponent<testing_support::RecordingComponent>(seen, "c");
    c.onAwake = [&] { seen.push_back("dt " + std::to_string(platform::Time::deltaTime())); };
  });
  if (SceneManager::activeSceneName().empty()) {
    world.openScene("Level");
  } else {
    SceneManager::loadScene("Level");
    world.step(0.017f);
  }
  for (int i = 0; i < 6; ++i) {
    seen.push_back("before dt " + std::to_string(platform::Time::deltaTime()) + " unscaled " +
                   std::to_string(platform::Time::unscaledDeltaTime()));
    world.step(0.013f);
    seen.push_back("since load " + std::to_string(world.timeSinceLevelLoad()));
  }
}

TEST(Scene, AFreshSceneSeesTheSameFirstFramesWhateverRanBefore) {
  std::vector<std::string> fresh;
  {
    std::vector<std::string> seen;
    World world;
    playFirstFramesOfLevel(world, seen);
    fresh = seen;
  }
  std::vector<std::string> after;
  World world;
  SceneManager::registerScene("Menu", [] { GameObject::create("menu"); });
  world.openScene("Menu");
  for (int i = 0; i < 7; ++i) world.step(0.017f);
  playFirstFramesOfLevel(world, after);
  EXPECT_EQ(after, fresh);
}
