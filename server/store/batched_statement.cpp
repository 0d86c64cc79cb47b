// A batch of requests as one JSON parameter, its rows handed back by key.
#include "server/store/batched_statement.h"

#include <algorithm>
#include <unordered_map>

namespace server {

BatchedStatement::BatchedStatement(
    Database& database, const std::function<std::string(std::string_view reader)>& statement,
    std::function<std::vector<SqlValue>()> batchParameters, Planning planning)
    : database_(database),
      // One request is read as one row, which the planner looks up by key; several as a set.
      forOne_(statement("json_to_record")),
      forMany_(statement("json_to_recordset")),
      batchParameters_(std::move(batchParameters)),
      planning_(planning),
      runner_(
          kMaxBatch, kMaxRunning, [this](std::vector<Pending*>& batch) { runBatch(batch); },
          [](const Pending& pending) { return std::string_view{pending.key}; }) {}

std::optional<SqlRow> BatchedStatement::run(std::string key, nlohmann::json request) {
  Pending pending{std::move(key), std::move(request), std::nullopt};
  runner_.run(pending);
  return std::move(pending.row);
}

void BatchedStatement::runBatch(std::vector<Pending*>& batch) {
  // In key order, so that batches of other processes sharing keys lock their rows in one order
  // where the plan follows the input; where they deadlock anyway, PostgreSQL fails one of them
  // and its requests go on their own.
  std::sort(batch.begin(), batch.end(),
            [](const Pending* a, const Pending* b) { return a->key < b->key; });
  auto input = nlohmann::json::array();
  std::unordered_map<std::string_view, Pending*> byKey;
  for (Pending* pending : batch) {
    input.push_back(std::move(pending->request));
    byKey.emplace(pending->key, pending);
  }
  const bool one = batch.size() == 1;
  std::vector<SqlValue> parameters{(one ? input.front() : input).dump()};
  for (auto& parameter : batchParameters_()) parameters.push_back(std::move(parameter));
  SqlRows rows;
  try {
    // One row is looked up by key whatever the table's size; the plan for a set may not be.
    rows = one || planning_ == Planning::Kept
               ? database_.runAlone(one ? forOne_ : forMany_, parameters)
               : database_.runAloneFreshlyPlanned(forMany_, parameters);
  } catch (const OutcomeUnknown&) {
    throw;
  } catch (const DatabaseError&) {
    return;
  } catch (const ConstraintViolation&) {
    return;
  }
  for (auto& row : rows) {
    if (auto found = byKey.find(row.text(0)); found != byKey.end()) {
      found->second->row = std::move(row);
    }
  }
}

}  // namespace server
