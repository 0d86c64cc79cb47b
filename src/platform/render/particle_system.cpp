// Starting and stopping particles; where they are is worked out when they are drawn.
#include "platform/render/particle_system.h"

#include "platform/engine/time.h"
#include "platform/render/render_registry.h"

namespace platform {

namespace {

struct KindDefaults {
  int count;
  Vector4 color;
  float size;
  float speed;
  float lifetime;
};

KindDefaults defaultsFor(ParticleSystem::Kind kind) {
  switch (kind) {
    case ParticleSystem::Kind::Snow:
      return {5000, {1.0f, 1.0f, 1.0f, 0.9f}, 0.09f, 1.6f, 0.0f};
    case ParticleSystem::Kind::Sparks:
      return {120, {1.0f, 0.85f, 0.25f, 1.0f}, 0.3f, 6.0f, 0.8f};
    case ParticleSystem::Kind::Confetti:
      return {250, {1.0f, 1.0f, 1.0f, 1.0f}, 0.18f, 7.0f, 2.5f};
    case ParticleSystem::Kind::Rain:
      break;
  }
  return {2500, {0.75f, 0.80f, 0.88f, 0.55f}, 0.04f, 16.0f, 0.0f};
}

}  // namespace

ParticleSystem::ParticleSystem(Kind k) : kind(k) {
  const KindDefaults d = defaultsFor(k);
  count = d.count;
  color = d.color;
  size = d.size;
  speed = d.speed;
  lifetime = d.lifetime;
}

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
