// Damped yaw and height towards the followed boat, then a fixed distance behind it.
#include "menus/ship_store/MenuCamForShip.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace menus {

namespace {

// `degrees` wrapped into (-180, 180].
float wrapSigned(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d <= -180.0f) d += 360.0f;
  if (d > 180.0f) d -= 360.0f;
  return d;
}

}  // namespace

void MenuCamForShip::LateUpdate() {
  platform::GameObject* followed = target.get();
  if (!followed) return;
  const float dt = platform::Time::deltaTime();
  platform::Transform& self = transform();
  const platform::Transform& boat = followed->transform();

  const float currentYaw = self.eulerAngles().y;
  const float yaw = currentYaw + wrapSigned(boat.eulerAngles().y - currentYaw) *
                                     std::min(1.0f, rotationDamping * dt);
  const float currentHeight = self.position().y;
  const float wantedHeight = boat.position().y + height;
  const float newHeight =
      currentHeight + (wantedHeight - currentHeight) * std::min(1.0f, heightDamping * dt);

  const platform::Vector3 behind =
      platform::eulerDegrees({0.0f, yaw, 0.0f}) * platform::Vector3{0.0f, 0.0f, -distance};
  platform::Vector3 position = boat.position() + behind;
  position.y = newHeight;
  self.setPosition(position);
  self.lookAt(boat.position());
}

}  // namespace menus
