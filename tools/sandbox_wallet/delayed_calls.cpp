// Timers on a single-threaded io_context; the set of waiting ones is touched on its thread only.
#include "tools/sandbox_wallet/delayed_calls.h"

#include <boost/asio/post.hpp>

namespace tools {

DelayedCalls::DelayedCalls()
    : work_(boost::asio::make_work_guard(io_)), thread_([this] { io_.run(); }) {}

DelayedCalls::~DelayedCalls() {
  work_.reset();
  thread_.join();
}

void DelayedCalls::after(std::chrono::milliseconds delay, std::function<void()> call) {
  boost::asio::post(io_, [this, delay, call = std::move(call)]() mutable {
    auto timer = std::make_shared<boost::asio::steady_timer>(io_, delay);
    waiting_.insert(timer);
    // Run when the time is up or the wait was cut short.
    timer->async_wait([this, timer, call = std::move(call)](const boost::system::error_code&) {
      waiting_.erase(timer);
      call();
    });
  });
}

void DelayedCalls::cutShort() {
  boost::asio::post(io_, [this] {
    for (const auto& timer : waiting_) timer->cancel();
  });
}

}  // namespace tools
