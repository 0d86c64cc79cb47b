// The panel events and the body release.
#include "rewards/OnEnableScriptLeaderboard.h"

#include "platform/engine/animator.h"
#include "platform/engine/game_object.h"
#include "platform/physics/rigidbody.h"

namespace rewards {

namespace {

constexpr float kReleaseDelay = 0.5f;

}  // namespace

OnEnableScriptLeaderboard::OnEnableScriptLeaderboard() {
  bindOperation("OnCompleteScene", [this] { OnCompleteScene(); });
  bindOperation("RigidBodyOn", [this] { RigidBodyOn(); });
  bindOperation("DestroyObject", [this] { DestroyObject(); });
}

void OnEnableScriptLeaderboard::OnEnable() {
  Invoke([this] { InvokeFunc.invoke(); }, DelayTime);
}

void OnEnableScriptLeaderboard::OnDisable() {
  CancelInvoke();
  InvokeDisFunc.invoke();
}

void OnEnableScriptLeaderboard::RigidBodyOn() {
  Invoke(
      [this] {
        if (auto* body = gameObject().getComponent<platform::Rigidbody>()) {
          body->setIsKinematic(false);
        }
        if (auto* animator = gameObject().getComponent<platform::Animator>()) {
          animator->setEnabled(true);
        }
      },
      kReleaseDelay);
}

}  // namespace rewards
