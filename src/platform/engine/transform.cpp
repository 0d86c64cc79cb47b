// World-pose derivation and re-parenting.
#include "platform/engine/transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/game_object.h"

namespace platform {

// The local pose is what a transform stores; its world pose and world matrix are caches, derived
// up the parent chain on first read and marked stale down the subtree on every change. Setters
// that take world values convert them to local ones through the parent and then invalidate.
// Re-parenting reads the world pose first, changes the links, and writes the pose back if it is to
// stay.
Transform::Pose Transform::worldPose() const {
  if (poseStale_) {
    if (parent_) {
      const Pose p = parent_->worldPose();
      worldPose_ = {p.position + p.rotation * (p.scale * localPosition_),
                    glm::normalize(p.rotation * localRotation_), p.scale * localScale_};
    } else {
      worldPose_ = {localPosition_, localRotation_, localScale_};
    }
    poseStale_ = false;
  }
  return worldPose_;
}

void Transform::invalidateWorld() {
  // A stale transform has only stale descendants, so the walk stops there.
  if (poseStale_ && matrixStale_) return;
  // At least one cache has been read since the last change, and a child may have read the same
  // one, so the children must be told as well.
  poseStale_ = true;
  matrixStale_ = true;
  for (Transform* child : children_) child->invalidateWorld();
}

void Transform::setPosition(Vector3 position) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(position) : position;
  invalidateWorld();
}

void Transform::setRotation(Quaternion rotation) {
  // Undoes the parent's rotation, so that worldPose's parent-times-local product gives back the
  // requested one.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
  invalidateWorld();
}

void Transform::setPositionAndRotation(Vector3 position, Quaternion rotation) {
  setPosition(position);
  setRotation(rotation);
}

Matrix4 Transform::localMatrix() const {
  Matrix4 m = glm::translate(Matrix4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

Matrix4 Transform::localToWorldMatrix() const {
  if (matrixStale_) {
    // This multiplies full matrices, so it carries the skew that a rotated child gets under an
    // unevenly scaled parent; worldPose leaves that out.
    worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * localMatrix() : localMatrix();
    matrixStale_ = false;
    ++matrixRevision_;
  }
  return worldMatrix_;
}

std::uint64_t Transform::matrixRevision() const {
  // Deriving a stale matrix first lets a pending change show in the number, even if nobody has
  // read the matrix yet.
  if (matrixStale_) localToWorldMatrix();
  return matrixRevision_;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::transformPoint(Vector3 local) const {
  const Pose p = worldPose();
  return p.position + p.rotation * (p.scale * local);
}

Vector3 Transform::inverseTransformPoint(Vector3 world) const {
  const Pose p = worldPose();
  const Vector3 unrotated = glm::inverse(p.rotation) * (world - p.position);
  Vector3 local;
  for (int i = 0; i < 3; ++i) {
    // A flattened axis cannot be undone, so it gives 0 instead of a division by zero: scale (2, 0,
    // 1) and unrotated (6, 5, 3) give (3, 0, 3).
    local[i] = std::abs(p.scale[i]) > 1e-12f ? unrotated[i] / p.scale[i] : 0.0f;
  }
  return local;
}

Vector3 Transform::inverseTransformDirection(Vector3 world) const {
  return glm::inverse(rotation()) * world;
}

void Transform::rotateAround(Vector3 point, Vector3 axis, float degrees) {
  const Quaternion turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // Both arguments are computed from the old pose before either is set. About the origin, 90
  // degrees round +Y takes (1, 0, 0) to (0, 0, -1).
  setPositionAndRotation(point + turn * (position() - point), turn * rotation());
}

void Transform::lookAt(Vector3 worldTarget, Vector3 worldUp) {
  setRotation(lookRotation(worldTarget - position(), worldUp));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && (newParent == this || newParent->isChildOf(*this))) return;  // no cycles
  // The world pose and the active state must be read before detaching, because both can depend on
  // the old parent.
  const Pose world = worldPose();
  const bool wasActive = owner_.activeInHierarchy();
  detachFromParent();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  invalidateWorld();
  if (worldPositionStays) {
    setPositionAndRotation(world.position, world.rotation);
    const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3(1.0f);
    for (int i = 0; i < 3; ++i) {
      // Dividing by the parent's scale keeps the world scale: 2 under a parent of 4 becomes 0.5.
      // Where the parent's axis is nearly 0, the world value is used as the local one.
      localScale_[i] = std::abs(parentScale[i]) > 1e-6f ? world.scale[i] / parentScale[i] : world.scale[i];
    }
    invalidateWorld();
  }
  owner_.onHierarchyChanged(wasActive);
}

void Transform::detachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  // Erasing this way keeps the remaining siblings in order, which decides child(index) and the
  // first match in find.
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  invalidateWorld();
}

// Each path segment is matched against direct children only. If a child matches the head but the
// rest fails below it, the search goes on to later siblings of the same name, so "a/b" can be
// found under a second "a".
Transform* Transform::find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->owner_.name() == head) {
      if (slash == std::string_view::npos) return c;
      if (Transform* found = c->find(path.substr(slash + 1))) return found;
    }
  }
  return nullptr;
}

// All direct children are compared before any subtree is entered, so a near match beats one deeper
// under an earlier sibling.
Transform* Transform::findDeep(std::string_view name) const {
  for (Transform* c : children_) {
    if (c->owner_.name() == name) return c;
  }
  for (Transform* c : children_) {
    if (Transform* found = c->findDeep(name)) return found;
  }
  return nullptr;
}

// The walk starts at this transform, so a transform counts as a child of itself.
bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

}  // namespace platform
