// The verifier processes of this server process: worker threads that each claim a queued run,
// replay it with its build's verifier and book the verdict; a housekeeping thread that refuses
// runs abandoned by vanished workers and removes expired tickets and old finished runs. Requests
// wait here for their run's answer: handed over by the worker that booked it, or read from the
// queue now and then when another process books it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/config/server_config.h"
#include "server/metrics/metrics.h"
#include "server/verify/run_queue.h"
#include "server/verify/run_tickets.h"
#include "server/verify/verifier_process.h"

namespace server {

class VerifierPool {
 public:
  // Starts `workers` worker threads (0: none, runs wait for other processes) and housekeeping.
  VerifierPool(RunQueue& queue, RunTickets& tickets, const ServerVerify& verify, Metrics& metrics,
               int workers);
  ~VerifierPool();
  VerifierPool(const VerifierPool&) = delete;
  VerifierPool& operator=(const VerifierPool&) = delete;

  // A run was queued: a free worker takes it at once.
  void wake();
  // The run's answer once it is finished, or still waiting after `wait`.
  RunAnswer await(std::int64_t id, std::chrono::milliseconds wait);
  // Kills the verifiers running (their runs go back to the queue) and joins the threads; safe to
  // call twice.
  void stop();

 private:
  void work();
  void verify(const QueuedRun& run);
  void book(const QueuedRun& run, const Verdict& verdict);
  void keepHouse();
  void count(const QueuedRun& run, const RunOutcome& outcome);
  // Hands a run booked here to its waiting request.
  void announce(std::int64_t id, RunAnswer answer);
  // Runs were finished that no request is told of: every waiting request reads its own again.
  void announceUnnamed();
  // Sleeps up to `duration`, less when stopped; false once stopping.
  bool pause(std::chrono::milliseconds duration);

  RunQueue& queue_;
  RunTickets& tickets_;
  const ServerVerify& verify_;
  Metrics& metrics_;
  const VerifierLimits limits_;
  std::atomic<bool> stopping_{false};
  // A request waiting for its run's answer.
  struct Awaited {
    std::condition_variable answered;
    std::optional<RunAnswer> answer;
  };

  std::mutex mutex_;
  std::condition_variable queued_;
  std::condition_variable stopped_;
  std::uint64_t wakes_ = 0;
  std::unordered_map<std::int64_t, Awaited*> awaited_;
  std::uint64_t unnamedFinishes_ = 0;
  std::vector<std::thread> threads_;
};

// The verification parts over one database: tickets, the queue and this process's pool.
struct Verification {
  Verification(Database& database, const ServerClock& clock, const ServerConfig& config,
               SatsLedger& ledger, Metrics& metrics, int workers)
      : tickets(database, clock, config.verify),
        queue(database, clock, config.verify, tickets, ledger, config.limits.maxCreditPerDay),
        pool(queue, tickets, config.verify, metrics, workers) {}

  RunTickets tickets;
  RunQueue queue;
  VerifierPool pool;
};

}  // namespace server
