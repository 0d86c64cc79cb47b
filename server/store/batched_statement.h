// One statement serving the requests of concurrent callers on a database reached over a
// connection: one round trip and one commit for many requests instead of one each, several
// batches under way at once. Each request is a JSON object with a key; the statement reads the
// batch from $1, as one object (with the reader "json_to_record") or an array of several
// ("json_to_recordset"), and answers rows whose first column is a request's key. Requests of
// one key are never in one batch, nor in two under way at once.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/store/batch_runner.h"
#include "server/store/database.h"

namespace server {

class BatchedStatement {
 public:
  // Requests in one statement; more wait for the next.
  static constexpr std::size_t kMaxBatch = 128;
  // Batches under way at once, each on a connection of its own. More let a light load go
  // unbatched sooner, fewer make larger batches under a heavy one. Credits a second on
  // PostgreSQL with 8 / 12 / 16: 22k / 24k / 25k at 16 connections, 78k / 70k / 64k at 256.
  static constexpr int kMaxRunning = 12;

  // How a batch of several requests is planned: once for all (kept), or for each batch (fresh),
  // for a statement on a table that grows quickly, where a join planned while it was small would
  // go on scanning it whole.
  enum class Planning { Kept, Fresh };

  // `statement` makes the SQL for a JSON reader; `batchParameters` gives $2, $3... for each batch.
  BatchedStatement(Database& database,
                   const std::function<std::string(std::string_view reader)>& statement,
                   std::function<std::vector<SqlValue>()> batchParameters,
                   Planning planning = Planning::Kept);

  // The row answering `request`; nothing when the statement answered none for it, or failed as
  // a whole and so changed nothing: the caller then goes on its own. Throws OutcomeUnknown when
  // the connection was lost and the batch may or may not have been committed.
  std::optional<SqlRow> run(std::string key, nlohmann::json request);

 private:
  struct Pending {
    std::string key;
    nlohmann::json request;
    std::optional<SqlRow> row;
  };

  void runBatch(std::vector<Pending*>& batch);

  Database& database_;
  const std::string forOne_;
  const std::string forMany_;
  const std::function<std::vector<SqlValue>()> batchParameters_;
  const Planning planning_;
  BatchRunner<Pending> runner_;
};

}  // namespace server
