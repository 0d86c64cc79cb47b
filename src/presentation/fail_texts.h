// The texts a failed level is explained with: the fail page's reason and its typed caption.
#pragma once

#include <optional>
#include <string>

namespace presentation {

// From the crash flag, the clock's time-out flag and the star goal; nothing when the page keeps
// the text it already shows (all stars and no other cause, or a crash as the clock ran out).
std::optional<std::string> failReason(bool hit, bool timedOut, bool allStars);

// The typewriter's caption by the same flags; nothing where the caption set in the scene stays.
std::optional<std::string> failCaption(bool allStars, bool hit, bool timedOut);

}  // namespace presentation
