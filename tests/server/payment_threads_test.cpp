// The payment threads: every piece of work posted runs once, from many posters at once and with
// more work than threads; work runs side by side up to the number of threads; join runs what is
// queued before it returns.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "server/payouts/payment_threads.h"

namespace {

TEST(PaymentThreads, RunsEveryPostOnceFromManyPosters) {
  constexpr int kPosters = 32;
  constexpr int kEach = 500;
  std::vector<std::atomic<int>> runs(kPosters * kEach);
  {
    server::PaymentThreads threads{8};
    std::vector<std::thread> posters;
    for (int p = 0; p < kPosters; ++p) {
      posters.emplace_back([&, p] {
        for (int i = 0; i < kEach; ++i) threads.post([&runs, at = p * kEach + i] { ++runs[at]; });
      });
    }
    for (auto& poster : posters) poster.join();
    threads.join();
    for (const auto& count : runs) ASSERT_EQ(count.load(), 1);
  }
}

TEST(PaymentThreads, RunsWorkSideBySideAndJoinFinishesTheQueue) {
  constexpr int kThreads = 4;
  std::mutex mutex;
  std::condition_variable changed;
  int running = 0;
  int mostAtOnce = 0;
  int done = 0;
  server::PaymentThreads threads{kThreads};
  // Three times the threads, each waiting as a payment waits for the provider until all the
  // threads were busy at once (or a while): the rest queue, and join returns once they all ran.
  for (int i = 0; i < 3 * kThreads; ++i) {
    threads.post([&] {
      std::unique_lock lock(mutex);
      mostAtOnce = std::max(mostAtOnce, ++running);
      changed.notify_all();
      changed.wait_for(lock, std::chrono::seconds{10}, [&] { return mostAtOnce == kThreads; });
      --running;
      ++done;
    });
  }
  threads.join();
  EXPECT_EQ(done, 3 * kThreads);
  EXPECT_EQ(mostAtOnce, kThreads);
}

}  // namespace
