// The replay feeds the recorded frames and inputs through the same entry points the window, the
// scripts and the autopilot use, with the ad service answering as it did.
#include "app/run_replay.h"

#include <deque>

#include "ads/MaxSdk.h"
#include "ads/ad_layer.h"
#include "app/level_controls.h"
#include "level/LevelState.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/player_prefs.h"
#include "platform/ui/event_system.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_system.h"
#include "scenes/all_levels/all_levels_scene.h"
#include "state/StaticVariables.h"

namespace app {

namespace {

using Kind = platform::TapEvent::Kind;

void apply(const platform::TapEvent& e) {
  switch (e.kind) {
    case Kind::KeyDown:
      platform::Input::pressKey(static_cast<platform::Key>(e.id));
      return;
    case Kind::KeyUp:
      platform::Input::releaseKey(static_cast<platform::Key>(e.id));
      return;
    case Kind::PointerDown:
      platform::EventSystem::pointerDown(e.id, e.position);
      return;
    case Kind::PointerMove:
      platform::EventSystem::pointerMove(e.id, e.position);
      return;
    case Kind::PointerUp:
      platform::EventSystem::pointerUp(e.id, e.position);
      return;
    case Kind::Press:
      platform::EventSystem::pressByName(e.name);
      return;
    case Kind::Gear:
      if (platform::Slider* lever = gearLever()) setGearLever(*lever, e.value);
      return;
    case Kind::VideoAnswer:
      ads::MaxSdk::AnswerNextRewardedVideo(e.id == 1);
      return;
    case Kind::Resize:
      platform::Screen::setSize(e.id, e.extra);
      return;
    case Kind::Steer:
      steerLevel(e.id);
      return;
    case Kind::AdAnswer:
      return;  // the ad service gives these back itself, when asked
  }
}

// The process-wide state a replay sets up, put back to nothing when it ends.
class FreshState {
 public:
  explicit FreshState(const level::RunRecord& record) {
    platform::PlayerPrefs::install(store_);
    level::restoreSettings(record.settings);
    platform::Input::reset();
    platform::EventSystem::reset();
    platform::Input::holdKeys(record.heldKeys);
    platform::Screen::setSize(record.screenWidth, record.screenHeight);
    state::StaticVariables::my_levelSelected = record.level;
    state::StaticVariables::my_shipSelected = record.ship;
    level::RunRecorder::setSeedSource([seed = record.seed] { return seed; });
    ads::MaxSdk::Reset();
  }
  ~FreshState() {
    ads::MaxSdk::Reset();
    level::RunRecorder::setSeedSource({});
    platform::Input::reset();
    platform::EventSystem::reset();
    platform::PlayerPrefs::uninstall();
  }
  FreshState(const FreshState&) = delete;
  FreshState& operator=(const FreshState&) = delete;

 private:
  platform::MemorySettingsStore store_;
};

}  // namespace

std::optional<level::RunRecord> replayRun(const level::RunRecord& record) {
  FreshState fresh(record);
  std::deque<bool> answers;
  for (const level::RunEvent& e : record.events) {
    if (e.input.kind == Kind::AdAnswer) answers.push_back(e.input.id == 1);
  }
  platform::World world;
  platform::UiSystem ui;
  world.addSystem(ui);
  platform::PhysicsWorld physics(world);
  ads::createAdLayer(ads::AdSettings{});
  ads::MaxSdk::SetTimings(
      {record.ads.unattended, record.ads.interstitialClosableSeconds, record.ads.videoSeconds});
  ads::MaxSdk::ReplayAnswers(std::move(answers));
  world.openScene(scenes::kAllLevelsScene);

  std::optional<level::RunRecord> won;
  std::size_t next = 0;
  for (std::uint32_t frame = 0; frame < record.winFrame; ++frame) {
    for (; next < record.events.size() && record.events[next].frame == frame; ++next) {
      apply(record.events[next].input);
    }
    world.step(record.frameSteps[frame]);
    const level::LevelState* level = world.sceneValue<level::LevelState>();
    if (!level) break;  // the level scene is gone
    if (const level::RunRecord* run = level->recorder.won()) {
      won = *run;
      break;
    }
  }
  world.removeSystem(ui);
  return won;
}

}  // namespace app
