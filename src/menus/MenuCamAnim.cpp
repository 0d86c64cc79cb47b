// Easing the menu camera toward its anchor and keeping the boat in view.
#include "menus/MenuCamAnim.h"

#include <algorithm>

#include "platform/engine/time.h"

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
  if (const platform::GameObject* view = View.get()) camera.lookAt(view->transform().position());
}

}  // namespace menus
