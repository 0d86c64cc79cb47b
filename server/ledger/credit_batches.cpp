// The batched credit: the players' rows updated and the ledger rows appended in one statement.
#include "server/ledger/credit_batches.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace server {

namespace {

// Each row is booked only when its own limits allow, as in a credit on its own; the right-hand
// sides read the rows as they were before the update. Parameters: the requests as JSON, today,
// the time. The input is sorted so that batches of other processes sharing players lock their
// rows in one order where PostgreSQL follows it; where they deadlock anyway, it fails one of
// them and its requests go on their own.
std::string creditStatement(std::string_view readInput) {
  return std::string{"WITH input AS (SELECT * FROM "} + std::string{readInput} +
         "($1::JSON) AS i(player_id TEXT, amount BIGINT, daily_limit BIGINT, balance_limit "
         "BIGINT)), "
         "booked AS (UPDATE players p SET balance = p.balance + i.amount, "
         "credited = CASE WHEN p.credit_day = $2 THEN p.credited + i.amount ELSE i.amount END, "
         "credit_day = $2 FROM input i WHERE p.id = i.player_id "
         "AND (CASE WHEN p.credit_day = $2 THEN p.credited ELSE 0 END) + i.amount <= "
         "i.daily_limit AND p.balance + i.amount <= i.balance_limit "
         "RETURNING p.id, p.balance, p.credited, i.amount), "
         "entry AS (INSERT INTO ledger (player_id, kind, amount, balance_after, reason, "
         "created_ms) SELECT id, 'credit', amount, balance, 'addPoint', $3::BIGINT FROM booked) "
         "SELECT id, balance, credited FROM booked";
}

// One request is read as one row, which the planner looks up by key; several as a set.
const std::string kCreditOne = creditStatement("json_to_record");
const std::string kCreditMany = creditStatement("json_to_recordset");

}  // namespace

CreditBatches::CreditBatches(Database& database, const ServerClock& clock)
    : database_(database),
      clock_(clock),
      runner_(
          kMaxBatch, kMaxRunning, [this](std::vector<Pending*>& batch) { run(batch); },
          [](const Pending& pending) { return std::string_view{pending.request.playerId}; }) {}

std::optional<BookedCredit> CreditBatches::book(const CreditRequest& request) {
  Pending pending{request, std::nullopt};
  runner_.run(pending);
  return pending.booked;
}

void CreditBatches::run(std::vector<Pending*>& batch) {
  std::sort(batch.begin(), batch.end(), [](const Pending* a, const Pending* b) {
    return a->request.playerId < b->request.playerId;
  });
  auto input = nlohmann::json::array();
  std::unordered_map<std::string_view, Pending*> byPlayer;
  for (Pending* pending : batch) {
    const auto& request = pending->request;
    input.push_back({{"player_id", request.playerId},
                     {"amount", request.amount},
                     {"daily_limit", request.dailyLimit},
                     {"balance_limit", request.balanceLimit}});
    byPlayer.emplace(request.playerId, pending);
  }
  SqlRows booked;
  try {
    const bool one = batch.size() == 1;
    booked =
        database_.runAlone(one ? kCreditOne : kCreditMany,
                           {(one ? input.front() : input).dump(), clock_.today(), clock_.nowMs()});
  } catch (const OutcomeUnknown&) {
    // Perhaps booked: they all fail, as a credit on its own would.
    throw;
  } catch (const DatabaseError&) {
    // A statement that failed booked nothing: each request goes on its own.
    return;
  } catch (const ConstraintViolation&) {
    return;
  }
  for (const auto& row : booked) {
    if (auto found = byPlayer.find(row.text(0)); found != byPlayer.end()) {
      found->second->booked = BookedCredit{row.integer(1), row.integer(2)};
    }
  }
}

}  // namespace server
