// A rigid body: the colliders on its object and below move with it as one body.
#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace platform {

namespace physics_detail {
struct BodyEntry;
}

// Axes along or about which the solver may not move a body (world axes).
enum class RigidbodyConstraints : std::uint8_t {
  None = 0,
  FreezePositionX = 1 << 0,
  FreezePositionY = 1 << 1,
  FreezePositionZ = 1 << 2,
  FreezeRotationX = 1 << 3,
  FreezeRotationY = 1 << 4,
  FreezeRotationZ = 1 << 5,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) |
                                           static_cast<std::uint8_t>(b));
}
constexpr bool hasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) ==
         static_cast<std::uint8_t>(flag);
}

// A kinematic body follows its transform and is never pushed; it pushes dynamic bodies.
// A dynamic body is moved by the solver (gravity, velocity, contacts) and its pose is written
// back to the transform after each step; game code may still move it by its transform, which
// places the body there before the next step (its velocity is kept).
// Switching between the two clears the velocities.
class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  bool isKinematic() const { return isKinematic_; }
  void setIsKinematic(bool kinematic);

  float mass() const { return mass_; }
  void setMass(float mass);  // kilograms, above 0

  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool useGravity);

  // World units per second; a frozen axis keeps 0.
  Vector3 velocity() const;
  void setVelocity(Vector3 velocity);
  // Radians per second about each world axis; a frozen axis keeps 0.
  Vector3 angularVelocity() const;
  void setAngularVelocity(Vector3 velocity);

  // Share of the velocity lost per second, 0 to 1 (0 for none).
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);

  RigidbodyConstraints constraints() const { return constraints_; }
  void setConstraints(RigidbodyConstraints constraints);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  void propertiesChanged();

  bool isKinematic_ = false;
  float mass_ = 1.0f;
  bool useGravity_ = true;
  Vector3 velocity_{0.0f};
  Vector3 angularVelocity_{0.0f};
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  physics_detail::BodyEntry* entry_ = nullptr;  // set while registered with a PhysicsWorld
};

}  // namespace platform
