// Swapping a level button's picture while its lock shows.
#include "menus/LevelSpriteChange.h"

namespace menus {

void LevelSpriteChange::Start() {
  if (platform::GameObject* glow = Glowimg.get()) glow->setActive(false);
  platform::Image* image = levelImage.get();
  if (!image) return;
  levelNumSprite = image->sprite;
  const platform::GameObject* lock = lockImg.get();
  if (lock && lock->activeSelf()) image->sprite = empty;
}

}  // namespace menus
