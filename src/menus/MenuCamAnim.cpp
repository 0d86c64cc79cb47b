// Easing the menu camera toward its anchor and keeping the boat in view.
#include "menus/MenuCamAnim.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/time.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

namespace menus {

MenuCamAnim::MenuCamAnim() {
  bindOperation("Main_Pos", [this] { Main_Pos(); });
  bindOperation("cAMOGG", [this] { cAMOGG(); });
  bindOperation("LvlSel_Pos", [this] { LvlSel_Pos(); });
  bindOperation("Sett_Pos", [this] { Sett_Pos(); });
}

void MenuCamAnim::Start() {
  // The scene may set the view itself when its boat is only for show and carries no tag.
  if (platform::GameObject* boat = platform::GameObject::findWithTag("Vehicle")) View = boat;
  camPos = FirstCamPos;
  Invoke("LvlSel_Pos", 10.0f);
  Invoke("Sett_Pos", 20.0f);
}

void MenuCamAnim::Update() {
  const platform::GameObject* anchor = camPos.get();
  if (!anchor) return;
  const float share = std::min(1.0f, 0.5f * platform::Time::deltaTime());
  platform::Transform& camera = transform();
  camera.setPosition(glm::mix(camera.position(), anchor->transform().position(), share));
  camera.setRotation(glm::slerp(camera.rotation(), anchor->transform().rotation(), share));
  const platform::GameObject* view = View.get();
  if (!view) return;
  const platform::Vector3 boat = view->transform().position();
  camera.lookAt(boat);
  frameOnSpot(boat);
}

void MenuCamAnim::frameOnSpot(platform::Vector3 boat) {
  const platform::GameObject* spot = BoatSpot.get();
  const auto* rect = spot ? spot->getComponent<platform::RectTransform>() : nullptr;
  const auto* lens = gameObject().getComponent<platform::Camera>();
  if (!rect || !lens || platform::Screen::width() <= 0 || platform::Screen::height() <= 0) return;
  // The spot's offset from the screen's middle, in half screens, and the same offset in world
  // units at the boat's distance: looking that far the other way puts the boat on the spot.
  const platform::Vector2 centre = rect->screenRect().center();
  const float x = 2.0f * centre.x / static_cast<float>(platform::Screen::width()) - 1.0f;
  const float y = 2.0f * centre.y / static_cast<float>(platform::Screen::height()) - 1.0f;
  const float halfHeight = std::tan(glm::radians(0.5f * lens->fieldOfView));
  const float distance = glm::length(boat - transform().position());
  platform::Transform& camera = transform();
  const platform::Vector3 aim = boat -
                                camera.right() * (x * halfHeight * lens->aspect() * distance) -
                                camera.up() * (y * halfHeight * distance);
  camera.lookAt(aim);
}

}  // namespace menus
