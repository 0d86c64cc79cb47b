// The common part of every collider: trigger flag, attached rigid body, physics-world membership.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace platform {

class Rigidbody;
class PhysicsWorld;

namespace physics_detail {
struct ColliderEntry;
}

// A collider's shape in the local space of its object, before the transform's scale.
struct BoxShapeSpec {
  Vector3 center;
  Vector3 size;
};
struct SphereShapeSpec {
  Vector3 center;
  float radius;
};
struct CapsuleShapeSpec {
  Vector3 center;
  float radius;
  float height;  // end to end, caps included
  int axis;      // 0 = x, 1 = y, 2 = z
};
struct MeshShapeSpec {
  const std::vector<Vector3>* vertices;
  const std::vector<std::uint32_t>* indices;  // three per triangle
};
using ShapeSpec = std::variant<BoxShapeSpec, SphereShapeSpec, CapsuleShapeSpec, MeshShapeSpec>;

// A collider takes part in physics while it is enabled and its object is active: it joins the
// current PhysicsWorld in OnEnable and leaves it in OnDisable. The object's world pose and scale
// place it; moving the object by its transform is seen by the next physics step.
//
// A collider belongs to the nearest enabled Rigidbody on its object or up its parents, if any;
// otherwise it is static. That is looked up again whenever a collider or a body joins or leaves
// the world; re-parenting a static collider under a body without that takes effect only then.
// Events go to every enabled component of the collider's object and of the object holding its
// rigid body; see PhysicsWorld for the rules.
class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool isTrigger);

  // The nearest enabled, active Rigidbody on this object or its parents, or nullptr.
  Rigidbody* attachedRigidbody() const;

  virtual ShapeSpec shapeSpec() const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Subclasses call this when a shape parameter changes, so the next step rebuilds the shape.
  void shapeChanged();

 private:
  friend class PhysicsWorld;

  bool isTrigger_ = false;
  physics_detail::ColliderEntry* entry_ = nullptr;  // set while registered with a PhysicsWorld
  std::uint64_t serial_ = 0;                        // of the last registration
};

}  // namespace platform
