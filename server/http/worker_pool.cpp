// The task queue and the stack of idle threads, under one mutex held only to push or pop.
#include "server/http/worker_pool.h"

namespace server {

// Notified under the lock: once it is released the woken thread may leave and end its Idle.
void WorkerPool::Idle::wake() {
  std::lock_guard lock(mutex_);
  awake_ = true;
  woken_.notify_one();
}

void WorkerPool::Idle::sleep() {
  std::unique_lock lock(mutex_);
  woken_.wait(lock, [this] { return awake_; });
  awake_ = false;
}

WorkerPool::WorkerPool(std::size_t threads) {
  threads_.reserve(threads);
  for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { loop(); });
}

WorkerPool::~WorkerPool() {
  join();
}

void WorkerPool::post(std::function<void()> task) {
  Idle* wake = nullptr;
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    if (!idle_.empty()) {
      wake = idle_.back();
      idle_.pop_back();
    }
  }
  if (wake) wake->wake();
}

void WorkerPool::join() {
  std::vector<Idle*> idle;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    idle.swap(idle_);
  }
  for (Idle* thread : idle) thread->wake();
  for (auto& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
}

void WorkerPool::loop() {
  Idle mine;
  std::unique_lock lock(mutex_);
  for (;;) {
    if (!tasks_.empty()) {
      auto task = std::move(tasks_.front());
      tasks_.pop_front();
      lock.unlock();
      task();
      lock.lock();
      continue;
    }
    if (stopping_) return;
    // Released once by whoever takes it off the stack; a thread that got there first may have
    // run the task meanwhile, and this one looks again.
    idle_.push_back(&mine);
    lock.unlock();
    mine.sleep();
    lock.lock();
  }
}

}  // namespace server
