// The pages' parts on their own: pop-in timetables, the fail texts, the typewriter, UI moves.
#include <gtest/gtest.h>

#include "level/GameManager.h"
#include "level/TimeManager.h"
#include "level/Trig_LC.h"
#include "platform/engine/world.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "presentation/OnStartText.h"
#include "presentation/fail_texts.h"
#include "presentation/ui_motion.h"

namespace {

void expectDelays(const std::vector<float>& got, const std::vector<float>& want, const char* list) {
  ASSERT_EQ(got.size(), want.size()) << list;
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_FLOAT_EQ(got[i], want[i]) << list << i;
}

TEST(PagePopIn, TheCompletePageStaggersTitlesThenFiguresThenButtons) {
  const auto d = presentation::completePageDelays(2, 3, 2);
  expectDelays(d.titles, {2.0f / 50, 4.0f / 50}, "titles");
  expectDelays(d.figures, {4.0f / 30, 6.0f / 30, 8.0f / 30}, "figures");
  expectDelays(d.buttons, {7.0f / 30, 9.0f / 30}, "buttons");
}

TEST(PagePopIn, TheFailPageStartsWithItsButtonsASecondIn) {
  const auto d = presentation::failPageDelays(2, 3, 1);
  expectDelays(d.buttons, {2.0f / 20 + 1, 4.0f / 20 + 1}, "buttons");
  expectDelays(d.titles, {2.0f / 15 + 1, 4.0f / 15 + 1, 6.0f / 15 + 1}, "titles");
  expectDelays(d.figures, {5.0f / 20 + 1}, "figures");
}

struct FailCase {
  bool hit, timedOut, allStars;
  const char* reason;   // nullptr: the page keeps its own text
  const char* caption;  // nullptr: the caption set in the scene
};

TEST(FailTexts, ReasonAndCaptionFollowTheCrashTheClockAndTheStars) {
  const FailCase cases[] = {
      {true, false, false, "Do not hit ships and other objects!", "Avoid Hitting Opponent Ships!"},
      {true, false, true, "Do not hit ships and other objects!", "Avoid Hitting Opponent Ships!"},
      {false, true, false, "Sorry! Time-Out", "TimeUp! You can Do Better."},
      {false, true, true, "Sorry! Time-Out", "TimeUp! You can Do Better."},
      {false, false, false, "You did not collect all the stars!", "All Stars are not Collected!"},
      {false, false, true, nullptr, nullptr},
      {true, true, false, nullptr, nullptr},
      {true, true, true, nullptr, nullptr},
  };
  for (const FailCase& c : cases) {
    const auto reason = presentation::failReason(c.hit, c.timedOut, c.allStars);
    const auto caption = presentation::failCaption(c.allStars, c.hit, c.timedOut);
    EXPECT_EQ(reason.value_or("(kept)"), c.reason ? c.reason : "(kept)")
        << c.hit << c.timedOut << c.allStars;
    EXPECT_EQ(caption.value_or("(kept)"), c.caption ? c.caption : "(kept)")
        << c.hit << c.timedOut << c.allStars;
  }
}

struct Typewriter {
  platform::World world;
  level::LevelState level;
  platform::Text* label = nullptr;
  presentation::OnStartText* typer = nullptr;

  // The level's flags choose the caption: all stars collected, a crash, the clock run out.
  Typewriter(std::string sceneCaption, float startDelay, bool allStars, bool hit, bool timedOut) {
    level.AllStarsCollected = allStars;
    level.IsHit = hit;
    level.timerfalse = timedOut;
    platform::GameObject& object = world.createObject("Caption");
    label = &object.addComponent<platform::Text>();
    label->text = "left over";
    typer = &object.addComponent<presentation::OnStartText>(level);
    typer->label = label;
    typer->mytext = std::move(sceneCaption);
    typer->Startdelay = startDelay;
  }
  // Frames of 0.02 s up to `seconds` from the start.
  void runTo(float seconds) {
    while (world.time() + 1e-6 < seconds) world.step(0.02f);
  }
};

TEST(Typewriter, ACrashTypesItsCaptionALetterEveryTenthOfASecondAfterTheDelay) {
  Typewriter t("Scene caption", 0.5f, false, true, false);
  const std::string caption = "Avoid Hitting Opponent Ships!";
  t.world.step(0.02f);
  EXPECT_EQ(t.label->text, "") << "cleared at the start";
  t.runTo(0.48f);
  EXPECT_EQ(t.label->text, "");
  t.runTo(0.52f);
  EXPECT_EQ(t.label->text, "A");
  t.runTo(0.52f + 0.1f * 4);
  EXPECT_EQ(t.label->text, "Avoid");
  t.runTo(0.52f + 0.1f * static_cast<float>(caption.size() - 1));
  EXPECT_EQ(t.label->text, caption);
  t.runTo(10.0f);
  EXPECT_EQ(t.label->text, caption) << "nothing more once every letter is shown";
}

TEST(Typewriter, TheSceneCaptionIsTypedOneWholeCharacterAtATime) {
  Typewriter t("Große Fahrt", 0.0f, true, false, false);
  t.runTo(0.02f);
  EXPECT_EQ(t.label->text, "G");
  t.runTo(0.32f);
  EXPECT_EQ(t.label->text, "Groß") << "the two-byte letter arrives whole";
  t.runTo(2.0f);
  EXPECT_EQ(t.label->text, "Große Fahrt");
}

TEST(UiMotion, AMoveStartsFromWhereTheElementIsWhenItsDelayEnds) {
  platform::World world;
  platform::GameObject& element = world.createObject("Board");
  auto& rect = element.addComponent<platform::RectTransform>();
  rect.anchoredPosition = {5.0f, 600.0f};
  int begun = 0;
  presentation::moveAnchoredTo(element, platform::Axes::Y, 300.0f, 1.0f, [&] {
    ++begun;
  }).setDelay(1.0f);
  const auto steps = [&world](int count) {
    for (int i = 0; i < count; ++i) world.step(0.25f);
  };
  steps(2);
  rect.anchoredPosition.y = 500.0f;  // moved by something else during the delay
  steps(4);
  EXPECT_EQ(begun, 1);
  EXPECT_NEAR(rect.anchoredPosition.y, 400.0f, 1e-3f) << "half way from 500, not from 600";
  EXPECT_EQ(rect.anchoredPosition.x, 5.0f);
  steps(3);
  EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 300.0f);
  EXPECT_EQ(begun, 1);
}

}  // namespace
