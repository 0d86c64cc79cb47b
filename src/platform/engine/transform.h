// Local and world pose of a scene object, and its place in the hierarchy.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace platform {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  Vector3 localEulerAngles() const { return toEulerDegrees(localRotation_); }
  void setLocalPosition(Vector3 position) {
    localPosition_ = position;
    invalidateWorld();
  }
  void setLocalRotation(Quaternion rotation) {
    localRotation_ = glm::normalize(rotation);
    invalidateWorld();
  }
  void setLocalScale(Vector3 scale) {
    localScale_ = scale;
    invalidateWorld();
  }
  void setLocalEulerAngles(Vector3 degrees) { setLocalRotation(eulerDegrees(degrees)); }

  Vector3 position() const { return worldPose().position; }
  Quaternion rotation() const { return worldPose().rotation; }
  Vector3 eulerAngles() const { return toEulerDegrees(rotation()); }
  Vector3 lossyScale() const { return worldPose().scale; }
  void setPosition(Vector3 position);
  void setRotation(Quaternion rotation);
  void setEulerAngles(Vector3 degrees) { setRotation(eulerDegrees(degrees)); }
  void setPositionAndRotation(Vector3 position, Quaternion rotation);

  Vector3 forward() const { return rotation() * kForward; }
  Vector3 right() const { return rotation() * kRight; }
  Vector3 up() const { return rotation() * kUp; }

  Matrix4 localMatrix() const;
  Matrix4 localToWorldMatrix() const;
  // Changes each time the world matrix is derived anew, as it is after any change here or above:
  // while it stays the same, so does the matrix.
  std::uint64_t matrixRevision() const;
  Matrix4 worldToLocalMatrix() const;
  Vector3 transformPoint(Vector3 local) const;
  Vector3 inverseTransformPoint(Vector3 world) const;
  Vector3 transformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 inverseTransformDirection(Vector3 world) const;

  void translate(Vector3 worldOffset) { setPosition(position() + worldOffset); }
  // Rotates by `degrees` about the object's own axes (Z, X, then Y).
  void rotateLocal(Vector3 degrees) { setLocalRotation(localRotation_ * eulerDegrees(degrees)); }
  void rotateAround(Vector3 point, Vector3 axis, float degrees);
  void lookAt(Vector3 worldTarget, Vector3 worldUp = kUp);

  // World position, rotation and scale, derived from the parent's (scale without skew).
  struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  Pose worldPose() const;

  Transform* parent() const { return parent_; }
  Transform& root();
  // Re-parents; with worldPositionStays the world pose is kept, otherwise the local pose is.
  void setParent(Transform* newParent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int index) const { return children_.at(index); }
  // Finds a descendant by name or by a "a/b/c" path of names, active or not.
  Transform* find(std::string_view path) const;
  // Depth-first search of the whole subtree by name, active or not.
  Transform* findDeep(std::string_view name) const;
  bool isChildOf(const Transform& other) const;

 private:
  friend class GameObject;
  friend class World;
  void detachFromParent();
  // Marks the world pose and matrix of this subtree for derivation on the next read.
  void invalidateWorld();

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0.0f};
  Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 localScale_{1.0f};
  // Derived from the parents on first read after a change here or above. Whenever a transform's
  // cache is stale, so are the caches of all its descendants.
  mutable Pose worldPose_{};
  mutable Matrix4 worldMatrix_{1.0f};
  mutable std::uint64_t matrixRevision_ = 0;
  mutable bool poseStale_ = true;
  mutable bool matrixStale_ = true;
};

}  // namespace platform
