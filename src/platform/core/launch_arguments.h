// The program's arguments as the platform hands them over: a desktop's command line; a web page
// adds the options of its address and the address of its own origin.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class LaunchArguments {
 public:
  LaunchArguments(int argc, char** argv);
  int argc() const { return static_cast<int>(pointers_.size()) - 1; }
  char** argv() { return pointers_.data(); }

 private:
  std::vector<std::string> strings_;
  std::vector<char*> pointers_;
};

// The options a page's query string gives (e.g. "?level=3&autopilot=win&report=json"), as
// command-line arguments: level, ship, autopilot, seed, seconds and report become "--NAME=VALUE",
// percent-decoded, one argument each; other names are left to the page.
std::vector<std::string> argumentsFromQuery(std::string_view query);

// What the platform adds after the command line: nothing on a desktop.
std::vector<std::string> platformArguments();

}  // namespace platform
