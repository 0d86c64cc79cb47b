// Run tickets in the run_tickets table.
#include "server/verify/run_tickets.h"

#include "platform/core/crypto.h"

namespace server {

RunTickets::RunTickets(Database& database, const ServerClock& clock, const ServerVerify& verify)
    : database_(database), clock_(clock), verify_(verify) {}

std::variant<std::string, RunRefusal> RunTickets::issue(const std::string& playerId,
                                                        std::int64_t level) {
  std::variant<std::string, RunRefusal> result;
  const auto now = clock_.nowMs();
  const auto expiredBefore =
      now - std::chrono::duration_cast<std::chrono::milliseconds>(verify_.ticketLifetime).count();
  database_.transact([&](SqlSession& sql) {
    // The player's row is locked so that tickets started at once count each other.
    sql.query("SELECT id FROM players WHERE id = $1" + std::string{sql.lockClause()}, {playerId});
    const auto open = sql.query(
                             "SELECT COUNT(*) FROM run_tickets WHERE player_id = $1 AND used = 0 "
                             "AND issued_ms >= $2",
                             {playerId, expiredBefore})
                          .front()
                          .integer(0);
    if (open >= verify_.openTicketsPerPlayer) {
      result = RunRefusal{"ticket", "Too many runs started and not finished: " +
                                        std::to_string(verify_.openTicketsPerPlayer) +
                                        " are open; finish one or wait until they expire"};
      return;
    }
    auto id = platform::secureRandomHex(16);
    sql.query("INSERT INTO run_tickets (id, player_id, level, issued_ms) VALUES ($1, $2, $3, $4)",
              {id, playerId, level, now});
    result = std::move(id);
  });
  return result;
}

std::optional<RunRefusal> RunTickets::check(SqlSession& sql, const std::string& playerId,
                                            const std::string& ticketId, Moment moment,
                                            RunTicket* found) const {
  const bool crediting = moment == Moment::Crediting;
  const auto rows =
      sql.query("SELECT player_id, level, issued_ms, used FROM run_tickets WHERE id = $1" +
                    std::string{crediting ? sql.lockClause() : ""},
                {ticketId});
  const auto lifetimeMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(verify_.ticketLifetime).count();
  if (rows.empty()) return RunRefusal{"ticket", "The run ticket is not known or has expired"};
  const RunTicket ticket{rows.front().text(0), rows.front().integer(1), rows.front().integer(2),
                         rows.front().integer(3) != 0};
  if (ticket.playerId != playerId) {
    return RunRefusal{"ticket", "The run ticket belongs to another player"};
  }
  if (ticket.used) return RunRefusal{"replayed", run_refusals::kAlreadyCredited};
  if (!crediting && ticket.issuedMs + lifetimeMs < clock_.nowMs()) {
    return RunRefusal{"ticket", "The run ticket is not known or has expired"};
  }
  if (found) *found = ticket;
  return std::nullopt;
}

void RunTickets::use(SqlSession& sql, const std::string& ticketId) const {
  sql.query("UPDATE run_tickets SET used = 1 WHERE id = $1", {ticketId});
}

std::int64_t RunTickets::removeExpired() {
  const auto expiredBefore =
      clock_.nowMs() -
      std::chrono::duration_cast<std::chrono::milliseconds>(verify_.ticketLifetime).count();
  return static_cast<std::int64_t>(
      database_
          .runAlone("DELETE FROM run_tickets WHERE issued_ms < $1 RETURNING id", {expiredBefore})
          .size());
}

}  // namespace server
