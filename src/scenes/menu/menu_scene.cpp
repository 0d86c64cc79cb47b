// Building the menu scene and binding its pages to the menu controller and the button router.
#include "scenes/menu/menu_scene.h"

#include <memory>

#include "menus/daily/daily_pages.h"
#include "menus/wheel/wheel_page.h"
#include "platform/audio/audio.h"
#include "platform/audio/clip_names.h"
#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "rewards/rewards_panels.h"
#include "scenes/menu/level_selection_page.h"
#include "scenes/menu/menu_backdrop.h"
#include "scenes/menu/menu_pages.h"
#include "scenes/menu/wheel_link.h"
#include "widgets/elements.h"
#include "widgets/theme.h"

namespace scenes {

namespace {

using platform::GameObject;

void buildMusic() {
  GameObject& sounds = GameObject::create("Sounds");
  for (const char* name : {"PreMenu_BGS", "Menu_BGS"}) {
    auto& source =
        GameObject::create(name, &sounds.transform()).addComponent<platform::AudioSource>();
    source.clip = platform::clips::kMenuMusic;
    source.loop = true;
    source.group = platform::AudioGroup::Music;
    source.setVolume(0.0f);
  }
}

// The open stretch right of the main menu's title and name card, under the balance header and
// above the reward buttons: where the boat shows on every screen shape.
GameObject& buildBoatSpot(GameObject& canvas) {
  return widgets::makeElement("BoatSpot", canvas, widgets::theme::kTopRight, {-360.0f, -270.0f},
                              {0.0f, 0.0f});
}

}  // namespace

void buildMenuScene(const GameData& data, menus::MenuRun& run) {
  menus::MenuCamAnim& camera = buildMenuBackdrop(data);
  buildMusic();
  auto& buttons = GameObject::create("ButtonsEventHandler").addComponent<menus::ButtonsHandler>();
  auto& name = GameObject::create("NameFeild").addComponent<menus::NameFeild>();
  auto& sound =
      GameObject::create("SoundTextureChanger").addComponent<menus::SoundTextureChanger>();
  GameObject& canvas = GameObject::create("MenuCanvas");
  canvas.addComponent<platform::Canvas>();
  canvas.addComponent<platform::RectTransform>().stretch();
  auto& menu = GameObject::create("MenuManager").addComponent<menus::MenuManager>();
  buttons.menu = &menu;
  const MenuControllers controllers{menu, buttons, name, sound, std::make_shared<RewardPages>()};
  rewards::buildBalanceHeader(canvas);
  camera.BoatSpot = &buildBoatSpot(canvas);

  // The harbour opens the level selection on the page of the furthest unlocked level.
  buildMenuPages(canvas, controllers, [&menu] {
    if (menus::LevelSelectionManager* pager = menu.levelSelection.get()) pager->HighLight();
    menu.LvlSel_Come();
  });
  buildLevelSelection(canvas, menu, buttons, run);
  const menus::DailyRewardPages rewards = menus::buildDailyRewardPages(canvas);
  menu.FreeCoinsPage_ = rewards.freeCoins;
  controllers.rewards->giftBox = rewards.giftBox;
  const menus::FortuneWheelPage wheel = menus::buildFortuneWheelPage(canvas);
  if (wheel.wheel) connectWheel(*wheel.wheel);
  controllers.rewards->wheel = wheel.page;
  rewards::attachRewardsPanels(canvas, controllers.rewards->wheel.get());
  buildMenuCovers(canvas, controllers);
}

}  // namespace scenes
