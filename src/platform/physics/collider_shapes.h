// Bullet shapes built from collider shape descriptions and the transform's scale.
#pragma once

#include <memory>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include "platform/physics/collider.h"

namespace platform::physics_detail {

struct BuiltShape {
  std::unique_ptr<btTriangleMesh> mesh;  // triangles a mesh shape refers to; outlives `shape`
  std::unique_ptr<btCollisionShape> shape;
  Vector3 center{0.0f};  // offset of the shape in its object's unscaled local space
};

// Builds the shape of `spec` at `scale`. With `convex`, a mesh becomes its convex hull.
// An empty mesh gives no shape.
BuiltShape buildShape(const ShapeSpec& spec, Vector3 scale, bool convex);

}  // namespace platform::physics_detail
