// A level button's pictures: the numbered picture, the blank one shown while locked, the glow.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/graphic.h"

namespace menus {

class LevelSpriteChange : public platform::Component {
 public:
  platform::Ref<platform::Image> levelImage;
  std::string levelNumSprite;
  std::string empty = "panel";
  platform::Ref<platform::GameObject> lockImg;
  platform::Ref<platform::GameObject> Glowimg;

  void Start() override;
};

}  // namespace menus
