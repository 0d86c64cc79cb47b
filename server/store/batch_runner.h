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
    Waiting mine{job};
    std::unique_lock lock(mutex_);
    queue_.push_back(&mine);
    while (!mine.done) {
      auto batch = running_ < maxRunning_ ? take() : std::vector<Waiting*>{};
      if (batch.empty()) {
        mine.woken.wait(lock);
        continue;
      }
      ++running_;
      wakeNext();
      lock.unlock();
      std::vector<Job*> jobs;
      jobs.reserve(batch.size());
      for (Waiting* waiting : batch) jobs.push_back(&waiting->job);
      std::exception_ptr error;
      try {
        runBatch_(jobs);
      } catch (...) {
        error = std::current_exception();
      }
      lock.lock();
      --running_;
      for (Waiting* waiting : batch) {
        if (keyOf_) underWay_.erase(keyOf_(waiting->job));
        waiting->error = error;
        waiting->done = true;
        waiting->woken.notify_one();
      }
      wakeNext();
    }
    lock.unlock();
    if (mine.error) std::rethrow_exception(mine.error);
  }

 private:
  struct Waiting {
    explicit Waiting(Job& job) : job(job) {}
    Job& job;
    std::condition_variable woken;
    bool done = false;
    std::exception_ptr error;
  };

  // Up to maxBatch waiting jobs whose keys no batch under way holds, oldest first.
  std::vector<Waiting*> take() {
    std::vector<Waiting*> batch;
    for (auto it = queue_.begin(); it != queue_.end() && batch.size() < maxBatch_;) {
      if (!keyOf_ || underWay_.insert(keyOf_((*it)->job)).second) {
        batch.push_back(*it);
        it = queue_.erase(it);
      } else {
        ++it;
      }
    }
    return batch;
  }

  // The oldest waiting caller runs the next batch, if one more may run.
  void wakeNext() {
    if (!queue_.empty() && running_ < maxRunning_) queue_.front()->woken.notify_one();
  }

  const std::size_t maxBatch_;
  const int maxRunning_;
  const RunBatch runBatch_;
  const KeyOf keyOf_;
  std::mutex mutex_;
  std::deque<Waiting*> queue_;
  std::unordered_set<std::string_view> underWay_;
  int running_ = 0;
};

}  // namespace server
