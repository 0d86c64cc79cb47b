// Logging at info, warning and error level, one line per event.
#pragma once

#include <spdlog/spdlog.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace spdlog::details {
class thread_pool;
}

namespace Log {

template <class... Args>
void info(spdlog::format_string_t<Args...> format, Args&&... args) {
  spdlog::info(format, std::forward<Args>(args)...);
}

template <class... Args>
void warning(spdlog::format_string_t<Args...> format, Args&&... args) {
  spdlog::warn(format, std::forward<Args>(args)...);
}

template <class... Args>
void error(spdlog::format_string_t<Args...> format, Args&&... args) {
  spdlog::error(format, std::forward<Args>(args)...);
}

// Sends log lines to stderr (so stdout stays free for reports) and, when given, to a file.
void setUp(const std::filesystem::path& logFile = {});

// The same, with one thread writing the lines, so that a caller never waits on the streams or on
// another caller's line. When it ends, the lines queued are written and logging goes on in the
// caller. Lines still queued when the process is killed outright are lost.
class BackgroundWriter {
 public:
  explicit BackgroundWriter(const std::filesystem::path& logFile = {});
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

 private:
  std::vector<spdlog::sink_ptr> sinks_;
  std::shared_ptr<spdlog::details::thread_pool> writer_;
};

}  // namespace Log
