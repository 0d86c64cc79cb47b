// Jobs of concurrent callers run in batches on the callers' own threads. While fewer than
// `maxRunning` batches are under way, a waiting caller runs a batch of the jobs waiting, oldest
// first; callers arriving meanwhile wait and go in a later batch. An idle system runs a job at
// once on its caller's thread, a busy one pays for one round trip or commit per batch.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace server {

template <class Job>
class BatchRunner {
 public:
  using RunBatch = std::function<void(std::vector<Job*>&)>;
  // Jobs of one key never run at the same time; without a key function any may.
  using KeyOf = std::function<std::string_view(const Job&)>;

  BatchRunner(std::size_t maxBatch, int maxRunning, RunBatch runBatch, KeyOf keyOf = {})
      : maxBatch_(maxBatch),
        maxRunning_(maxRunning),
        runBatch_(std::move(runBatch)),
        keyOf_(std::move(keyOf)) {}

  // Returns once `job` has run in a batch; rethrows what its batch threw.
  void run(Job& job) {
    auto mine = std::make_shared<Waiting>(job);
    std::unique_lock lock(mutex_);
    queue_.push_back(mine);
    while (!mine->done) {
      auto batch = running_ < maxRunning_ ? take() : Waiters{};
      if (batch.empty()) {
        mine->woken.wait(lock);
        continue;
      }
      ++running_;
      auto others = toWake();
      lock.unlock();
      wake(others);
      std::vector<Job*> jobs;
      jobs.reserve(batch.size());
      for (const auto& waiting : batch) jobs.push_back(&waiting->job);
      std::exception_ptr error;
      try {
        runBatch_(jobs);
      } catch (...) {
        error = std::current_exception();
      }
      lock.lock();
      --running_;
      for (const auto& waiting : batch) {
        if (keyOf_) underWay_.erase(keyOf_(waiting->job));
        waiting->error = error;
        waiting->done = true;
      }
      others = toWake();
      lock.unlock();
      wake(batch);
      wake(others);
      lock.lock();
    }
    lock.unlock();
    if (mine->error) std::rethrow_exception(mine->error);
  }

 private:
  // Shared with whoever wakes it, so that it can be woken after the lock is let go: a thread
  // woken while the waker holds the lock would only block on it again.
  struct Waiting {
    explicit Waiting(Job& job) : job(job) {}
    Job& job;
    std::condition_variable woken;
    bool done = false;
    std::exception_ptr error;
  };
  using Waiters = std::vector<std::shared_ptr<Waiting>>;

  // Up to maxBatch waiting jobs whose keys no batch under way holds, oldest first.
  Waiters take() {
    Waiters batch;
    for (auto it = queue_.begin(); it != queue_.end() && batch.size() < maxBatch_;) {
      if (!keyOf_ || underWay_.insert(keyOf_((*it)->job)).second) {
        batch.push_back(std::move(*it));
        it = queue_.erase(it);
      } else {
        ++it;
      }
    }
    return batch;
  }

  // As many of the oldest waiting callers as batches may still start; whichever runs first takes
  // the jobs waiting. Waking only the oldest would start one batch per wake-up while the other
  // free slots waited for it to be scheduled.
  Waiters toWake() const {
    Waiters woken;
    for (auto it = queue_.begin();
         it != queue_.end() && static_cast<int>(woken.size()) + running_ < maxRunning_; ++it) {
      woken.push_back(*it);
    }
    return woken;
  }

  static void wake(const Waiters& waiters) {
    for (const auto& waiting : waiters) waiting->woken.notify_one();
  }

  const std::size_t maxBatch_;
  const int maxRunning_;
  const RunBatch runBatch_;
  const KeyOf keyOf_;
  std::mutex mutex_;
  std::deque<std::shared_ptr<Waiting>> queue_;
  std::unordered_set<std::string_view> underWay_;
  int running_ = 0;
};

}  // namespace server
