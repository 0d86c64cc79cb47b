// Worker and housekeeping threads over the run queue.
#include "server/verify/verifier_pool.h"

#include "platform/core/log.h"

namespace server {

namespace {

using SteadyClock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How often an idle worker looks for runs queued by other processes, and a waiting request for
// its run's answer when another process books it.
constexpr milliseconds kIdlePoll{250};
constexpr milliseconds kAnswerPoll{100};
constexpr milliseconds kHousekeeping{2000};
constexpr auto kCleanupEvery = std::chrono::minutes{1};
constexpr std::chrono::hours kFinishedKept{24};
// A claim outlives the verifier's wall-clock limit by this, for the booking after it.
constexpr std::chrono::seconds kBookingTime{10};
constexpr int kBookingTries = 3;
constexpr milliseconds kBookingRetryPause{200};

}  // namespace

VerifierPool::VerifierPool(RunQueue& queue, RunTickets& tickets, const ServerVerify& verify,
                           Metrics& metrics, int workers)
    : queue_(queue),
      tickets_(tickets),
      verify_(verify),
      metrics_(metrics),
      limits_{verify.cpuSeconds, verify.memoryMb, verify.wallTime} {
  for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
  threads_.emplace_back([this] { keepHouse(); });
}

VerifierPool::~VerifierPool() {
  stop();
}

void VerifierPool::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    for (const auto& [id, awaited] : awaited_) awaited->answered.notify_one();
  }
  queued_.notify_all();
  stopped_.notify_all();
  for (auto& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
}

void VerifierPool::wake() {
  {
    std::lock_guard lock(mutex_);
    ++wakes_;
  }
  queued_.notify_one();
}

void VerifierPool::announce(std::int64_t id, RunAnswer answer) {
  std::lock_guard lock(mutex_);
  const auto found = awaited_.find(id);
  if (found == awaited_.end()) return;
  found->second->answer = std::move(answer);
  found->second->answered.notify_one();
}

void VerifierPool::announceUnnamed() {
  std::lock_guard lock(mutex_);
  ++unnamedFinishes_;
  for (const auto& [id, awaited] : awaited_) awaited->answered.notify_one();
}

bool VerifierPool::pause(milliseconds duration) {
  std::unique_lock lock(mutex_);
  stopped_.wait_for(lock, duration, [this] { return stopping_.load(); });
  return !stopping_;
}

RunAnswer VerifierPool::await(std::int64_t id, milliseconds wait) {
  const auto deadline = SteadyClock::now() + wait;
  Awaited mine;
  std::unique_lock lock(mutex_);
  awaited_.emplace(id, &mine);
  // Off the list on every way out, a throw included.
  struct Forget {
    std::unique_lock<std::mutex>& lock;
    std::unordered_map<std::int64_t, Awaited*>& awaited;
    std::int64_t id;
    ~Forget() {
      if (!lock.owns_lock()) lock.lock();
      awaited.erase(id);
    }
  } forget{lock, awaited_, id};
  for (;;) {
    const auto seen = unnamedFinishes_;
    lock.unlock();
    // Booked before this request was waiting, or by another process.
    auto answer = queue_.answer(id);
    const auto now = SteadyClock::now();
    lock.lock();
    if (mine.answer) return std::move(*mine.answer);
    if (answer.status != RunAnswer::Status::Waiting || now >= deadline || stopping_) return answer;
    mine.answered.wait_until(lock, std::min(deadline, now + kAnswerPoll),
                             [&] { return mine.answer || unnamedFinishes_ != seen || stopping_; });
    if (mine.answer) return std::move(*mine.answer);
  }
}

void VerifierPool::work() {
  const auto hold = std::chrono::duration_cast<milliseconds>(verify_.wallTime + kBookingTime);
  while (!stopping_) {
    std::optional<QueuedRun> run;
    try {
      run = queue_.claim(hold);
    } catch (const std::exception& error) {
      Log::warning("claiming a run to verify failed: {}", error.what());
      pause(std::chrono::seconds{1});
      continue;
    }
    if (run) {
      verify(*run);
      continue;
    }
    std::unique_lock lock(mutex_);
    queued_.wait_for(lock, kIdlePoll, [this] { return stopping_ || wakes_ > 0; });
    if (wakes_ > 0) --wakes_;
  }
}

void VerifierPool::verify(const QueuedRun& run) {
  try {
    const auto* build = acceptedBuild(verify_, run.build);
    if (build == nullptr) {
      count(run, queue_.refuse(run, run_refusals::unacceptedBuild(run.build)));
      return;
    }
    const auto started = SteadyClock::now();
    VerifierOutput output;
    try {
      VerifierLimits limits = limits_;
      if (build->memoryMb) limits.memoryMb = *build->memoryMb;
      output = runVerifier(build->command, run.record, limits, stopping_);
    } catch (const std::exception& error) {
      output.failure = error.what();
    }
    if (output.interrupted) {
      queue_.release(run);
      return;
    }
    metrics_.countVerification(std::chrono::duration<double>(SteadyClock::now() - started).count());
    const auto verdict = readVerdict(output, run.build);
    if (verdict.kind == Verdict::Kind::Unverifiable) {
      Log::warning("run {} of player {} could not be verified with build {}: {}", run.id,
                   run.playerId, run.build, verdict.reason);
    }
    book(run, verdict);
  } catch (const std::exception& error) {
    // The claim runs out and another worker takes the run again.
    Log::warning("verifying run {} failed: {}", run.id, error.what());
  }
}

// A booking whose commit failed or whose outcome is unknown is tried again: a booked run is no
// longer claimed, so a second booking of it changes nothing.
void VerifierPool::book(const QueuedRun& run, const Verdict& verdict) {
  for (int attempt = 1;; ++attempt) {
    try {
      count(run, queue_.finish(run, verdict));
      return;
    } catch (const std::exception& error) {
      Log::warning("booking the verdict of run {} failed (try {}): {}", run.id, attempt,
                   error.what());
      if (attempt == kBookingTries || !pause(kBookingRetryPause)) return;
    }
  }
}

void VerifierPool::count(const QueuedRun& run, const RunOutcome& outcome) {
  if (!outcome.booked) return;
  if (outcome.refusal) {
    metrics_.countRunRefusal(outcome.refusal->kind);
    Log::info("run {} of player {} refused: {}", run.id, run.playerId, outcome.refusal->reason);
  } else {
    metrics_.countVerifiedRun();
    metrics_.countCredit(run.amount);
  }
  announce(run.id, answerOf(outcome));
}

void VerifierPool::keepHouse() {
  auto nextCleanup = SteadyClock::now();
  do {
    try {
      if (const auto abandoned = queue_.refuseAbandoned()) {
        Log::warning("{} runs refused: their workers vanished on every try", abandoned);
        for (std::int64_t i = 0; i < abandoned; ++i) metrics_.countRunRefusal("unverifiable");
        announceUnnamed();
      }
      if (SteadyClock::now() >= nextCleanup) {
        tickets_.removeExpired();
        queue_.removeFinished(kFinishedKept);
        nextCleanup = SteadyClock::now() + kCleanupEvery;
      }
    } catch (const std::exception& error) {
      Log::warning("run queue housekeeping failed: {}", error.what());
    }
  } while (pause(kHousekeeping));
}

}  // namespace server
