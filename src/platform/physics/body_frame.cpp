// Local poses multiplied up a collider's parents to its body's object.
#include "platform/physics/body_frame.h"

namespace platform::physics_detail {

Matrix4 chainMatrix(const Transform& from, const Transform& ancestor) {
  Matrix4 m(1.0f);
  for (const Transform* t = &from; t && t != &ancestor; t = t->parent()) m = t->localMatrix() * m;
  return m;
}

Quaternion chainRotation(const Transform& from, const Transform& ancestor) {
  Quaternion q(1.0f, 0.0f, 0.0f, 0.0f);
  for (const Transform* t = &from; t && t != &ancestor; t = t->parent()) q = t->localRotation() * q;
  return glm::normalize(q);
}

}  // namespace platform::physics_detail
