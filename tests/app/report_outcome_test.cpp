// The report's outcome and fail reason from the level's flags.
#include <gtest/gtest.h>

#include "app/level_outcome.h"

namespace {

struct ReasonCase {
  bool hit, timedOut, allStars;
  const char* reason;  // nullptr: the fail page keeps its own text
};

TEST(ReportOutcome, FailReasonFollowsTheFailPagesTable) {
  const ReasonCase cases[] = {
      {true, false, false, "Do not hit ships and other objects!"},
      {true, false, true, "Do not hit ships and other objects!"},
      {false, true, false, "Sorry! Time-Out"},
      {false, true, true, "Sorry! Time-Out"},
      {false, false, false, "You did not collect all the stars!"},
      {false, false, true, nullptr},
      {true, true, false, nullptr},
  };
  for (const ReasonCase& c : cases) {
    const auto reason = app::failReason(c.hit, c.timedOut, c.allStars);
    if (c.reason) {
      EXPECT_EQ(reason, std::optional<std::string>(c.reason)) << c.hit << c.timedOut << c.allStars;
    } else {
      EXPECT_FALSE(reason) << c.hit << c.timedOut << c.allStars;
    }
  }
}

TEST(ReportOutcome, APaidWinStaysWonAndAFailureBeforeTheDockingIsNoWin) {
  using app::Outcome;
  EXPECT_EQ(app::outcomeOf({false, false, false}), Outcome::Running);
  EXPECT_EQ(app::outcomeOf({true, false, false}), Outcome::Won);
  EXPECT_EQ(app::outcomeOf({false, true, false}), Outcome::Failed);
  // A crash after the win sets the fail flag too; the complete page tells the win was paid.
  EXPECT_EQ(app::outcomeOf({true, true, true}), Outcome::Won);
  EXPECT_EQ(app::outcomeOf({true, true, false}), Outcome::Failed);
}

}  // namespace
