// A real child process for durability and multi-process tests, killed if the test leaves it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "server/config/server_config.h"

namespace test_support {

class ChildProcess {
 public:
  // Runs `argv[0]` with the arguments and the extra "NAME=value" environment entries; its
  // stdout comes back through readLine, its stderr goes to the test's.
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // One line of the child's stdout without its newline; empty at its end.
  std::string readLine();
  void signal(int number);
  // The exit status as waitpid reports it.
  int wait();

 private:
  pid_t pid_ = -1;
  int stdout_ = -1;
  std::string buffered_;
};

struct ServerProcess {
  std::unique_ptr<ChildProcess> process;
  std::string baseUrl;
};

// Writes the settings as the TOML file satsferry-server reads.
void writeServerConfigFile(const std::filesystem::path& file, const server::ServerConfig& config);
// Starts satsferry-server with `configFile` on a free loopback port.
ServerProcess startServerProcess(const std::filesystem::path& configFile);

struct AdminRun {
  int exitCode;
  std::string output;
};

// Runs `satsferry-server admin --db DATABASE ARGS...` to its end and collects its stdout.
AdminRun runAdmin(const std::string& database, std::vector<std::string> args);

}  // namespace test_support
