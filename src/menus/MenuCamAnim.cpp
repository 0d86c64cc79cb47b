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
  // Looking away from the boat by the spot's offset at the boat's distance puts the boat near the
  // spot; a few corrections by what is left over put it on it.
  const platform::Vector2 want = rect->screenRect().center();
  const platform::Vector2 halfScreen(0.5f * static_cast<float>(platform::Screen::width()),
                                     0.5f * static_cast<float>(platform::Screen::height()));
  const float halfHeight = std::tan(glm::radians(0.5f * lens->fieldOfView));
  platform::Transform& camera = transform();
  const float distance = glm::length(boat - camera.position());
  const platform::Vector2 perHalfScreen(halfHeight * lens->aspect() * distance,
                                        halfHeight * distance);
  platform::Vector3 aim = boat;
  platform::Vector2 off = want - halfScreen;
  for (int pass = 0; pass < 3; ++pass) {
    const platform::Vector2 shift = off / halfScreen * perHalfScreen;
    aim -= camera.right() * shift.x + camera.up() * shift.y;
    camera.lookAt(aim);
    const platform::Vector3 seen = lens->worldToScreenPoint(boat);
    off = want - platform::Vector2(seen.x, seen.y);
  }
}

}  // namespace menus
