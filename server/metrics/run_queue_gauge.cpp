// Prometheus text of the run queue's depth.
#include "server/metrics/run_queue_gauge.h"

namespace server {

std::string renderRunQueueDepth(std::int64_t runs) {
  return "# HELP satsferry_run_queue_depth Level wins waiting for or under their replay.\n"
         "# TYPE satsferry_run_queue_depth gauge\n"
         "satsferry_run_queue_depth " +
         std::to_string(runs) + "\n";
}

}  // namespace server
