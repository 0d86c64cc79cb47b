// The worker pool runs every task posted, from any thread, exactly once, and its join runs those
// still queued.
#include "server/http/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

TEST(WorkerPool, RunsEveryTaskOnceAndJoinRunsThoseStillQueued) {
  constexpr int kPosters = 8;
  constexpr int kEach = 2000;
  std::vector<std::atomic<int>> runs(kPosters * kEach);
  {
    server::WorkerPool pool{3};
    std::vector<std::thread> posters;
    for (int p = 0; p < kPosters; ++p) {
      posters.emplace_back([&, p] {
        for (int i = 0; i < kEach; ++i) {
          pool.post([&runs, at = p * kEach + i] {
            // Some tasks are slow, so that the queue is long when the pool is joined.
            if (at % 500 == 0) std::this_thread::sleep_for(std::chrono::milliseconds{2});
            ++runs[static_cast<std::size_t>(at)];
          });
        }
      });
    }
    for (auto& poster : posters) poster.join();
    pool.join();
    pool.join();
  }
  int wrong = 0;
  for (const auto& count : runs) wrong += count.load() != 1;
  EXPECT_EQ(wrong, 0);
}

TEST(WorkerPool, AnIdleThreadTakesATaskPostedLongAfterTheLast) {
  server::WorkerPool pool{4};
  for (int round = 0; round < 3; ++round) {
    std::atomic<bool> ran{false};
    pool.post([&ran] { ran = true; });
    while (!ran.load()) std::this_thread::yield();
    // Every thread is idle again before the next post.
    std::this_thread::sleep_for(std::chrono::milliseconds{20});
  }
}

}  // namespace
