// The queue of level wins waiting for their replay, in the database so that every server process
// and remote worker shares it. A worker claims a row for a while; a row whose worker vanished is
// claimed again, up to kMaxAttempts tries. The worker that gets the verdict books it: the credit
// (with the run id, the ticket's use and the ledger row, in one transaction) or the refusal.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "server/config/server_config.h"
#include "server/ledger/sats_ledger.h"
#include "server/ledger/server_clock.h"
#include "server/store/database.h"
#include "server/verify/run_refusal.h"
#include "server/verify/run_tickets.h"
#include "server/verify/verdict.h"

namespace server {

struct QueuedRun {
  std::int64_t id = 0;
  std::string playerId;
  std::int64_t amount = 0;
  std::string build;
  std::optional<std::string> ticket;
  std::string record;
  std::string claim;
};

struct RunAnswer {
  enum class Status { Waiting, Credited, Refused };
  Status status = Status::Waiting;
  std::string text;  // the new balance, or the refusal's reason
  std::string kind;  // the refusal's kind
};

struct RunOutcome {
  // False when another worker had claimed the row meanwhile: nothing was booked.
  bool booked = false;
  std::optional<RunRefusal> refusal;  // none: credited
  std::string balance;                // once credited, the new balance
};

// What a booked outcome answers the run's request, as answer() reads it back.
RunAnswer answerOf(const RunOutcome& outcome);

class RunQueue {
 public:
  static constexpr std::int64_t kMaxAttempts = 3;
  // The refusal kind of a player with no account.
  static constexpr const char* kNoAccount = "no_account";

  RunQueue(Database& database, const ServerClock& clock, const ServerVerify& verify,
           RunTickets& tickets, SatsLedger& ledger, std::int64_t dailyCreditLimit);

  // The queued row's id, or why the run was not queued.
  std::variant<std::int64_t, RunRefusal> enqueue(const std::string& playerId, std::int64_t amount,
                                                 const std::string& build,
                                                 const std::optional<std::string>& ticket,
                                                 const std::string& record);
  // The oldest run no live worker holds, claimed for `hold`.
  std::optional<QueuedRun> claim(std::chrono::milliseconds hold);
  RunOutcome finish(const QueuedRun& run, const Verdict& verdict);
  // Books a refusal decided without a verdict.
  RunOutcome refuse(const QueuedRun& run, const RunRefusal& refusal);
  // Gives a claimed run back undecided, its try not counted.
  void release(const QueuedRun& run);
  RunAnswer answer(std::int64_t id);
  // Runs waiting or under way.
  std::int64_t depth();
  // Refuses the runs whose last try's worker vanished; answers how many.
  std::int64_t refuseAbandoned();
  // Forgets finished runs older than `age`.
  void removeFinished(std::chrono::hours age);

 private:
  bool stillMine(SqlSession& sql, const QueuedRun& run);
  RunOutcome book(SqlSession& sql, const QueuedRun& run, const Verdict& verdict);
  std::optional<RunRefusal> refusalOf(SqlSession& sql, const QueuedRun& run,
                                      const Verdict& verdict);
  // The new balance, or the refusal.
  std::variant<std::string, RunRefusal> credit(SqlSession& sql, const QueuedRun& run,
                                               const Verdict& verdict);

  Database& database_;
  const ServerClock& clock_;
  const ServerVerify& verify_;
  RunTickets& tickets_;
  SatsLedger& ledger_;
  const std::int64_t dailyCreditLimit_;
};

}  // namespace server
