// The menu scene's pages: title, main menu, settings, mode and environment panels, exit dialog
// and loading cover, each bound to the menu controller and the button router.
#pragma once

#include <functional>
#include <memory>
#include "menus/ButtonsHandler.h"
#include "menus/MenuManager.h"
#include "menus/NameFeild.h"
#include "menus/SoundTextureChanger.h"

#include "platform/engine/game_object.h"
#include "platform/engine/object_ref.h"

namespace scenes {

// Pages of the reward screens that the main menu opens; they are built after it, so that they
// are drawn over it, and filled in then.
struct RewardPages {
  platform::Ref<platform::GameObject> giftBox;
  platform::Ref<platform::GameObject> wheel;
};

struct MenuControllers {
  menus::MenuManager& menu;
  menus::ButtonsHandler& buttons;
  menus::NameFeild& name;
  menus::SoundTextureChanger& sound;
  std::shared_ptr<RewardPages> rewards;
};

// Builds the pages on `canvas` and hands their parts to `controllers.menu`. The level selection
// is built separately; the mode panel's harbour button calls `openLevels`.
void buildMenuPages(platform::GameObject& canvas, const MenuControllers& controllers,
                    std::function<void()> openLevels);
// The exit dialog and the loading cover, drawn over every page built before them.
void buildMenuCovers(platform::GameObject& canvas, const MenuControllers& controllers);

}  // namespace scenes
