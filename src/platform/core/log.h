// Logging at info, warning and error level, one line per event.
#pragma once

#include <spdlog/spdlog.h>

#include <filesystem>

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

}  // namespace Log
