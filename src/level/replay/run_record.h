// A level run as it was played: what it started from, every frame's time step, every input, and
// the frame and state of its win. Sent as standard base64 text of a compact binary form.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/input_tap.h"

namespace level {

// A stored setting the level reads, as it was when the run started.
struct RunSetting {
  std::string key;
  bool text = false;                 // a string setting; else a whole number
  std::optional<std::string> value;  // empty: not stored; numbers as decimal text
};

// How the full-screen ads ran their time during the run.
struct RunAdTimings {
  bool unattended = false;
  float interstitialClosableSeconds = 0.0f;
  float videoSeconds = 0.0f;
};

struct RunEvent {
  std::uint32_t frame = 0;  // the frame it came before, counted from the level's first
  platform::TapEvent input;
};

struct RunRecord {
  static constexpr std::uint32_t kFormatVersion = 1;
  // Bounds a record is read within: no level lasts an hour, no frame is shorter than 1/1000 s.
  static constexpr double kMaxRunSeconds = 3600.0;
  static constexpr std::uint32_t kMaxFrames = 3'600'000;
  static constexpr std::size_t kMaxRunIdLength = 64;
  static constexpr std::size_t kMaxBuildIdLength = 100;

  std::string build;
  std::string runId;
  int level = 0;
  int ship = 0;
  std::uint64_t seed = 0;
  int screenWidth = 0;
  int screenHeight = 0;
  std::uint32_t heldKeys = 0;  // one bit per platform::Key held as the level started
  RunAdTimings ads;
  std::vector<RunSetting> settings;
  std::vector<float> frameSteps;  // unscaled seconds, exactly as stepped
  std::vector<RunEvent> events;
  std::uint32_t winFrame = 0;  // frames stepped up to and with the one that won
  std::array<std::uint8_t, 32> digest{};

  // The game time the run took.
  double simSeconds() const;
  // The record as base64 text, under this run id (at most 64 of [A-Za-z0-9-]).
  std::string encode(std::string_view runId) const;
  // The record in base64 text (spaces and line ends around it ignored), or why it cannot be read.
  static std::variant<RunRecord, std::string> decode(std::string_view base64);
};

// Whether `runId` is a run id: 1 to 64 of [A-Za-z0-9-].
bool isRunId(std::string_view runId);

}  // namespace level
