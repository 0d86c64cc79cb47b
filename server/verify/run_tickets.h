// Run tickets: startRun issues one for a level; a verified win of that level uses it up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "server/config/server_config.h"
#include "server/ledger/server_clock.h"
#include "server/store/database.h"
#include "server/verify/run_refusal.h"

namespace server {

struct RunTicket {
  std::string playerId;
  std::int64_t level = 0;
  std::int64_t issuedMs = 0;
  bool used = false;
};

class RunTickets {
 public:
  RunTickets(Database& database, const ServerClock& clock, const ServerVerify& verify);

  // The new ticket's id, or the reason none is issued.
  std::variant<std::string, RunRefusal> issue(const std::string& playerId, std::int64_t level);
  // Queueing a run checks that the ticket has not expired; crediting it locks the ticket's row
  // instead: a run queued in time is not refused for the time its replay waited.
  enum class Moment { Queueing, Crediting };
  // Why `ticketId` cannot go with a run of `playerId`; nothing when it can, with the ticket in
  // `found` when given.
  std::optional<RunRefusal> check(SqlSession& sql, const std::string& playerId,
                                  const std::string& ticketId, Moment moment,
                                  RunTicket* found = nullptr) const;
  void use(SqlSession& sql, const std::string& ticketId) const;
  // Tickets past their lifetime, used or not; answers how many went.
  std::int64_t removeExpired();

 private:
  Database& database_;
  const ServerClock& clock_;
  const ServerVerify& verify_;
};

}  // namespace server
