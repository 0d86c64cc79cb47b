// Keeping the last won run.
#include "app/won_run.h"

#include "app/open_level.h"

namespace app {

namespace {

struct Kept {
  std::optional<level::RunRecord> run;
  const level::RunRecorder* from = nullptr;  // the recorder it was copied from
};

Kept& kept() {
  static Kept k;
  return k;
}

}  // namespace

void keepWonRun() {
  level::LevelState* level = openLevel();
  if (!level || !level->recorder.won() || kept().from == &level->recorder) return;
  kept().run = *level->recorder.won();
  kept().from = &level->recorder;
}

const std::optional<level::RunRecord>& lastWonRun() {
  return kept().run;
}

}  // namespace app
