// The run_queue table and the booking of verdicts.
#include "server/verify/run_queue.h"

#include <cmath>

#include "platform/core/crypto.h"

namespace server {

namespace {

constexpr const char* kFinish =
    "UPDATE run_queue SET status = $2, answer = $3, refusal = $4, record = '', finished_ms = $5 "
    "WHERE id = $1";

std::int64_t millis(std::chrono::seconds seconds) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(seconds).count();
}

}  // namespace

RunQueue::RunQueue(Database& database, const ServerClock& clock, const ServerVerify& verify,
                   RunTickets& tickets, SatsLedger& ledger, std::int64_t dailyCreditLimit)
    : database_(database),
      clock_(clock),
      verify_(verify),
      tickets_(tickets),
      ledger_(ledger),
      dailyCreditLimit_(dailyCreditLimit) {}

std::variant<std::int64_t, RunRefusal> RunQueue::enqueue(const std::string& playerId,
                                                         std::int64_t amount,
                                                         const std::string& build,
                                                         const std::optional<std::string>& ticket,
                                                         const std::string& record) {
  std::variant<std::int64_t, RunRefusal> result;
  database_.transact([&](SqlSession& sql) {
    // The player's row is locked so that runs queued at once count each other.
    if (sql.query("SELECT id FROM players WHERE id = $1" + std::string{sql.lockClause()},
                  {playerId})
            .empty()) {
      result = RunRefusal{kNoAccount, "No account"};
      return;
    }
    if (verify_.speedRule && !ticket) {
      result = RunRefusal{"ticket", "A level win needs the run ticket of its startRun"};
      return;
    }
    if (ticket) {
      if (auto refusal = tickets_.check(sql, playerId, *ticket, RunTickets::Moment::Queueing)) {
        result = std::move(*refusal);
        return;
      }
    }
    const auto waiting = sql.query(
                                "SELECT COUNT(*), COALESCE(SUM(CASE WHEN player_id = $1 THEN 1 "
                                "ELSE 0 END), 0) FROM run_queue WHERE status IN ('waiting', "
                                "'claimed')",
                                {playerId})
                             .front();
    if (waiting.integer(0) >= verify_.queueLimit ||
        waiting.integer(1) >= verify_.perPlayerQueueLimit) {
      result = RunRefusal{"busy", run_refusals::kBusy};
      return;
    }
    result = sql.query(
                    "INSERT INTO run_queue (player_id, amount, build, ticket, record, status, "
                    "created_ms) VALUES ($1, $2, $3, $4, $5, 'waiting', $6) RETURNING id",
                    {playerId, amount, build, ticket ? SqlValue{*ticket} : SqlValue{nullptr},
                     record, clock_.nowMs()})
                 .front()
                 .integer(0);
  });
  return result;
}

std::optional<QueuedRun> RunQueue::claim(std::chrono::milliseconds hold) {
  // A run waiting, or one whose worker's claim ran out with tries left. Parameters $1 and $2:
  // now and the most tries.
  static const std::string kClaimable =
      "FROM run_queue WHERE status = 'waiting' OR "
      "(status = 'claimed' AND claimed_until_ms < $1 AND attempts < $2) ORDER BY id LIMIT 1";
  const auto now = clock_.nowMs();
  // An idle worker looks before it takes the write lock.
  if (database_.runAlone("SELECT id " + kClaimable, {now, kMaxAttempts}).empty()) {
    return std::nullopt;
  }
  auto claimToken = platform::secureRandomHex(16);
  SqlRows rows;
  database_.transact([&](SqlSession& sql) {
    rows = sql.query(
        "UPDATE run_queue SET status = 'claimed', attempts = attempts + 1, claim = $3, "
        "claimed_until_ms = $4 WHERE id = (SELECT id " +
            kClaimable + std::string{sql.skipLockedClause()} +
            ") RETURNING id, player_id, amount, build, ticket, record",
        {now, kMaxAttempts, claimToken, now + hold.count()});
  });
  if (rows.empty()) return std::nullopt;
  const auto& row = rows.front();
  return QueuedRun{row.integer(0),      row.text(1), row.integer(2),       row.text(3),
                   row.optionalText(4), row.text(5), std::move(claimToken)};
}

RunOutcome RunQueue::finish(const QueuedRun& run, const Verdict& verdict) {
  try {
    RunOutcome outcome;
    database_.transact([&](SqlSession& sql) { outcome = book(sql, run, verdict); });
    return outcome;
  } catch (const ConstraintViolation&) {
    // Another worker credited the same run id at the same moment; booked again, it finds it.
    RunOutcome outcome;
    database_.transact([&](SqlSession& sql) { outcome = book(sql, run, verdict); });
    return outcome;
  }
}

RunOutcome RunQueue::refuse(const QueuedRun& run, const RunRefusal& refusal) {
  RunOutcome outcome;
  database_.transact([&](SqlSession& sql) {
    if (!stillMine(sql, run)) return;
    sql.query(kFinish, {run.id, "refused", refusal.reason, refusal.kind, clock_.nowMs()});
    outcome = {true, refusal, {}};
  });
  return outcome;
}

bool RunQueue::stillMine(SqlSession& sql, const QueuedRun& run) {
  const auto rows =
      sql.query("SELECT status, claim FROM run_queue WHERE id = $1" + std::string{sql.lockClause()},
                {run.id});
  return !rows.empty() && rows.front().text(0) == "claimed" &&
         rows.front().optionalText(1) == run.claim;
}

