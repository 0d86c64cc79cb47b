// What the menu screens carry from one scene to the next within one run of the game. The scene
// catalog owns one for the run and hands it to the menu and ship-select builders.
#pragma once

#include <array>

#include "menus/SkyChanger.h"

namespace menus {

struct MenuRun {
  int levelPage = 0;                    // the level selection's page, from 0
  std::array<int, 12> videosWatched{};  // rewarded videos finished per ship, by index
  SkyChanger sky;                       // set with the level chosen
};

}  // namespace menus
