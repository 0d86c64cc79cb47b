// What the physics world keeps for each registered collider and rigid body.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/engine/math.h"
#include "platform/physics/collider_shapes.h"

namespace platform {
class Collider;
class Rigidbody;
}  // namespace platform

namespace platform::physics_detail {

struct BodyEntry;

// What the user pointer of a Bullet object names.
struct WorldObject {
  enum class Kind { Collider, Body };
  explicit WorldObject(Kind kind) : kind(kind) {}
  Kind kind;
};

// A collider with a rigid body that is solid is a child shape of the body's compound; every
// other collider (static, or a trigger) has a collision object of its own.
struct ColliderEntry : WorldObject {
  ColliderEntry(Collider& collider, std::uint64_t serial, std::uint64_t objectId)
      : WorldObject(Kind::Collider), collider(&collider), serial(serial), objectId(objectId) {}

  Collider* collider;
  std::uint64_t serial;    // order of registration: ties between colliders of one object
  std::uint64_t objectId;  // the collider's object
  bool dirty = true;       // shape or role to be rebuilt before the next step

  // As last built.
  bool trigger = false;
  BodyEntry* body = nullptr;
  int childIndex = -1;  // place in the body's compound, or -1
  BuiltShape shape;
  std::unique_ptr<btCollisionObject> object;
  // The pose it was placed from: the object's world matrix for an own object, the matrix of
  // local transforms up to the body's object for a compound child.
  Matrix4 placedMatrix{0.0f};
  std::uint64_t seenRevision = 0;  // of the transform's matrix when last compared with it
  Vector3 builtScale{0.0f};
};

struct BodyEntry : WorldObject {
  explicit BodyEntry(Rigidbody& rigidbody) : WorldObject(Kind::Body), rigidbody(&rigidbody) {}

  Rigidbody* rigidbody;
  bool dirty = true;  // compound or role to be rebuilt before the next step

  // As last built.
  bool kinematic = false;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderEntry*> children;  // in compound order
  bool inWorld = false;
  Matrix4 placedMatrix{0.0f};  // the object's world matrix when last placed or written back
  std::uint64_t seenRevision = 0;  // of the transform's matrix when last compared with it
  Vector3 builtScale{0.0f};
  btTransform syncedPose = btTransform::getIdentity();  // Bullet pose that matches the transform
  bool movedBySolver = false;                           // written back in the current step
};

// The collider behind one side of a contact or ray hit: a compound child by its index.
const ColliderEntry* colliderAt(const btCollisionObject& object, int childIndex);

}  // namespace platform::physics_detail