RunAnswer answerOf(const RunOutcome& outcome) {
  if (outcome.refusal) {
    return {RunAnswer::Status::Refused, outcome.refusal->reason, outcome.refusal->kind};
  }
  return {RunAnswer::Status::Credited, outcome.balance, ""};
}

RunOutcome RunQueue::book(SqlSession& sql, const QueuedRun& run, const Verdict& verdict) {
  if (!stillMine(sql, run)) return {};
  auto refusal = refusalOf(sql, run, verdict);
  if (!refusal) {
    auto credited = credit(sql, run, verdict);
    if (auto* balance = std::get_if<std::string>(&credited)) {
      return {true, std::nullopt, std::move(*balance)};
    }
    refusal = std::get<RunRefusal>(std::move(credited));
  }
  sql.query(kFinish, {run.id, "refused", refusal->reason, refusal->kind, clock_.nowMs()});
  return {true, std::move(refusal), {}};
}

std::optional<RunRefusal> RunQueue::refusalOf(SqlSession& sql, const QueuedRun& run,
                                              const Verdict& verdict) {
  if (verdict.kind == Verdict::Kind::Refused) return RunRefusal{"replay", verdict.reason};
  if (verdict.kind == Verdict::Kind::Unverifiable) {
    return RunRefusal{"unverifiable", run_refusals::kUnverifiable};
  }
  if (verify_.speedRule && !run.ticket) {
    return RunRefusal{"ticket", "A level win needs the run ticket of its startRun"};
  }
  if (run.ticket) {
    if (verdict.run != *run.ticket) {
      return RunRefusal{"ticket", "The record is not the run of its ticket"};
    }
    RunTicket ticket;
    if (auto refusal = tickets_.check(sql, run.playerId, *run.ticket, RunTickets::Moment::Crediting,
                                      &ticket)) {
      return refusal;
    }
    if (ticket.level != verdict.level) {
      return RunRefusal{"ticket", "The run ticket is for level " + std::to_string(ticket.level) +
                                      "; the replay won level " + std::to_string(verdict.level)};
    }
    const auto earliestMs = ticket.issuedMs +
                            static_cast<std::int64_t>(std::ceil(verdict.simSeconds * 1000)) -
                            millis(verify_.slack);
    if (verify_.speedRule && clock_.nowMs() < earliestMs) {
      return RunRefusal{"too_fast", "The level was won sooner than its run could take"};
    }
  }
  if (!sql.query("SELECT run_id FROM credited_runs WHERE run_id = $1", {verdict.run}).empty()) {
    return RunRefusal{"replayed", run_refusals::kAlreadyCredited};
  }
  return std::nullopt;
}

std::variant<std::string, RunRefusal> RunQueue::credit(SqlSession& sql, const QueuedRun& run,
                                                       const Verdict& verdict) {
  const auto outcome = ledger_.credit(sql, run.playerId, run.amount, dailyCreditLimit_);
  switch (outcome.refusal) {
    case CreditRefusal::NoAccount:
      return RunRefusal{kNoAccount, "No account"};
    case CreditRefusal::DailyLimit:
      return RunRefusal{"daily_limit",
                        "Daily credit limit of " + std::to_string(dailyCreditLimit_) +
                            " sats reached; " +
                            std::to_string(dailyCreditLimit_ - outcome.creditedToday) +
                            " more can be credited today"};
    case CreditRefusal::BalanceLimit:
      return RunRefusal{"daily_limit", "The balance cannot grow any further"};
    case CreditRefusal::None:
      break;
  }
  const auto now = clock_.nowMs();
  sql.query(
      "INSERT INTO credited_runs (run_id, player_id, queue_id, credited_ms) "
      "VALUES ($1, $2, $3, $4)",
      {verdict.run, run.playerId, run.id, now});
  if (run.ticket) tickets_.use(sql, *run.ticket);
  auto balance = std::to_string(outcome.balance);
  sql.query(kFinish, {run.id, "credited", balance, "", now});
  return balance;
}

void RunQueue::release(const QueuedRun& run) {
  database_.runAlone(
      "UPDATE run_queue SET status = 'waiting', attempts = attempts - 1, claim = NULL "
      "WHERE id = $1 AND status = 'claimed' AND claim = $2",
      {run.id, run.claim});
}

RunAnswer RunQueue::answer(std::int64_t id) {
  const auto rows =
      database_.runAlone("SELECT status, answer, refusal FROM run_queue WHERE id = $1", {id});
  if (rows.empty()) return {};
  const auto status = rows.front().text(0);
  if (status == "credited") return {RunAnswer::Status::Credited, rows.front().text(1), ""};
  if (status == "refused") {
    return {RunAnswer::Status::Refused, rows.front().text(1), rows.front().text(2)};
  }
  return {};
}

std::int64_t RunQueue::depth() {
  return database_.runAlone("SELECT COUNT(*) FROM run_queue WHERE status IN ('waiting', 'claimed')")
      .front()
      .integer(0);
}

std::int64_t RunQueue::refuseAbandoned() {
  const auto now = clock_.nowMs();
  return static_cast<std::int64_t>(
      database_
          .runAlone(
              "UPDATE run_queue SET status = 'refused', answer = $1, refusal = 'unverifiable', "
              "record = '', finished_ms = $2 WHERE status = 'claimed' AND claimed_until_ms < $2 "
              "AND attempts >= $3 RETURNING id",
              {run_refusals::kUnverifiable, now, kMaxAttempts})
          .size());
}

void RunQueue::removeFinished(std::chrono::hours age) {
  database_.runAlone(
      "DELETE FROM run_queue WHERE status IN ('credited', 'refused') AND finished_ms < $1",
      {clock_.nowMs() - millis(age)});
}

}  // namespace server
