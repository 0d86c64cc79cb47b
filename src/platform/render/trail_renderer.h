// A ribbon laid behind a moving object along its recent path, such as the wake behind a boat.
#pragma once

#include <array>
#include <cstddef>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/tintable.h"

namespace platform {

class TrailRenderer : public Component, public Tintable {
 public:
  static constexpr std::size_t kMaxPoints = 512;

  struct Point {
    Vector3 position{0.0f};
    double time = 0.0;
  };

  float time = 2.5f;        // seconds a point of the trail lives
  float startWidth = 1.6f;  // at the object
  float endWidth = 5.0f;    // at the oldest point: a wake spreads
  Vector3 color{0.93f, 0.97f, 1.0f};
  float alpha = 0.8f;
  float minVertexDistance = 0.6f;  // the object must move this far before a new point is laid
  bool emitting = true;

  Vector4 tint() const override { return {color, alpha}; }
  void setTint(Vector4 rgba) override;

  void clear() { count_ = 0; }
  // Lays a point at the object's position unless it is too close to the last one, and drops
  // points older than `time`.
  void sample(Vector3 position, double now);
  std::size_t pointCount() const { return count_; }
  // Oldest first.
  const Point& point(std::size_t index) const { return points_[(first_ + index) % kMaxPoints]; }

  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::array<Point, kMaxPoints> points_{};
  std::size_t first_ = 0;
  std::size_t count_ = 0;
};

}  // namespace platform
