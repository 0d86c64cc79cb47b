// The view of one wheel piece: its background, prize icon and amount; the icon and the amount
// stay upright however the wheel has turned.
#pragma once

#include <vector>

#include "menus/wheel/PieceFeatures.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/graphic.h"

namespace menus::FortuneWheel {

class PieceObject : public platform::Component {
 public:
  platform::Ref<platform::Image> backgroundImage;
  platform::Ref<platform::Image> rewardIcon;
  platform::Ref<platform::Text> rewardAmount;
  RewardEnum rewardCategory = RewardEnum::None;
  int index = 0;

  // Fills the view from prize `i`; the category's icon is also written back into the prize.
  // `customBackground` replaces the prize's own picture, in white, when it is given.
  void SetValues(int i, PieceFeatures& prize, const std::vector<CategoryIcons>& icons,
                 const std::string* customBackground);

  void LateUpdate() override;
};

}  // namespace menus::FortuneWheel
