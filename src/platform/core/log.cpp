// Log sinks: stderr always, a rotating file when the caller names one.
#include "platform/core/log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <vector>

namespace Log {

void setUp(const std::filesystem::path& logFile) {
  std::vector<spdlog::sink_ptr> sinks;
  sinks.push_back(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
  if (!logFile.empty()) {
    std::error_code ignored;
    std::filesystem::create_directories(logFile.parent_path(), ignored);
    try {
      sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
          logFile.string(), 5 * 1024 * 1024, 3));
    } catch (const spdlog::spdlog_ex&) {
      // An unwritable log folder leaves logging on stderr only.
    }
  }
  auto logger = std::make_shared<spdlog::logger>("satsferry", sinks.begin(), sinks.end());
  logger->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
  spdlog::set_default_logger(logger);
}

}  // namespace Log
