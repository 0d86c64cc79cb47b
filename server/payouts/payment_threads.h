// The threads on which withdrawals wait for the wallet provider, off the request workers. Each
// idle thread waits on a condition of its own and is handed its work directly, so a hand-off
// wakes one thread and contends with no other: on one condition shared by every idle thread,
// request workers handing off at once queued behind each other's wake-ups.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

class PaymentThreads {
 public:
  explicit PaymentThreads(std::size_t threads);
  // Runs what is queued, then stops.
  ~PaymentThreads();
  PaymentThreads(const PaymentThreads&) = delete;
  PaymentThreads& operator=(const PaymentThreads&) = delete;

  void post(std::function<void()> work);
  // Runs what is queued and ends the threads; posting afterwards is not allowed.
  void join();

 private:
  struct Idle {
    std::condition_variable woken;
    std::function<void()> work;
  };

  void loop();

  std::mutex mutex_;
  std::deque<std::function<void()>> queue_;
  std::vector<Idle*> idle_;  // the most recently idle last: its cache is the warmest
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace server
