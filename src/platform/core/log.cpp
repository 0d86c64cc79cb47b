// Log sinks: stderr always, a rotating file when the caller names one; written in the caller or
// by a thread of their own.
#include "platform/core/log.h"

#include <spdlog/async_logger.h>
#include <spdlog/details/thread_pool.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <vector>

namespace Log {

namespace {

constexpr std::size_t kQueuedLines = 8192;
constexpr const char* kPattern = "%Y-%m-%d %H:%M:%S.%e %l %v";

std::vector<spdlog::sink_ptr> sinksFor(const std::filesystem::path& logFile) {
  std::vector<spdlog::sink_ptr> sinks;
  sinks.push_back(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
  if (!logFile.empty()) {
    std::error_code ignored;
    std::filesystem::create_directories(logFile.parent_path(), ignored);
    try {
      sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(logFile.string(),
                                                                             5 * 1024 * 1024, 3));
    } catch (const spdlog::spdlog_ex&) {
      // An unwritable log folder leaves logging on stderr only.
    }
  }
  return sinks;
}

void writeInCaller(const std::vector<spdlog::sink_ptr>& sinks) {
  auto logger = std::make_shared<spdlog::logger>("satsferry", sinks.begin(), sinks.end());
  logger->set_pattern(kPattern);
  spdlog::set_default_logger(logger);
}

}  // namespace

void setUp(const std::filesystem::path& logFile) {
  writeInCaller(sinksFor(logFile));
}

BackgroundWriter::BackgroundWriter(const std::filesystem::path& logFile)
    : sinks_(sinksFor(logFile)),
      writer_(std::make_shared<spdlog::details::thread_pool>(kQueuedLines, 1)) {
  // A full queue makes callers wait rather than drop lines.
  auto logger = std::make_shared<spdlog::async_logger>(
      "satsferry", sinks_.begin(), sinks_.end(), writer_, spdlog::async_overflow_policy::block);
  logger->set_pattern(kPattern);
  spdlog::set_default_logger(logger);
}

BackgroundWriter::~BackgroundWriter() {
  writeInCaller(sinks_);
  // The pool writes what is queued before its thread ends.
  writer_.reset();
}

}  // namespace Log
