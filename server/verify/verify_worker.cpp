// The verify-worker's parts over its own database connections.
#include "server/verify/verify_worker.h"

#include <stdexcept>

namespace server {

namespace {

std::unique_ptr<Database> openQueueDatabase(const ServerConfig& config, int workers) {
  if (!config.database.starts_with("postgresql://") &&
      !config.database.starts_with("postgres://")) {
    throw std::runtime_error(
        "verify-worker needs a PostgreSQL database: an SQLite file's runs are verified by its "
        "server process");
  }
  if (config.verify.builds.empty()) {
    throw std::runtime_error("verify-worker needs the accepted builds ([[verify.builds]])");
  }
  if (workers < 1) throw std::runtime_error("verify-worker needs at least 1 worker");
  validateVerifySettings(config.verify);
  // One connection a worker and one for housekeeping.
  return openDatabase(config.database, workers + 1);
}

}  // namespace

VerifyWorker::VerifyWorker(const ServerConfig& config, int workers)
    : clock_([] { return std::chrono::system_clock::now(); }, config.dayUtcOffset),
      database_(openQueueDatabase(config, workers)),
      ledger_(*database_, clock_),
      verification_(*database_, clock_, config, ledger_, metrics_, workers) {}

}  // namespace server
