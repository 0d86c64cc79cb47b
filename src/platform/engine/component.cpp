// Component activation, timed steps and named operations.
#include "platform/engine/component.h"

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace platform {

// Components reach their world through the owner, so most calls here need the component to be
// attached first. Timed steps go to the world's timers, and named ones are run through
// callOperation when they fall due. The base frame callbacks do no work of their own: running one
// shows that it was not overridden, and it marks itself to be skipped.
World& Component::world() const { return owner_->world(); }

void Component::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // The flag changes before this call, so isActiveAndEnabled already gives the new answer inside
  // it.
  world().syncComponent(*this);
}

void Component::FixedUpdate() {
  leaveFrameList(FrameCallback::FixedUpdate);
}

void Component::Update() {
  leaveFrameList(FrameCallback::Update);
}

void Component::LateUpdate() {
  leaveFrameList(FrameCallback::LateUpdate);
}

void Component::OnGUI(GuiPass) {
  leaveFrameList(FrameCallback::OnGUI);
}

// Each callback has one bit, its enum value being the shift: LateUpdate is 2, so it sets mask 4,
// which runsFrameCallback then reads as "skip".
void Component::leaveFrameList(FrameCallback callback) {
  skippedCallbacks_ |= 1u << static_cast<unsigned>(callback);
  // Without an owner, world() would dereference null.
  if (owner_) world().frameListsToTrim_ = true;
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyQueued_ && owner_->activeInHierarchy();
}

void Component::Invoke(std::function<void()> action, float delaySeconds) {
  world().timers().add(*this, {}, std::move(action), world().time() + delaySeconds, 0.0f);
}

void Component::Invoke(std::string_view operation, float delaySeconds) {
  InvokeRepeating(operation, delaySeconds, 0.0f);
}

void Component::InvokeRepeating(std::string_view operation, float delaySeconds,
                                float repeatSeconds) {
  // The name is checked when the step is scheduled, so bindOperation must come before Invoke.
  if (!hasOperation(operation)) {
    Log::warning("\"{}\" has no operation \"{}\" to invoke", owner_->name(), operation);
    return;
  }
  std::string name(operation);
  // The lambda holds its own copy of the name and looks the operation up when it fires, so a
  // rebinding made meanwhile takes effect.
  world().timers().add(*this, name, [this, name] { callOperation(name); },
                       world().time() + delaySeconds, repeatSeconds);
}

void Component::CancelInvoke() { world().timers().cancel(*this); }

void Component::CancelInvoke(std::string_view operation) {
  world().timers().cancel(*this, operation);
}

bool Component::IsInvoking(std::string_view operation) const {
  return owner_->world().timers().has(*this, operation);
}

void Component::bindOperation(std::string name, std::function<void()> operation) {
  operations_[std::move(name)] = std::move(operation);
}

bool Component::hasOperation(std::string_view operation) const {
  return operations_.find(std::string(operation)) != operations_.end();
}

bool Component::callOperation(std::string_view operation) {
  auto it = operations_.find(std::string(operation));
  if (it == operations_.end()) return false;
  auto action = it->second;  // the operation may rebind itself
  action();
  return true;
}

}  // namespace platform
