// The level selection page: seven pages of level buttons with locks and glows, paging and play.
#pragma once

#include "menus/ButtonsHandler.h"
#include "menus/LevelSelectionManager.h"
#include "menus/MenuManager.h"
#include "menus/menu_run.h"
#include "platform/engine/game_object.h"

namespace scenes {

// Builds the page on `canvas`, hands its parts and its pager to `menu` and returns the pager,
// which lives outside the page so that it starts (and sets the locks) before any level button
// does. `run` must outlive the scene.
menus::LevelSelectionManager& buildLevelSelection(platform::GameObject& canvas,
                                                  menus::MenuManager& menu,
                                                  menus::ButtonsHandler& buttons,
                                                  menus::MenuRun& run);

}  // namespace scenes
