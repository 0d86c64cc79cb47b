// The trail's recent path: points laid as the object moves, dropped as they age.
#include "platform/render/trail_renderer.h"

#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/render/render_registry.h"

namespace platform {

void TrailRenderer::setTint(Vector4 rgba) {
  color = Vector3(rgba);
  alpha = rgba.a;
}

void TrailRenderer::sample(Vector3 position, double now) {
  while (count_ > 0 && now - points_[first_].time > static_cast<double>(time)) {
    first_ = (first_ + 1) % kMaxPoints;
    --count_;
  }
  if (!emitting) return;
  if (count_ > 0) {
    const Point& last = point(count_ - 1);
    if (glm::distance(last.position, position) < minVertexDistance) return;
  }
  if (count_ == kMaxPoints) {  // full: the oldest point makes room
    first_ = (first_ + 1) % kMaxPoints;
    --count_;
  }
  points_[(first_ + count_) % kMaxPoints] = {position, now};
  ++count_;
}

void TrailRenderer::LateUpdate() {
  sample(transform().position(), Time::time());
}

void TrailRenderer::OnEnable() {
  clear();
  RenderRegistry::enlist(RenderRegistry::trails, this);
}

void TrailRenderer::OnDisable() {
  RenderRegistry::delist(RenderRegistry::trails, this);
}

}  // namespace platform
