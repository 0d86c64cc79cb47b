// Query options as arguments, and the argument array of a launch.
#include "platform/core/launch_arguments.h"

#include <array>

namespace platform {

namespace {

constexpr std::array<std::string_view, 6> kQueryOptions = {"level", "ship",    "autopilot",
                                                           "seed",  "seconds", "report"};

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "+" is a space and %XX a byte; a broken escape stays as it is written.
std::string percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out.push_back(' ');
    } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
               hexValue(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> argumentsFromQuery(std::string_view query) {
  if (query.starts_with('?')) query.remove_prefix(1);
  std::vector<std::string> arguments;
  while (!query.empty()) {
    const std::size_t end = query.find('&');
    const std::string_view pair = query.substr(0, end);
    query = end == std::string_view::npos ? std::string_view{} : query.substr(end + 1);
    const std::size_t equals = pair.find('=');
    const std::string name = percentDecode(pair.substr(0, equals));
    for (const std::string_view known : kQueryOptions) {
      if (name != known) continue;
      const std::string value =
          equals == std::string_view::npos ? std::string{} : percentDecode(pair.substr(equals + 1));
      arguments.push_back("--" + name + "=" + value);
    }
  }
  return arguments;
}

LaunchArguments::LaunchArguments(int argc, char** argv) : strings_(argv, argv + argc) {
  const std::vector<std::string> added = platformArguments();
  strings_.insert(strings_.end(), added.begin(), added.end());
  for (auto& text : strings_) pointers_.push_back(text.data());
  pointers_.push_back(nullptr);
}

}  // namespace platform
