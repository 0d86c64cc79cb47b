// Timed steps run in due order, in scaled game time.
#include "platform/engine/timer_queue.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace platform {

// Waiting steps sit in timers_; runDue moves the due ones into due_, sorts them and runs them from
// there. A step may therefore add timers while the batch runs, and a cancel has to reach both
// lists: it erases waiting entries but only marks those in the batch, which is being walked by
// index.
void TimerQueue::add(Component& owner, std::string name, std::function<void()> action, double due,
                     float repeatSeconds) {
  timers_.push_back(
      {Ref<Component>(owner), &owner, std::move(name), std::move(action), due, repeatSeconds,
       nextSequence_++, false});
}

void TimerQueue::cancel(const Component& owner) {
  std::erase_if(timers_, [&](const Timer& t) { return t.ownerKey == &owner; });
  for (auto& t : due_) {
    if (t.ownerKey == &owner) t.cancelled = true;
  }
}

void TimerQueue::cancel(const Component& owner, std::string_view name) {
  std::erase_if(timers_, [&](const Timer& t) { return t.ownerKey == &owner && t.name == name; });
  for (auto& t : due_) {
    if (t.ownerKey == &owner && t.name == name) t.cancelled = true;
  }
}

bool TimerQueue::has(const Component& owner, std::string_view name) const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](const Timer& t) { return t.ownerKey == &owner && t.name == name; });
}

void TimerQueue::runDue(double now) {
  due_.clear();
  std::erase_if(timers_, [&](Timer& t) {
    Component* owner = t.owner.get();
    if (!owner) return true;
    if (t.due > now + kDueTolerance || !owner->gameObject().activeInHierarchy()) return false;
    due_.push_back(std::move(t));
    return true;
  });
  std::sort(due_.begin(), due_.end(), [](const Timer& a, const Timer& b) {
    // Equal due times run in the order they were added; std::sort alone would not keep it.
    return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
  });
  // Index loop: a step may cancel a later one of this batch.
  for (std::size_t i = 0; i < due_.size(); ++i) {
    if (due_[i].cancelled || !due_[i].owner.get()) continue;
    auto action = due_[i].action;
    if (due_[i].repeat > 0.0f) {
      Timer again = due_[i];
      // The next run is queued before the action, so a step that cancels itself also removes its
      // repeat. A late repeat runs once, not once per missed period: due 1.0, repeat 0.5 and now
      // 3.0 give 3.0.
      again.due = std::max(again.due + again.repeat, now);
      again.sequence = nextSequence_++;
      timers_.push_back(std::move(again));
    }
    action();
  }
  due_.clear();
}

}  // namespace platform
