// Tween handle settings, looked up by id so that an ended tween ignores them.
#include "platform/engine/tween_handle.h"

#include "platform/core/log.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/tween.h"

namespace platform {

TweenState* TweenHandle::tween() const {
  TweenRunner* r = runner();
  return r ? r->find(id_) : nullptr;
}

TweenHandle& TweenHandle::setDelay(float seconds) {
  if (TweenState* t = tween(); t && !t->started) t->delay = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

TweenHandle& TweenHandle::setEase(Ease ease) {
  if (TweenState* t = tween()) t->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::setOnComplete(std::function<void()> action) {
  if (TweenState* t = tween()) t->onComplete = std::move(action);
  return *this;
}

TweenHandle& TweenHandle::setOnComplete(Component& receiver, std::function<void()> action) {
  return setOnComplete([alive = Ref<Component>(receiver), action = std::move(action)] {
    if (alive) action();
  });
}

TweenHandle& TweenHandle::setLoopPingPong(int roundTrips) {
  if (TweenState* t = tween()) {
    t->pingPong = true;
    t->legsLeft = roundTrips > 0 ? 2 * roundTrips : kForever;
  }
  return *this;
}

TweenHandle& TweenHandle::setLoopRestart(int runs) {
  if (TweenState* t = tween()) {
    t->pingPong = false;
    t->legsLeft = runs > 0 ? runs : kForever;
  }
  return *this;
}

TweenHandle& TweenHandle::setOrientToPath(float lookAhead) {
  TweenState* t = tween();
  if (!t) return *this;
  if (t->kind != TweenKind::Path) {
    Log::warning("only path tweens turn to face their path; \"{}\" keeps its rotation",
                 t->object ? t->object->name() : std::string());
    return *this;
  }
  t->lookAhead = lookAhead > 0.0f ? lookAhead : 0.0f;
  return *this;
}

void TweenHandle::cancel() {
  if (TweenRunner* r = runner()) r->cancel(id_);
}

bool TweenHandle::isRunning() const {
  return tween() != nullptr;
}

}  // namespace platform
