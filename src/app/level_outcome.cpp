// The outcome from the level's flags, and the fail reason from the fail page.
#include "app/level_outcome.h"

#include "platform/engine/world.h"
#include "presentation/LevelFailPage.h"
#include "presentation/fail_texts.h"

namespace app {

Outcome outcomeOf(const LevelFlags& flags) {
  if (flags.completePageShown || (flags.levelComplete && !flags.levelFailed)) return Outcome::Won;
  if (flags.levelFailed) return Outcome::Failed;
  return Outcome::Running;
}

const char* outcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Won:
      return "won";
    case Outcome::Failed:
      return "failed";
    case Outcome::Running:
      break;
  }
  return "running";
}

std::optional<std::string> failReason(bool hit, bool timedOut, bool allStars) {
  const platform::GameObject* shown =
      platform::World::exists() ? platform::GameObject::find("LevelFail_UI") : nullptr;
  if (const auto* page = shown && shown->activeInHierarchy()
                             ? shown->getComponent<presentation::LevelFailPage>()
                             : nullptr) {
    if (const platform::Text* label = page->MatterReason.get()) return label->text;
  }
  return presentation::failReason(hit, timedOut, allStars);
}

}  // namespace app
