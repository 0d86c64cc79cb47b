// Vector, quaternion and matrix types of the engine, on GLM.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 kRight{1.0f, 0.0f, 0.0f};

// Rotation from Euler angles in degrees, applied Z, then X, then Y (yaw last).
Quaternion eulerDegrees(Vector3 degrees);
inline Quaternion eulerDegrees(float x, float y, float z) { return eulerDegrees({x, y, z}); }

// Euler angles in degrees, each in [0, 360), the inverse of eulerDegrees.
Vector3 toEulerDegrees(Quaternion rotation);

// Rotation whose forward axis points along `forward`, keeping `up` as near upward as it can.
Quaternion lookRotation(Vector3 forward, Vector3 up = kUp);

// Signed smallest difference b - a between two angles in degrees, in (-180, 180].
float deltaAngle(float a, float b);

}  // namespace platform
