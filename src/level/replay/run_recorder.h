// Records the level run of its scene from the level's first frame to its win, through the input
// tap; a replay of the level is a new scene and a new run.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "level/replay/run_record.h"

namespace level {

struct LevelState;

class RunRecorder {
 public:
  RunRecorder() = default;
  ~RunRecorder();
  RunRecorder(const RunRecorder&) = delete;
  RunRecorder& operator=(const RunRecorder&) = delete;

  // Where each run's seed comes from; process-wide. Default: fresh random seeds.
  static void setSeedSource(std::function<std::uint64_t()> source);
  static std::uint64_t nextSeed();

  // Starts recording: the build, the level, ship and seed given, the stored settings the level
  // reads, the screen and the keys held now.
  void start(int level, int ship, std::uint64_t seed, const RunAdTimings& ads);
  // The level is won: the record ends with this frame and a digest of the level's state.
  void finish(const LevelState& state);

  // The finished run, once the level is won.
  const RunRecord* won() const { return won_ ? &record_ : nullptr; }
  bool recording() const { return recording_; }

 private:
  RunRecord record_;
  bool recording_ = false;
  bool won_ = false;
};

// The digest of the level's state a win is checked by: the boat's pose, the clock, the stars,
// the scores and the frame count.
std::array<std::uint8_t, 32> levelDigest(const LevelState& state, std::uint32_t frames);

// The stored settings a level reads, as they are now, and putting them back.
std::vector<RunSetting> levelSettings();
void restoreSettings(const std::vector<RunSetting>& settings);

}  // namespace level
