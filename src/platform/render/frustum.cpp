// Planes taken from the rows of the view-projection matrix.
#include "platform/render/frustum.h"

namespace platform {

Frustum::Frustum(const Matrix4& m) {
  const Vector4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const Vector4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const Vector4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const Vector4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  for (Vector4& p : planes_) p /= glm::length(Vector3(p));
}

bool Frustum::intersectsSphere(Vector3 center, float radius) const {
  for (const Vector4& p : planes_) {
    if (glm::dot(Vector3(p), center) + p.w < -radius) return false;
  }
  return true;
}

bool Frustum::intersectsHull(std::span<const Vector3> points) const {
  for (const Vector4& p : planes_) {
    bool allOutside = true;
    for (const Vector3& point : points) {
      if (glm::dot(Vector3(p), point) + p.w >= 0.0f) {
        allOutside = false;
        break;
      }
    }
    if (allOutside) return false;
  }
  return true;
}

}  // namespace platform
