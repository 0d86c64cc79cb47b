// Filling a piece view from its prize.
#include "menus/wheel/PieceObject.h"

#include <string>

#include "platform/engine/transform.h"

namespace menus::FortuneWheel {

void PieceObject::SetValues(int i, PieceFeatures& prize, const std::vector<CategoryIcons>& icons,
                            const std::string* customBackground) {
  index = i;
  if (platform::Image* background = backgroundImage.get()) {
    if (customBackground) {
      background->color = {1.0f, 1.0f, 1.0f, 1.0f};
      background->sprite = *customBackground;
    } else {
      background->color = prize.backgroundColor;
      background->sprite = prize.backgroundSprite;
    }
  }
  rewardCategory = prize.rewardCategory;
  if (platform::Text* amount = rewardAmount.get())
    amount->text = std::to_string(prize.rewardAmount);
  for (const CategoryIcons& icon : icons) {
    if (icon.category != prize.rewardCategory) continue;
    if (platform::Image* image = rewardIcon.get()) image->sprite = icon.rewardIcon;
    prize.rewardIcon = icon.rewardIcon;
  }
}

void PieceObject::LateUpdate() {
  const platform::Quaternion upright{1.0f, 0.0f, 0.0f, 0.0f};
  if (platform::Image* icon = rewardIcon.get()) icon->transform().setRotation(upright);
  if (platform::Text* amount = rewardAmount.get()) amount->transform().setRotation(upright);
}

}  // namespace menus::FortuneWheel
