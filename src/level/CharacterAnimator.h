// A figure's animation switch: idle, walk or run, shared by every figure of the level.
#pragma once

#include "platform/engine/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

class CharacterAnimator : public platform::Component {
 public:
  int i_idleWalkRun = 0;  // 0 idle, 1 run, 2 walk
  platform::Ref<platform::Animator> anim;

  // One set for all figures: a call on any figure switches every figure.
  static inline bool walk = false;
  static inline bool idle = false;
  static inline bool run = false;

  CharacterAnimator();

  void Awake() override;
  void Update() override;

  void HumanBeingAICall();
  void ResetAnimatorIdle();
  void ResetAnimatorWalk();
  void SetRandomIdleNumber();
  void WalkTo() {}

 private:
  void setIdleNumber(int value);
};
