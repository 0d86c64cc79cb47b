// Page tweens of the menu scene and the choice of the page it opens on.
#include "menus/MenuManager.h"

#include "platform/core/log.h"
#include "platform/engine/application.h"
#include "platform/engine/tween_facade.h"
#include "platform/input/input.h"
#include "platform/settings/player_prefs.h"
#include "platform/settings/player_prefs_x.h"
#include "platform/ui/controls.h"
#include "state/DailyBonusTimer.h"
#include "state/StaticVariables.h"
#include "widgets/visibility.h"

namespace menus {

namespace {

using platform::Axes;
using platform::Ease;
using platform::GameObject;
using platform::PlayerPrefs;
using platform::Tween;

constexpr float kLoadingCoverSeconds = 1.2f;
// Level-selection entries: the play button, and the ones that arrive first.
constexpr std::size_t kLevelPlayButton = 3;
constexpr std::size_t kFirstArrivals = 9;
constexpr std::size_t kTweenedLevelButtons = 12;
constexpr std::size_t kTweenedSettingsButtons = 8;

void scaleXY(const MenuManager::ObjectRef& object, float to, float seconds, float delay,
             Ease ease) {
  if (GameObject* o = object.get()) {
    Tween::scaleTo(*o, Axes::XY, to, seconds).setDelay(delay).setEase(ease);
  }
}

void show(const MenuManager::ObjectRef& object, bool shown) {
  if (GameObject* o = object.get()) o->setActive(shown);
}

}  // namespace

MenuManager::MenuManager() : day(state::DailyBonusTimer::daycoins.size(), 1) {
  day[0] = 0;
  bindOperation("Menuu_Come", [this] { Menuu_Come(); });
  bindOperation("Menuu_Go", [this] { Menuu_Go(); });
  bindOperation("Settings_Come", [this] { Settings_Come(); });
  bindOperation("Settings_Go", [this] { Settings_Go(); });
  bindOperation("LvlSel_Come", [this] { LvlSel_Come(); });
  bindOperation("LvlSel_Go", [this] { LvlSel_Go(); });
  bindOperation("LvlSel_Only", [this] { LvlSel_Only(); });
  bindOperation("ModeSelection", [this] { ModeSelection(); });
  bindOperation("EnviSelection", [this] { EnviSelection(); });
  bindOperation("SwitchSound", [this] { SwitchSound(); });
  bindOperation("ShowDailyPage", [this] { ShowDailyPage(); });
  bindOperation("ShowFreeCoinsPage", [this] { ShowFreeCoinsPage(); });
  bindOperation("DropWood", [this] { DropWood(); });
  bindOperation("ExitScene", [this] { ExitScene(); });
  bindOperation("NoBtn", [this] { NoBtn(); });
}

void MenuManager::Awake() {
  Menuu_Go();
  Settings_Go();
  Is_LS_page = false;
  show(Menu_Setup, false);
  show(LvlSel_Setup, false);
  show(Sett_Setup, false);
  show(FreeCoinsPage_, false);
  show(lvlSelMask, false);
}

void MenuManager::Start() {
  NoBtn();
  if (state::StaticVariables::sv_goToLvl) {
    Is_LS_page = true;
    Title_Page_Go();
    ModeSelection();
    state::StaticVariables::sv_goToLvl = false;
  } else {
    Menuu_Come();
    Title_Menu_Go();
    LvlSel_Go();
    state::StaticVariables::sv_goToMenu = false;
  }
  if (PlayerPrefs::HasKey(state::StaticVariables::DailyBonusData)) {
    day = platform::PlayerPrefsX::GetIntArray(state::StaticVariables::DailyBonusData);
  } else {
    platform::PlayerPrefsX::SetIntArray(state::StaticVariables::DailyBonusData, day);
  }
  if (!PlayerPrefs::HasKey(state::StaticVariables::DailyBonusIndex)) {
    PlayerPrefs::SetInt(state::StaticVariables::DailyBonusIndex, 0);
  }
  For_Sounds();
  ShowDailyBonus();
}

void MenuManager::Update() {
  if (!platform::Input::getKeyDown(platform::Key::Back)) return;
  if (widgets::isShown(Sett_Setup)) {
    Menuu_Come(kMenuReturnDelay);
    Settings_Go();
    show(Sett_Setup, false);
  } else if (widgets::isShown(LvlSel_Setup)) {
    Menuu_Come(kMenuReturnDelay);
    LvlSel_Go();
    show(LvlSel_Setup, false);
  }
}

void MenuManager::Menuu_Come(float firstButtonDelay) {
  show(lvlSelMask, false);
  show(ModePanel, false);
  show(EnvironmentPanel, false);
  show(Menu_Setup, true);
  Title_Menu_Go();
  for (std::size_t k = 0; k < Menuu_Btns.size(); ++k) {
    scaleXY(Menuu_Btns[k], 1.0f, 0.5f, firstButtonDelay + 0.1f * static_cast<float>(k),
            Ease::Spring);
  }
}

void MenuManager::Menuu_Go() {
  setLevelPlayInteractable(true);
  for (std::size_t k = 0; k < Menuu_Btns.size(); ++k) {
    scaleXY(Menuu_Btns[k], 0.0f, 0.5f, static_cast<float>(k) / 15.0f, Ease::Spring);
  }
}

void MenuManager::Title_Menu_Go() {
  for (const ObjectRef& button : PreMenu_Btns) scaleXY(button, 0.0f, 0.2f, 0.0f, Ease::Spring);
}

void MenuManager::Title_Page_Go() {
  for (const ObjectRef& button : PreMenu_Btns) scaleXY(button, 0.0f, 0.0f, 0.0f, Ease::Linear);
}

void MenuManager::Title_Menu_Come() {
  if (PreMenu_Btns.empty()) return;
  scaleXY(PreMenu_Btns[0], 1.0f, 0.5f, 0.2f, Ease::Spring);
  if (GameObject* title = PreMenu_Btns[0].get()) {
    Tween::alphaTo(*title, 1.0f, 0.5f).setDelay(0.3f).setEase(Ease::Spring);
  }
}

void MenuManager::Settings_Come() {
  show(Sett_Setup, true);
  show(LvlSel_Setup, false);
  Menuu_Go();
  for (std::size_t k = 0; k < Sett_Btns.size(); ++k) {
    scaleXY(Sett_Btns[k], 1.0f, 0.5f, static_cast<float>(k) / 10.0f, Ease::Linear);
  }
}

void MenuManager::Settings_Go() {
  for (std::size_t k = 0; k < Sett_Btns.size(); ++k) {
    scaleXY(Sett_Btns[k], 0.0f, 0.4f, static_cast<float>(k) / 15.0f, Ease::Spring);
  }
  if (Sett_Btns.size() < kTweenedSettingsButtons) return;
  scaleXY(Sett_Btns[5], 0.0f, 0.3f, 0.1f, Ease::Spring);
  scaleXY(Sett_Btns[6], 0.0f, 0.35f, 0.15f, Ease::Spring);
  scaleXY(Sett_Btns[7], 0.0f, 0.35f, 0.2f, Ease::Spring);
}

void MenuManager::LvlSel_Go() {
  Is_LS_page = true;
  setLevelPlayInteractable(false);
  for (const ObjectRef& icon : Levels_Icons) scaleXY(icon, 0.0f, 0.0f, 0.0f, Ease::Linear);
  for (const ObjectRef& button : LevelSel_Btns) scaleXY(button, 0.0f, 0.1f, 0.1f, Ease::Linear);
  Invoke("DropWood", 0.25f);
}

void MenuManager::DropWood() {
  show(LvlSel_Setup, false);
}

void MenuManager::LvlSel_Come() {
  show(ModePanel, false);
  show(EnvironmentPanel, false);
  showLoadingCover();
  setLevelPlayInteractable(true);
  show(LvlSel_Setup, true);
  Menuu_Go();
  const LevelSelectionManager* pager = levelSelection.get();
  for (std::size_t i = 0; i < Levels_Icons.size(); ++i) {
    if (pager && static_cast<int>(i) == pager->lvlNumber) {
      show(Levels_Icons[i], true);
      scaleXY(Levels_Icons[i], 1.0f, 0.5f, 0.9f, Ease::Spring);
    } else {
      show(Levels_Icons[i], false);
    }
  }
  // Each pass starts the same tweens again; the latest start decides where a button settles.
  for (std::size_t p = 0; p < LevelSel_Btns.size(); ++p) {
    for (std::size_t k = 0; k < LevelSel_Btns.size() && k < kTweenedLevelButtons; ++k) {
      if (k >= kFirstArrivals) {
        scaleXY(LevelSel_Btns[k], 1.0f, 0.5f, 1.0f, Ease::Spring);
      } else if (k < kFirstArrivals - 1) {
        const float delay = 1.0f + static_cast<float>(2 * p + 3) / 12.0f;
        scaleXY(LevelSel_Btns[k], 1.0f, 0.5f, delay, Ease::Spring);
      }
    }
  }
}

void MenuManager::LvlSel_Only() {
  show(lvlSelMask, true);
  for (const ObjectRef& icon : Levels_Icons) show(icon, false);
  for (std::size_t k = 0; k < LevelSel_Btns.size() && k < kTweenedLevelButtons; ++k) {
    if (k != kFirstArrivals - 1) scaleXY(LevelSel_Btns[k], 1.0f, 0.0f, 0.0f, Ease::Linear);
  }
  if (LevelSelectionManager* pager = levelSelection.get(); pager && Is_LS_page) pager->HighLight();
  setLevelPlayInteractable(true);
  show(LvlSel_Setup, true);
  Menuu_Go();
}

void MenuManager::ModeSelection() {
  show(ModePanel, true);
  show(EnvironmentPanel, false);
}

void MenuManager::EnviSelection() {
  showLoadingCover();
  show(ModePanel, false);
  show(EnvironmentPanel, true);
}

void MenuManager::SwitchSound() {
  const bool on = PlayerPrefs::GetString("Sound") == "On";
  if (Btn_Sound) Btn_Sound->sprite = OnOff_Btns[on ? 1 : 0];
  PlayerPrefs::SetString("Sound", on ? "Off" : "On");
  platform::Audio::setMasterVolume(on ? 0.0f : 1.0f);
}

void MenuManager::ShowDailyBonus() {
  Invoke("ShowDailyPage", 3.0f);
}

void MenuManager::ShowDailyPage() {
  if (state::DailyBonusTimer::CheckDailyCoins() > 0) {
    PlayerPrefs::SetInt(state::StaticVariables::DailyBonusIndex,
                        PlayerPrefs::GetInt(state::StaticVariables::DailyBonusIndex) + 1);
  }
}

void MenuManager::ShowFreeCoinsPage() {
  show(FreeCoinsPage_, true);
}

void MenuManager::For_Sounds() {
  if (GameObject* o = GameObject::find("PreMenu_BGS")) {
    PreMenu_BGS = o->getComponent<platform::AudioSource>();
  }
  if (GameObject* o = GameObject::find("Menu_BGS")) {
    Menu_BGS = o->getComponent<platform::AudioSource>();
  }
  if (Menu_BGS) Menu_BGS->stop();
  if (platform::AudioSource* music = PreMenu_BGS.get()) {
    music->play();
    Tween::volumeTo(*music, 0.75f, 3.0f);
  }
}

void MenuManager::ShowExit(bool shown) {
  show(exitpage, shown);
}

void MenuManager::ExitScene() {
  Log::info("menu: quitting");
  platform::Application::Quit();
}

void MenuManager::yesBtn() {
  ExitScene();
}

void MenuManager::NoBtn() {
  GameObject* page = QuitPage.get();
  const GameObject* parked = QuitPos2.get();
  if (page && parked) page->transform().setPosition(parked->transform().position());
}

void MenuManager::showLoadingCover() {
  GameObject* cover = LoadingPanel.get();
  if (!cover) return;
  cover->setActive(true);
  Invoke([cover = LoadingPanel] { show(cover, false); }, kLoadingCoverSeconds);
}

void MenuManager::setLevelPlayInteractable(bool interactable) {
  if (LevelSel_Btns.size() <= kLevelPlayButton) return;
  GameObject* button = LevelSel_Btns[kLevelPlayButton].get();
  if (auto* control = button ? button->getComponent<platform::Button>() : nullptr) {
    control->interactable = interactable;
  }
}

}  // namespace menus
