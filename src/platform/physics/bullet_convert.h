// Conversions between the engine's GLM types and Bullet's.
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/engine/math.h"

namespace platform::physics_detail {

inline btVector3 toBullet(Vector3 v) {
  return {v.x, v.y, v.z};
}
inline Vector3 fromBullet(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBullet(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quaternion fromBullet(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform toBullet(Quaternion rotation, Vector3 position) {
  return btTransform(toBullet(rotation), toBullet(position));
}

}  // namespace platform::physics_detail
