// Poses of a collider relative to the object of the rigid body it belongs to.
#pragma once

#include "platform/engine/math.h"
#include "platform/engine/transform.h"

namespace platform::physics_detail {

// The local matrices from just below `ancestor` down to `from`, multiplied.
Matrix4 chainMatrix(const Transform& from, const Transform& ancestor);
// The local rotations from just below `ancestor` down to `from`, multiplied.
Quaternion chainRotation(const Transform& from, const Transform& ancestor);

}  // namespace platform::physics_detail
