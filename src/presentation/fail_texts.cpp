// The fail page's two tables of texts.
#include "presentation/fail_texts.h"

namespace presentation {

std::optional<std::string> failReason(bool hit, bool timedOut, bool allStars) {
  if (hit && !timedOut) return "Do not hit ships and other objects!";
  if (!hit && timedOut) return "Sorry! Time-Out";
  if (!hit && !timedOut && !allStars) return "You did not collect all the stars!";
  return std::nullopt;
}

std::optional<std::string> failCaption(bool allStars, bool hit, bool timedOut) {
  if (hit && !timedOut) return "Avoid Hitting Opponent Ships!";
  if (!hit && timedOut) return "TimeUp! You can Do Better.";
  if (!hit && !timedOut && !allStars) return "All Stars are not Collected!";
  return std::nullopt;
}

}  // namespace presentation
