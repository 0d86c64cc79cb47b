// Gathers the report's figures from the running game's state.
#include "app/run_report.h"

#include <optional>

#include "app/level_outcome.h"
#include "app/open_level.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/settings/player_prefs.h"
#include "platform/ui/graphic.h"
#include "rewards/PlayfabGameController.h"
#include "scenes/all_levels/level_ui.h"
#include "state/StaticVariables.h"
#include "state/StoreManager.h"

namespace app {

namespace {

using platform::PlayerPrefs;

// The level-selection screen stores 1 on its first start; until then level 1 is the one open.
constexpr int kFirstRunUnlockedLevels = 1;

std::optional<float> clockAtWin;

nlohmann::json boatReport(const level::LevelState* level) {
  const platform::GameObject* boat = platform::GameObject::findWithTag("Vehicle");
  if (!boat) return nullptr;
  const platform::Vector3 at = boat->transform().position();
  return {{"x", at.x},
          {"y", at.y},
          {"z", at.z},
          {"yaw", boat->transform().eulerAngles().y},
          {"speed", level ? level->mSpeed : 0.0f}};
}

bool shown(const platform::Ref<platform::GameObject>& page) {
  const platform::GameObject* o = page.get();
  return o && o->activeInHierarchy();
}

// The fail page's text: the reason the flags choose, else what its label already says.
nlohmann::json reasonReport(const level::LevelState& level) {
  if (auto reason = failReason(level.IsHit, level.timerfalse, level.AllStarsCollected)) {
    return *reason;
  }
  for (const auto& object : platform::World::current().objects()) {
    if (object->isDestroyed() || object->name() != scenes::kFailReasonLabel) continue;
    if (const auto* label = object->getComponent<platform::Text>()) return label->text;
  }
  return nullptr;
}

}  // namespace

nlohmann::json buildRunReport(const RunStats& stats) {
  LevelFlags flags{state::StaticVariables::sv_levelComplete, state::StaticVariables::sv_levelFailed,
                   false};
  const level::GameManager* controller = openLevelController();
  if (controller) flags.completePageShown = shown(controller->LevelComplete_UI);
  const Outcome outcome = controller ? outcomeOf(flags) : Outcome::Running;
  const level::LevelState* level = openLevel();

  nlohmann::json report;
  report["outcome"] = outcomeName(outcome);
  report["reason"] = outcome == Outcome::Failed ? reasonReport(*level) : nullptr;
  report["stars"] = PlayerPrefs::GetInt(level::GameManager::CollectedRingsKey);
  report["target"] = level ? level->targetRing : 0;
  report["clock"] = level ? level->guiTime : 0.0f;
  report["clock_at_win"] = clockAtWin ? nlohmann::json(*clockAtWin) : nlohmann::json(nullptr);
  report["coins"] = state::StoreManager::GetCash();
  report["total_score"] = PlayerPrefs::GetInt(level::GameManager::TotalScoreKey);
  report["unlocked_levels"] =
      PlayerPrefs::GetInt(state::StaticVariables::prefs_Lvls, kFirstRunUnlockedLevels);
  report["scene"] = platform::SceneManager::activeSceneName();
  report["scenes"] = platform::SceneManager::history();
  report["boat"] = boatReport(level);
  if (const rewards::PlayfabGameController* session = rewards::PlayfabGameController::Instance) {
    report["sats"] = session->Totalsats;
  } else {
    report["sats"] = nullptr;
  }
  report["frames"] = stats.frames;
  report["sim_seconds"] = stats.simSeconds;
  report["wall_ms"] = stats.wallMs;
  return report;
}

void watchForWin() {
  if (clockAtWin || !state::StaticVariables::sv_levelComplete || !openLevelController()) return;
  clockAtWin = openLevel()->guiTime;
}

void forgetWin() {
  clockAtWin.reset();
}

}  // namespace app
