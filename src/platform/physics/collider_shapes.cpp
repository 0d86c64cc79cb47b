// Bullet shapes for boxes, spheres, capsules and meshes, with the transform's scale baked in.
#include "platform/physics/collider_shapes.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/physics/bullet_convert.h"

namespace platform::physics_detail {

namespace {

// Degenerate sizes would give Bullet shapes it cannot collide; a tenth of a millimetre stands in.
constexpr float kMinimumExtent = 1e-4f;
// Bullet rounds convex shapes by this margin; kept well below the smallest extent of the shape.
constexpr float kDefaultMargin = 0.04f;
constexpr float kHullMargin = 0.01f;

float extent(float value) {
  return std::max(std::abs(value), kMinimumExtent);
}

float largest(Vector3 v) {
  return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

BuiltShape box(const BoxShapeSpec& spec, Vector3 scale) {
  const Vector3 half(extent(spec.size.x * scale.x * 0.5f), extent(spec.size.y * scale.y * 0.5f),
                     extent(spec.size.z * scale.z * 0.5f));
  auto shape = std::make_unique<btBoxShape>(toBullet(half));
  shape->setMargin(std::min(kDefaultMargin, 0.25f * std::min({half.x, half.y, half.z})));
  return {nullptr, std::move(shape), spec.center};
}

BuiltShape sphere(const SphereShapeSpec& spec, Vector3 scale) {
  return {nullptr, std::make_unique<btSphereShape>(extent(spec.radius * largest(scale))),
          spec.center};
}

BuiltShape capsule(const CapsuleShapeSpec& spec, Vector3 scale) {
  const int axis = std::clamp(spec.axis, 0, 2);
  const float across = std::max(std::abs(scale[(axis + 1) % 3]), std::abs(scale[(axis + 2) % 3]));
  const float radius = extent(spec.radius * across);
  // Bullet's capsule height is the distance between the two cap centres.
  const float straight = std::max(0.0f, std::abs(spec.height * scale[axis]) - 2.0f * radius);
  std::unique_ptr<btCollisionShape> shape;
  switch (axis) {
    case 0:
      shape = std::make_unique<btCapsuleShapeX>(radius, straight);
      break;
    case 1:
      shape = std::make_unique<btCapsuleShape>(radius, straight);
      break;
    default:
      shape = std::make_unique<btCapsuleShapeZ>(radius, straight);
      break;
  }
  return {nullptr, std::move(shape), spec.center};
}

BuiltShape mesh(const MeshShapeSpec& spec, Vector3 scale, bool convex) {
  const auto& vertices = *spec.vertices;
  const auto& indices = *spec.indices;
  if (indices.empty()) return {};
  if (convex) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (std::uint32_t index : indices) hull->addPoint(toBullet(vertices[index] * scale), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    hull->setMargin(kHullMargin);
    return {nullptr, std::move(hull), Vector3(0.0f)};
  }
  auto triangles = std::make_unique<btTriangleMesh>();
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    triangles->addTriangle(toBullet(vertices[indices[i]] * scale),
                           toBullet(vertices[indices[i + 1]] * scale),
                           toBullet(vertices[indices[i + 2]] * scale));
  }
  auto shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
  return {std::move(triangles), std::move(shape), Vector3(0.0f)};
}

}  // namespace

BuiltShape buildShape(const ShapeSpec& spec, Vector3 scale, bool convex) {
  struct Builder {
    Vector3 scale;
    bool convex;
    BuiltShape operator()(const BoxShapeSpec& s) const { return box(s, scale); }
    BuiltShape operator()(const SphereShapeSpec& s) const { return sphere(s, scale); }
    BuiltShape operator()(const CapsuleShapeSpec& s) const { return capsule(s, scale); }
    BuiltShape operator()(const MeshShapeSpec& s) const { return mesh(s, scale, convex); }
  };
  return std::visit(Builder{scale, convex}, spec);
}

}  // namespace platform::physics_detail
