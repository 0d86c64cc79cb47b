// A process that only verifies: worker threads over the run queue of a PostgreSQL database that
// server processes fill, serving no requests.
#pragma once

#include <memory>

#include "server/config/server_config.h"
#include "server/ledger/sats_ledger.h"
#include "server/ledger/server_clock.h"
#include "server/metrics/metrics.h"
#include "server/store/database.h"
#include "server/verify/verifier_pool.h"

namespace server {

class VerifyWorker {
 public:
  // Starts `workers` verifiers; throws std::runtime_error for an SQLite database, no accepted
  // builds or a database it cannot open.
  VerifyWorker(const ServerConfig& config, int workers);

 private:
  ServerClock clock_;
  std::unique_ptr<Database> database_;
  Metrics metrics_;
  SatsLedger ledger_;
  Verification verification_;
};

}  // namespace server
