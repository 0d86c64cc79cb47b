// Hand-offs to idle threads, and a queue for when none is idle.
#include "server/payouts/payment_threads.h"

#include <algorithm>
#include <utility>

namespace server {

PaymentThreads::PaymentThreads(std::size_t threads) {
  threads_.reserve(std::max<std::size_t>(threads, 1));
  for (std::size_t i = 0; i < std::max<std::size_t>(threads, 1); ++i) {
    threads_.emplace_back([this] { loop(); });
  }
}

PaymentThreads::~PaymentThreads() {
  join();
}

void PaymentThreads::post(std::function<void()> work) {
  std::unique_lock lock(mutex_);
  if (idle_.empty()) {
    queue_.push_back(std::move(work));
    return;
  }
  Idle* idle = idle_.back();
  idle_.pop_back();
  idle->work = std::move(work);
  lock.unlock();
  idle->woken.notify_one();
}

void PaymentThreads::join() {
  std::vector<Idle*> woken;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
    woken.swap(idle_);
  }
  for (Idle* idle : woken) idle->woken.notify_one();
  for (auto& thread : threads_) thread.join();
}

void PaymentThreads::loop() {
  Idle self;
  std::unique_lock lock(mutex_);
  for (;;) {
    std::function<void()> work;
    if (!queue_.empty()) {
      work = std::move(queue_.front());
      queue_.pop_front();
    } else if (stopping_) {
      return;
    } else {
      idle_.push_back(&self);
      self.woken.wait(lock, [&] { return self.work || stopping_; });
      // Stopping wakes only the idle, and hands none of them work.
      if (!self.work) continue;
      work = std::exchange(self.work, nullptr);
    }
    lock.unlock();
    work();
    lock.lock();
  }
}

}  // namespace server
