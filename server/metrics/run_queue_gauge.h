// The gauge of the run queue that every process reads from the database: runs waiting or under
// way.
#pragma once

#include <cstdint>
#include <string>

namespace server {

// Prometheus text of the gauge.
std::string renderRunQueueDepth(std::int64_t runs);

}  // namespace server
