// Calls run after a delay on one thread of their own, so that an answer held back (a lagging or
// hanging payment) holds no thread while it waits.
#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <thread>

namespace tools {

class DelayedCalls {
 public:
  DelayedCalls();
  // Waits for the calls still waiting: cutShort() first runs them at once.
  ~DelayedCalls();
  DelayedCalls(const DelayedCalls&) = delete;
  DelayedCalls& operator=(const DelayedCalls&) = delete;

  void after(std::chrono::milliseconds delay, std::function<void()> call);
  // Runs every waiting call at once; calls added later still wait.
  void cutShort();

 private:
  boost::asio::io_context io_;
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
  std::set<std::shared_ptr<boost::asio::steady_timer>> waiting_;  // on the thread only
  std::thread thread_;
};

}  // namespace tools
