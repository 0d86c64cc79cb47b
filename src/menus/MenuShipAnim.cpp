// The menu boat's rocking: local rotation and position tweens, all linear.
#include "menus/MenuShipAnim.h"

#include "platform/engine/game_object.h"
#include "platform/engine/tween_facade.h"

namespace menus {

namespace {

using platform::Ease;
using platform::Tween;
using platform::Vector3;

const Vector3 kBowUp{351.06f, 153.6526f, 9.72f};
const Vector3 kBowDown{351.06f, 155.26f, 357.8f};

}  // namespace

MenuShipAnim::MenuShipAnim() {
  bindOperation("LeanBack", [this] { LeanBack(); });
  bindOperation("LeanFront", [this] { LeanFront(); });
}

void MenuShipAnim::Start() {
  platform::GameObject& boat = gameObject();
  Tween::rotateLocalTo(boat, kBowUp, 0.5f).setEase(Ease::Linear);
  Tween::rotateLocalTo(boat, kBowDown, 0.75f).setDelay(0.2f).setEase(Ease::Linear);
  Tween::moveLocalTo(boat, Vector3{1.88f, -1.9f, 1.82f}, 2.0f).setDelay(0.2f).setEase(Ease::Linear);
  LeanBack();
}

void MenuShipAnim::LeanBack() {
  platform::GameObject& boat = gameObject();
  Tween::rotateLocalTo(boat, kBowUp, 2.0f).setDelay(2.0f).setEase(Ease::Linear);
  Tween::moveLocalTo(boat, Vector3{1.88f, 0.24f, 1.82f}, 2.0f).setDelay(2.0f).setEase(Ease::Linear);
  Invoke("LeanFront", 2.0f);
}

void MenuShipAnim::LeanFront() {
  platform::GameObject& boat = gameObject();
  Tween::rotateLocalTo(boat, kBowDown, 5.0f).setDelay(1.5f).setEase(Ease::Linear);
  Tween::moveLocalTo(boat, Vector3{1.88f, -1.9f, 1.3f}, 3.0f).setDelay(1.5f).setEase(Ease::Linear);
  Invoke("LeanBack", 5.0f);
}

}  // namespace menus
