// The level selection page: seven pages of level buttons with locks and glows, paging and play.
#pragma once

#include "menus/ButtonsHandler.h"
#include "menus/LevelSelectionManager.h"
#include "menus/MenuManager.h"
#include "platform/engine/game_object.h"

namespace scenes {

// Builds the page on `canvas`, hands its parts to `menu` and returns its pager, which lives
// outside the page so that it starts (and sets the locks) before any level button does.
LevelSelectionManager& buildLevelSelection(platform::GameObject& canvas, MenuManager& menu,
                                           ButtonsHandler& buttons);

}  // namespace scenes
