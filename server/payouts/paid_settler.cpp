// The queue of paid payouts and the thread that records them.
#include "server/payouts/paid_settler.h"

#include <chrono>
#include <iterator>
#include <unordered_set>

#include "platform/core/log.h"

namespace server {

namespace {

// Between attempts while the database cannot be written.
constexpr auto kRetryAfter = std::chrono::seconds{1};

}  // namespace

PaidSettler::PaidSettler(PayoutBook& book) : book_(book), worker_([this] { loop(); }) {}

PaidSettler::~PaidSettler() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void PaidSettler::settle(PaidPayout payout) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(payout));
  }
  wake_.notify_one();
}

void PaidSettler::loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;
    lock.unlock();
    settleQueued();
    lock.lock();
  }
}

void PaidSettler::settleQueued() {
  std::vector<PaidPayout> payouts;
  const auto take = [this](std::vector<PaidPayout>& into) {
    const std::lock_guard lock(mutex_);
    into.insert(into.end(), std::make_move_iterator(queue_.begin()),
                std::make_move_iterator(queue_.end()));
    queue_.clear();
  };
  take(payouts);
  // A stop ends the retries only after one more attempt made once it was asked for.
  bool lastAttempt = false;
  for (bool firstAttempt = true;; firstAttempt = false) {
    try {
      const auto settled = book_.markAllPaidWithNextWrite(payouts, take);
      // After a lost connection the earlier attempt may have settled some already.
      if (firstAttempt && settled.size() != payouts.size()) {
        const std::unordered_set<std::int64_t> done{settled.begin(), settled.end()};
        for (const auto& payout : payouts) {
          if (!done.contains(payout.id)) {
            Log::error("payout {} was paid but had been settled already", payout.id);
          }
        }
      }
      return;
    } catch (const std::exception& error) {
      // What came since is reported and retried with the rest.
      take(payouts);
      if (lastAttempt) {
        for (const auto& payout : payouts) {
          Log::error(
              "payout {} was paid (provider transaction {}) but could not be recorded: {}; "
              "it is held at the next start",
              payout.id, payout.transactionId.value_or("unknown"), error.what());
        }
        return;
      }
      std::unique_lock lock(mutex_);
      if (!stopping_) {
        Log::warning("cannot record {} paid payouts yet: {}", payouts.size(), error.what());
        wake_.wait_for(lock, kRetryAfter, [this] { return stopping_; });
      }
      lastAttempt = stopping_;
    }
  }
}

}  // namespace server
