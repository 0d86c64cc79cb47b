// Threads that run posted tasks, each idle thread waiting on a condition of its own: a post wakes
// exactly one thread, the one idle last. With one condition variable shared by every idle thread
// (asio's thread pool), a post could wait for threads woken before to be scheduled, and under load
// the request and payment threads queued behind each other there. A condition, not a
// std::binary_semaphore, whose wait spins through sched_yield before it sleeps.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

class WorkerPool {
 public:
  explicit WorkerPool(std::size_t threads);
  // Runs what is queued, then ends the threads.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void post(std::function<void()> task);
  // Runs what is queued and ends the threads; tasks posted meanwhile run too. Safe to call twice.
  void join();

 private:
  class Idle {
   public:
    void wake();
    void sleep();

   private:
    std::mutex mutex_;
    std::condition_variable woken_;
    bool awake_ = false;
  };

  void loop();

  std::mutex mutex_;
  std::deque<std::function<void()>> tasks_;
  std::vector<Idle*> idle_;  // the one idle last at the back
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace server
