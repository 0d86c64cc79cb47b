// What tweens drive: axes, spaces, rotations, colours, volumes and values; cancel and lifetimes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/tween_facade.h"
#include "tween_fixture.h"

using platform::Axes;
using platform::Ease;
using platform::Tween;
using platform::TweenHandle;
using platform::Vector3;
using platform::Vector4;
using tween_testing::Speaker;
using tween_testing::Swatch;

namespace {

using TweenTargets = tween_testing::TweenWorld;

void expectVectorNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// A unit quaternion and its negation describe the same rotation, so the sign of the dot product is
// dropped. The dot is the cosine of half the angle between the two, so the 0.99999 limit lets
// rotations about half a degree apart pass.
bool sameRotation(platform::Quaternion a, platform::Quaternion b) {
  return std::abs(glm::dot(a, b)) > 0.99999f;
}

}  // namespace

// Outside code changes x and z in mid-tween, and the tween must not write its own idea of them
// back. The two runs make 10 + 15 frames, together the 0.5 s both tweens last.
TEST_F(TweenTargets, AxisTweensLeaveTheOtherAxesAloneAndRunWhileHidden) {
  auto& board = object("board");
  Tween::moveLocalTo(board, Axes::Y, 330.0f, 0.5f);
  Tween::scaleTo(board, Axes::XY, 0.0f, 0.5f);
  run(0.2f);
  board.transform().setLocalPosition({7.0f, board.transform().localPosition().y, 2.0f});
  board.setActive(false);  // hidden objects keep tweening
  run(0.3f);
  expectVectorNear(board.transform().localPosition(), {7.0f, 330.0f, 2.0f});
  expectVectorNear(board.transform().localScale(), {0.0f, 0.0f, 1.0f});
}

// The boat stands at x = 10 and is neither turned nor scaled, so the same numbers end 10 apart:
// the world move puts the passenger at x = 20, the local move puts the figure at 10 + 20 = 30.
TEST_F(TweenTargets, WorldAndLocalMovesUseTheirOwnSpace) {
  auto& boat = object("boat");
  boat.transform().setLocalPosition({10.0f, 0.0f, 0.0f});
  auto& passenger = world.createObject("passenger", &boat.transform());
  auto& figure = world.createObject("figure", &boat.transform());
  Tween::moveTo(passenger, {20.0f, 0.0f, 5.0f}, 1.0f);
  Tween::moveLocalTo(figure, {20.0f, 0.0f, 5.0f}, 1.0f);
  run(1.0f);
  expectVectorNear(passenger.transform().position(), {20.0f, 0.0f, 5.0f});
  expectVectorNear(figure.transform().position(), {30.0f, 0.0f, 5.0f});
}

TEST_F(TweenTargets, RotationsTurnTheShortWayAndKeepTheUndrivenAngles) {
  auto& child = object("child");
  child.transform().setLocalEulerAngles({30.0f, 0.0f, 10.0f});
  Tween::rotateLocalTo(child, Axes::Z, 350.0f, 1.0f).setEase(Ease::Linear);
  run(0.5f);  // 10 -> 350 goes back through 0, not forward through 180
  // The short way from 10 to 350 is -20 degrees, so half time stands at 0, with x still at its
  // undriven 30.
  EXPECT_TRUE(sameRotation(child.transform().localRotation(), platform::eulerDegrees(30, 0, 0)));
  run(0.5f);
  EXPECT_TRUE(sameRotation(child.transform().localRotation(), platform::eulerDegrees(30, 0, 350)));

  // World angles under a turned parent.
  auto& deck = object("deck");
  deck.transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
  auto& ship = world.createObject("ship", &deck.transform());
  // The ship inherits the deck's 90 degrees, so its world yaw goes from 90 to 200 and passes 90 +
  // 55 = 145 at half time.
  Tween::rotateTo(ship, {0.0f, 200.0f, 0.0f}, 1.0f).setEase(Ease::Linear);
  run(0.5f);
  EXPECT_TRUE(sameRotation(ship.transform().rotation(), platform::eulerDegrees(0, 145, 0)));
  run(0.5f);
  EXPECT_TRUE(sameRotation(ship.transform().rotation(), platform::eulerDegrees(0, 200, 0)));
}

