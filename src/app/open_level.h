// The level the open scene plays, as the runners and the report read it.
#pragma once

#include "level/GameManager.h"
#include "level/LevelState.h"
#include "platform/engine/world.h"

namespace app {

// The open level's shared fields, or nullptr outside a level scene.
inline level::LevelState* openLevel() {
  return platform::World::current().sceneValue<level::LevelState>();
}

// The open level's controller once it has woken, or nullptr.
inline level::GameManager* openLevelController() {
  level::LevelState* level = openLevel();
  return level ? level->gameManager.get() : nullptr;
}

}  // namespace app
