// Panel events: a call a while after the panel is shown, one when it is hidden, one when its
// entrance animation completes.
#pragma once

#include "platform/engine/component.h"
#include "platform/ui/controls.h"

namespace rewards {

class OnEnableScriptLeaderboard : public platform::Component {
 public:
  float DelayTime = 0.0f;  // seconds
  platform::UiEvent<> InvokeFunc;
  platform::UiEvent<> InvokeDisFunc;
  platform::UiEvent<> OnAnimCompleteEvent;

  OnEnableScriptLeaderboard();
  void OnEnable() override;
  void OnDisable() override;

  void OnCompleteScene() { OnAnimCompleteEvent.invoke(); }
  // After half a second, hands the object's body to physics and starts its animation.
  void RigidBodyOn();
  void DestroyObject() { setEnabled(false); }
};

}  // namespace rewards