TEST_F(TweenTargets, ColourAlphaAndVolumeStartFromTheCurrentValue) {
  auto& image = object("FadeImage");
  auto& swatch = image.addComponent<Swatch>();
  swatch.colour = {0.2f, 0.4f, 0.6f, 1.0f};
  Tween::alphaTo(image, 0.0f, 1.0f).setEase(Ease::Linear);
  auto& panel = object("panel");
  auto& panelColour = panel.addComponent<Swatch>();
  Tween::colorTo(panelColour, {0.0f, 0.0f, 0.0f, 0.5f}, 1.0f).setEase(Ease::Linear);
  auto& music = object("Play_BGS").addComponent<Speaker>();
  music.level = 0.25f;
  // No ease is set, so the default curve applies. After 0.5 s of 2 s it has covered 1 - 2^(-10 *
  // 0.25) = 0.82322 of the way, which puts the level near 0.66.
  Tween::volumeTo(music, 0.75f, 2.0f);

  run(0.5f);
  EXPECT_NEAR(swatch.colour.a, 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(swatch.colour.r, 0.2f);
  EXPECT_NEAR(panelColour.colour.g, 0.5f, 1e-3f);
  EXPECT_NEAR(panelColour.colour.a, 0.75f, 1e-3f);
  EXPECT_NEAR(music.level, 0.25f + 0.5f * 0.82322f, 1e-3f);  // exponential ease-out
  run(1.5f);
  EXPECT_FLOAT_EQ(swatch.colour.a, 0.0f);
  EXPECT_FLOAT_EQ(music.level, 0.75f);

  auto& plain = object("plain");
  // Without a component that has a tint there is nothing to drive, so the handle comes back
  // already not running.
  EXPECT_FALSE(Tween::alphaTo(plain, 0.0f, 1.0f).isRunning());
}

TEST_F(TweenTargets, ValueTweensFeedEveryStepThenComplete) {
  auto& fader = object("PassengersInOut");
  std::vector<float> values;
  // Stays false unless the completion runs after the callback has been given an end value of
  // exactly 0.
  bool completedAfterLast = false;
  Tween::value(fader, 1.0f, 0.0f, 0.5f, [&](float v) { values.push_back(v); })
      .setEase(Ease::Linear)
      .setOnComplete([&] { completedAfterLast = !values.empty() && values.back() == 0.0f; });
  run(0.6f);
  ASSERT_EQ(values.size(), 25u);  // one per frame
  // The first step already counts a full frame: 1 - 0.02 / 0.5 = 0.96, and the tenth stands at 1 -
  // 0.2 / 0.5 = 0.6.
  EXPECT_NEAR(values.front(), 0.96f, 1e-4f);
  EXPECT_NEAR(values[9], 0.6f, 1e-4f);
  EXPECT_TRUE(completedAfterLast);
}

TEST_F(TweenTargets, NewestTweenOnTheSameValueWins) {
  auto& engine = object("engine").addComponent<Speaker>();
  engine.level = 0.0f;
  // At half time this tween alone would give 0.5; the expected 0.02 + (0.4 - 0.02) * 0.5 = 0.21 is
  // what the second one writes.
  Tween::volumeTo(engine, 1.0f, 1.0f).setEase(Ease::Linear);
  Tween::volumeTo(engine, 0.4f, 1.0f).setEase(Ease::Linear);
  run(0.5f);
  // The second read its start value after the first had taken its first step, to 0.02.
  EXPECT_NEAR(engine.level, 0.21f, 1e-3f);
}

TEST_F(TweenTargets, CancelStopsOneObjectsTweensWithoutCompletion) {
  auto& hand = object("Hand_Slid");
  auto& other = object("Hand_Ster");
  std::vector<const char*> log;
  // Endless, so nothing but the cancel below can bring the active count to 0 at the end.
  Tween::moveLocalTo(hand, Axes::Y, 20.0f, 0.75f).setLoopPingPong();
  Tween::scaleTo(hand, Vector3(2.0f), 1.0f).setOnComplete([&] { log.push_back("hand"); });
  Tween::scaleTo(other, Vector3(2.0f), 1.0f).setOnComplete([&] { log.push_back("other"); });
  run(0.5f);
  const Vector3 heldAt = hand.transform().localPosition();
  Tween::cancel(hand);
  run(1.0f);
  EXPECT_EQ(hand.transform().localPosition(), heldAt);
  EXPECT_EQ(log, (std::vector<const char*>{"other"}));

  // A completion may cancel a tween that would finish later in the same frame.
  auto& first = object("first");
  auto& second = object("second");
  // Both tweens last 0.2 s and first was made earlier, so its completion runs before second takes
  // its last step. That step must then be dropped, which leaves second's scale above 0 and its
  // completion unrun.
  Tween::scaleTo(first, Vector3(0.0f), 0.2f).setOnComplete([&] { Tween::cancel(second); });
  Tween::scaleTo(second, Vector3(0.0f), 0.2f).setOnComplete([&] { log.push_back("second"); });
  auto own = Tween::moveLocalTo(other, Axes::X, 5.0f, 1.0f);
  own.cancel();
  run(0.2f);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_GT(second.transform().localScale().x, 0.0f);
  EXPECT_FALSE(own.isRunning());
  EXPECT_EQ(world.tweens().activeCount(), 0u);
}

TEST_F(TweenTargets, DestroyedTargetsEndTheirTweensQuietly) {
  auto& ship = object("AI_SHIP");
  auto& faded = object("faded");
  auto& swatch = faded.addComponent<Swatch>();
  auto& receiver = object("receiver");
  auto& page = object("page").addComponent<Speaker>();
  int completions = 0;
  int values = 0;
  auto move = Tween::moveTo(ship, {100.0f, 0.0f, 0.0f}, 1.0f).setOnComplete([&] { ++completions; });
  Tween::value(ship, 0.0f, 1.0f, 1.0f, [&](float) { ++values; });
  Tween::alphaTo(swatch, 0.0f, 1.0f).setOnComplete([&] { ++completions; });
  // The completion's receiver goes away before the tween ends.
  Tween::scaleTo(receiver, Vector3(0.0f), 1.0f).setOnComplete(page, [&] { ++completions; });
  run(0.3f);
  const int valuesBefore = values;
  platform::GameObject::destroy(ship);
  platform::GameObject::destroy(swatch);
  platform::GameObject::destroy(page.gameObject());
  run(1.0f);
  EXPECT_EQ(values, valuesBefore + 1);  // the frame of the destroy call still ran
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(world.tweens().activeCount(), 0u);
  // Losing the completion's receiver drops the callback but not the tween, which still scales its
  // own target down to 0.
  EXPECT_EQ(receiver.transform().localScale(), Vector3(0.0f));
  // The handle outlives its tween and its object.
  move.setDelay(1.0f).setEase(Ease::Spring).setLoopPingPong().setOnComplete([] {}).cancel();
  EXPECT_FALSE(move.isRunning());
}

TEST(TweenHandles, OutliveTheirWorld) {
  TweenHandle handle;
  {
    platform::World world;
    // The world dies at the end of this block while the handle lives on, so the calls after it
    // reach a handle whose tween no longer exists.
    handle = Tween::moveTo(world.createObject("board"), Vector3(1.0f), 1.0f);
    EXPECT_TRUE(handle.isRunning());
  }
  handle.setEase(Ease::OutBack).cancel();
  EXPECT_FALSE(handle.isRunning());
  EXPECT_FALSE(TweenHandle{}.setDelay(1.0f).isRunning());
}
