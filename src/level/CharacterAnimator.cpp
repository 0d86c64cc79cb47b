// Setting a figure's animator parameters from the shared idle, walk and run switches.
#include "level/CharacterAnimator.h"

#include "platform/engine/game_object.h"
#include "platform/engine/random.h"

namespace level {

namespace {

constexpr const char* kIdleNumber = "IdleNumber";
constexpr const char* kIdleWalkRun = "IdleWalkRun";
constexpr int kMoving = 100;  // an idle number no idle pose uses
constexpr int kIdlePoses = 11;

}  // namespace

CharacterAnimator::CharacterAnimator(LevelState& state) : LevelPart(state) {
  bindOperation("HumanBeingAICall", [this] { HumanBeingAICall(); });
  bindOperation("ResetAnimatorIdle", [this] { ResetAnimatorIdle(); });
  bindOperation("ResetAnimatorWalk", [this] { ResetAnimatorWalk(); });
  bindOperation("SetRandomIdleNumber", [this] { SetRandomIdleNumber(); });
  bindOperation("WalkTo", [this] { WalkTo(); });
}

void CharacterAnimator::Awake() {
  if (anim) return;
  anim = gameObject().getComponent<platform::Animator>();
  if (!anim) anim = &gameObject().addComponent<platform::Animator>();
}

void CharacterAnimator::Update() {
  // Later switches win.
  if (state_.walk) i_idleWalkRun = 2;
  if (state_.idle) {
    i_idleWalkRun = 0;
    setIdleNumber(0);
  }
  if (state_.run) i_idleWalkRun = 1;
  platform::Animator* animator = anim.get();
  if (animator && animator->getInteger(kIdleWalkRun) != i_idleWalkRun) {
    animator->setInteger(kIdleWalkRun, i_idleWalkRun);
  }
}

void CharacterAnimator::HumanBeingAICall() {
  state_.run = true;
  state_.walk = false;
  state_.idle = false;
  setIdleNumber(kMoving);
}

void CharacterAnimator::ResetAnimatorIdle() {
  state_.idle = true;
  state_.walk = false;
  state_.run = false;
  setIdleNumber(0);
}

void CharacterAnimator::ResetAnimatorWalk() {
  state_.walk = true;
  state_.idle = false;
  state_.run = false;
  setIdleNumber(kMoving);
}

void CharacterAnimator::SetRandomIdleNumber() {
  setIdleNumber(platform::Random::range(0, kIdlePoses));
}

void CharacterAnimator::setIdleNumber(int value) {
  if (platform::Animator* animator = anim.get()) animator->setInteger(kIdleNumber, value);
}

}  // namespace level
