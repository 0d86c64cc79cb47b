// Recording a level run, its win digest and the settings it starts from.
#include "level/replay/run_recorder.h"

#include <algorithm>
#include <charconv>
#include <random>
#include <string_view>

#include "level/GameManager.h"
#include "level/LevelState.h"
#include "level/replay/float_bits.h"
#include "platform/core/build_id.h"
#include "platform/core/crypto.h"
#include "platform/input/input.h"
#include "platform/settings/player_prefs.h"
#include "platform/ui/screen.h"
#include "state/StaticVariables.h"
#include "state/StoreManager.h"

namespace level {

namespace {

using platform::PlayerPrefs;

struct SettingKey {
  std::string_view key;
  bool text;
};

// What a level reads of the stored settings: the tutorial's mark, the total score a win adds to,
// the unlocked levels and the coins a win adds to.
constexpr SettingKey kLevelSettings[] = {
    {"HelpShowing", true},
    {GameManager::TotalScoreKey, false},
    {state::StaticVariables::prefs_Lvls, false},
    {state::StoreManager::IngameCash, false},
};

std::function<std::uint64_t()>& seedSource() {
  static std::function<std::uint64_t()> source;
  return source;
}

void addFloat(std::vector<std::uint8_t>& out, float v) {
  const auto bits = floatBits(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void addInt(std::vector<std::uint8_t>& out, std::int64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

RunRecorder::~RunRecorder() {
  platform::InputTap::stopObserving(this);
}

void RunRecorder::setSeedSource(std::function<std::uint64_t()> source) {
  seedSource() = std::move(source);
}

std::uint64_t RunRecorder::nextSeed() {
  if (seedSource()) return seedSource()();
  std::random_device device;
  return static_cast<std::uint64_t>(device()) << 32 | device();
}

void RunRecorder::start(int level, int ship, std::uint64_t seed, const RunAdTimings& ads) {
  record_ = RunRecord{};
  record_.build = std::string(platform::buildId());
  record_.level = level;
  record_.ship = ship;
  record_.seed = seed;
  record_.screenWidth = platform::Screen::width();
  record_.screenHeight = platform::Screen::height();
  record_.heldKeys = platform::Input::heldKeys();
  record_.ads = ads;
  record_.settings = levelSettings();
  recording_ = true;
  won_ = false;
  platform::InputTap::observe(
      this, {[this](float step) { record_.frameSteps.push_back(step); },
             [this](const platform::TapEvent& e) {
               record_.events.push_back({static_cast<std::uint32_t>(record_.frameSteps.size()), e});
             }});
}

void RunRecorder::finish(const LevelState& state) {
  if (!recording_) return;
  platform::InputTap::stopObserving(this);
  recording_ = false;
  won_ = true;
  record_.winFrame = static_cast<std::uint32_t>(record_.frameSteps.size());
  record_.digest = levelDigest(state, record_.winFrame);
}

std::array<std::uint8_t, 32> levelDigest(const LevelState& state, std::uint32_t frames) {
  std::vector<std::uint8_t> fields;
  if (const platform::GameObject* ship = state.Ship.get()) {
    const platform::Vector3 p = ship->transform().position();
    const platform::Quaternion q = ship->transform().rotation();
    for (const float v : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) addFloat(fields, v);
  }
  addFloat(fields, state.guiTime);
  addInt(fields, PlayerPrefs::GetInt(GameManager::CollectedRingsKey));
  for (const int v : {state.PresentLevel, state.LEVELSCORE, state.BONUSSCORE, state.TOTALSCORE}) {
    addInt(fields, v);
  }
  addInt(fields, frames);
  const platform::Bytes hash = platform::sha256(fields);
  std::array<std::uint8_t, 32> digest{};
  std::copy_n(hash.begin(), std::min(hash.size(), digest.size()), digest.begin());
  return digest;
}

std::vector<RunSetting> levelSettings() {
  std::vector<RunSetting> settings;
  for (const SettingKey& s : kLevelSettings) {
    RunSetting setting{std::string(s.key), s.text, std::nullopt};
    if (PlayerPrefs::HasKey(s.key)) {
      setting.value =
          s.text ? PlayerPrefs::GetString(s.key) : std::to_string(PlayerPrefs::GetInt(s.key));
    }
    settings.push_back(std::move(setting));
  }
  return settings;
}

void restoreSettings(const std::vector<RunSetting>& settings) {
  for (const RunSetting& s : settings) {
    const bool read =
        std::any_of(std::begin(kLevelSettings), std::end(kLevelSettings),
                    [&](const SettingKey& k) { return k.key == s.key && k.text == s.text; });
    if (!s.value || !read) continue;
    if (s.text) {
      PlayerPrefs::SetString(s.key, *s.value);
      continue;
    }
    std::int32_t number = 0;
    const std::string& text = *s.value;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc() && end == text.data() + text.size())
      PlayerPrefs::SetInt(s.key, number);
  }
}

}  // namespace level
