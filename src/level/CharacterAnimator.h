// A figure's animation switch: idle, walk or run, shared by every figure of the level.
#pragma once

#include "level/LevelPart.h"
#include "platform/engine/animator.h"
#include "platform/engine/object_ref.h"

namespace level {

class CharacterAnimator : public LevelPart {
 public:
  int i_idleWalkRun = 0;  // 0 idle, 1 run, 2 walk
  platform::Ref<platform::Animator> anim;

  explicit CharacterAnimator(LevelState& state);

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

}  // namespace level
