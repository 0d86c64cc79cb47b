// Paging, locks, glow and the start of the chosen level.
#include "menus/LevelSelectionManager.h"

#include <algorithm>
#include <string>

#include "platform/engine/scene_manager.h"
#include "platform/engine/tween_facade.h"
#include "platform/settings/player_prefs.h"
#include "platform/ui/graphic.h"
#include "state/StaticVariables.h"

namespace menus {

namespace {

using platform::GameObject;
using platform::PlayerPrefs;

// A level page's object name is "Level" and a number from its sixth character on.
constexpr std::size_t kPageNumberFrom = 5;
constexpr float kPageSeconds = 0.2f;
constexpr float kAttentionScale = 1.12f;
constexpr float kAttentionSeconds = 0.4f;

int unlockedLevels() {
  return PlayerPrefs::GetInt(state::StaticVariables::prefs_Lvls);
}

}  // namespace

LevelSelectionManager::LevelSelectionManager(MenuRun& run)
    : lvlNumber(run.levelPage), sky(run.sky) {
  bindOperation("NextTruck", [this] { NextTruck(); });
  bindOperation("PrevTruck", [this] { PrevTruck(); });
  bindOperation("GotoShipSelection", [this] { GotoShipSelection(); });
  bindOperation("Back_Pressed", [this] { Back_Pressed(); });
  bindOperation("PLaySel_Pressed", [this] { PLaySel_Pressed(); });
  bindOperation("HighLight", [this] { HighLight(); });
}

int LevelSelectionManager::skyThemeFor(int level) {
  if (level >= 9 && level <= 12) return 3;
  if ((level >= 6 && level <= 8) || (level >= 13 && level <= 19)) return 2;
  return 1;
}

// Runs before the level buttons' own start, so each button finds its lock already set.
void LevelSelectionManager::Start() {
  levelsArr.clear();
  if (GameObject* parent = levelparent.get()) {
    for (LevelSpriteChange* button : parent->getComponentsInChildren<LevelSpriteChange>(true)) {
      levelsArr.emplace_back(button);
    }
  }
  Allevels.clear();
  if (GameObject* pages = Levelsobj.get()) {
    for (platform::Transform* child : pages->transform().children()) {
      GameObject& page = child->gameObject();
      Allevels.emplace_back(page);
      for (platform::Transform* part : page.transform().children()) {
        if (part->gameObject().name() != "Levelnumber") continue;
        if (auto* label = part->gameObject().getComponent<platform::Text>()) {
          const std::string& name = page.name();
          label->text =
              "LEVEL " + (name.size() > kPageNumberFrom ? name.substr(kPageNumberFrom) : "");
        }
      }
    }
  }
  if (!PlayerPrefs::HasKey(state::StaticVariables::prefs_Lvls)) {
    PlayerPrefs::SetInt(state::StaticVariables::prefs_Lvls, 1);
  }
  UnlockedLvlNumbr = unlockedLevels();
  CheckLocksLevels();
}

void LevelSelectionManager::CheckLocksLevels() {
  const int unlocked = unlockedLevels();
  for (std::size_t k = 0; k < Lockobj.size(); ++k) {
    if (GameObject* lock = Lockobj[k].get()) lock->setActive(static_cast<int>(k) >= unlocked);
  }
}

void LevelSelectionManager::HighLight() {
  lvlNumber = std::max(0, UnlockedLvlNumbr - 1) / kLevelsPerPage;
  hideAllPages();
  UnlockedLvlNumbr = std::min(UnlockedLvlNumbr, kLevelCount - 1);
  openPage(std::max(0, UnlockedLvlNumbr - 1) / kLevelsPerPage, 0.0f, platform::Ease::Spring);
}

void LevelSelectionManager::NextTruck() {
  if (lvlNumber < kLastPage) {
    ++lvlNumber;
    hideAllPages();
    openPage(lvlNumber, 0.1f, platform::Ease::OutBack);
  }
  if (Swipe_BS) Swipe_BS->play();
  resetPlayButton();
}

void LevelSelectionManager::PrevTruck() {
  if (lvlNumber <= 0) return;
  --lvlNumber;
  hideAllPages();
  openPage(lvlNumber, 0.1f, platform::Ease::OutBack);
  resetPlayButton();
  if (Swipe_BS) Swipe_BS->play();
  LevelNo = lvlNumber + 1;
}

void LevelSelectionManager::levelClick(int levelNum) {
  LevelNo = levelNum;
  levelClicked = true;
  if (unlockedLevels() >= LevelNo) playAttention();
}

void LevelSelectionManager::hilieght(LevelSpriteChange& ls) {
  for (const auto& button : levelsArr) {
    if (GameObject* glow = button ? button->Glowimg.get() : nullptr) glow->setActive(false);
  }
  if (GameObject* glow = ls.Glowimg.get(); glow && unlockedLevels() >= LevelNo) {
    glow->setActive(true);
  }
}

void LevelSelectionManager::GotoShipSelection() {
  if (!levelClicked) return;
  resetPlayButton();
  if (LevelNo > unlockedLevels()) return;
  state::StaticVariables::my_levelSelected = LevelNo;
  state::StaticVariables::sv_LoadScene = "AllLevels";
  platform::SceneManager::loadScene("Loading");
  sky.world = skyThemeFor(LevelNo);
}

// The index the pages are shown by stays a page: the furthest unlocked level's number would
// run past the last page from level 8 on.
void LevelSelectionManager::Back_Pressed() {
  for (std::size_t i = 1; i < Allevels.size(); ++i) {
    if (GameObject* page = Allevels[i].get()) {
      page->transform().setLocalScale({0.0f, 0.0f, page->transform().localScale().z});
      page->setActive(false);
    }
  }
  lvlNumber = std::clamp(UnlockedLvlNumbr - 1, 0, kLastPage);
}

void LevelSelectionManager::PLaySel_Pressed() {
  if (Allevels.empty()) return;
  if (GameObject* page = Allevels[0].get()) {
    page->setActive(true);
    page->transform().setLocalScale({0.0f, 0.0f, page->transform().localScale().z});
  }
}

void LevelSelectionManager::hideAllPages() {
  for (const ObjectRef& ref : Allevels) {
    if (GameObject* page = ref.get()) {
      platform::Tween::cancel(*page);
      page->transform().setLocalScale({0.0f, 0.0f, page->transform().localScale().z});
      page->setActive(false);
    }
  }
}

void LevelSelectionManager::openPage(int page, float delay, platform::Ease ease) {
  if (page < 0 || page >= static_cast<int>(Allevels.size())) return;
  GameObject* shown = Allevels[static_cast<std::size_t>(page)].get();
  if (!shown) return;
  shown->setActive(true);
  platform::Tween::scaleTo(*shown, platform::Axes::XY, 1.0f, kPageSeconds)
      .setDelay(delay)
      .setEase(ease);
}

void LevelSelectionManager::resetPlayButton() {
  attention_.cancel();
  if (GameObject* play = Play_btn.get()) play->transform().setLocalScale({1.0f, 1.0f, 1.0f});
}

void LevelSelectionManager::playAttention() {
  GameObject* play = Play_btn.get();
  if (!play || attention_.isRunning()) return;
  attention_ =
      platform::Tween::scaleTo(*play, platform::Axes::XY, kAttentionScale, kAttentionSeconds)
          .setEase(platform::Ease::Linear)
          .setLoopPingPong();
}

}  // namespace menus
