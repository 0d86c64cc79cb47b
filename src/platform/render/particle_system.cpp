// Starting and stopping particles; where they are is worked out when they are drawn.
#include "platform/render/particle_system.h"

#include "platform/engine/time.h"
#include "platform/render/render_registry.h"

namespace platform {

void ParticleSystem::play() {
  playing_ = true;
  startTime_ = Time::time();
}

void ParticleSystem::stop() {
  playing_ = false;
}

bool ParticleSystem::visible() const {
  if (!playing_ || count <= 0) return false;
  if (kind == Kind::Rain || kind == Kind::Snow) return true;
  return Time::time() - startTime_ < static_cast<double>(lifetime);
}

void ParticleSystem::OnEnable() {
  RenderRegistry::enlist(RenderRegistry::particles, this);
  if (playOnEnable) play();
}

void ParticleSystem::OnDisable() {
  RenderRegistry::delist(RenderRegistry::particles, this);
  playing_ = false;
}

}  // namespace platform
