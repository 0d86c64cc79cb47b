// fork and exec with a pipe on the child's stdout.
#include "tests/server/support/child_process.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <toml++/toml.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace test_support {

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& extraEnv) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
  environment.insert(environment.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  std::vector<char*> env;
  for (const auto& entry : environment) env.push_back(const_cast<char*>(entry.c_str()));
  env.push_back(nullptr);

  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // The child dies with the test, even when the test crashes.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    execve(args[0], args.data(), env.data());
    _exit(127);
  }
  close(pipeEnds[1]);
  stdout_ = pipeEnds[0];
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (stdout_ >= 0) close(stdout_);
}

std::string ChildProcess::readLine() {
  for (;;) {
    const auto newline = buffered_.find('\n');
    if (newline != std::string::npos) {
      auto line = buffered_.substr(0, newline);
      buffered_.erase(0, newline + 1);
      return line;
    }
    char chunk[512];
    const auto got = read(stdout_, chunk, sizeof chunk);
    if (got <= 0) {
      auto rest = std::move(buffered_);
      buffered_.clear();
      return rest;
    }
    buffered_.append(chunk, static_cast<std::size_t>(got));
  }
}

void ChildProcess::signal(int number) {
  if (pid_ > 0) kill(pid_, number);
}

int ChildProcess::wait() {
  int status = 0;
  if (pid_ > 0) {
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  return status;
}

void writeServerConfigFile(const std::filesystem::path& file, const server::ServerConfig& config) {
  auto seconds = [](auto duration) {
    return static_cast<std::int64_t>(
        std::chrono::duration_cast<std::chrono::seconds>(duration).count());
  };
  const auto& limits = config.limits;
  const auto& wallet = config.wallet;
  const auto& verify = config.verify;
  toml::array builds;
  for (const auto& build : verify.builds) {
    toml::array command;
    for (const auto& word : build.command) command.push_back(word);
    builds.push_back(toml::table{{"id", build.id}, {"command", command}});
  }
  const toml::table table{
      {"server",
       toml::table{{"database", config.database},
                   {"admin_listen", config.adminHost + ":" + std::to_string(config.adminPort)},
                   {"database_connections", config.databaseConnections},
                   {"threads", config.threads},
                   {"max_connections_per_address",
                    static_cast<std::int64_t>(config.maxConnectionsPerAddress)},
                   {"max_body_bytes", static_cast<std::int64_t>(config.maxBodyBytes)},
                   {"session_secret", config.sessionSecret}}},
      {"limits", toml::table{{"daily_withdraw_cap_sats", limits.dailyWithdrawCapSats},
                             {"daily_payout_budget_sats", limits.dailyPayoutBudgetSats},
                             {"max_credit_per_call", limits.maxCreditPerCall},
                             {"max_credit_per_day", limits.maxCreditPerDay},
                             {"requests_per_second", limits.requestsPerSecond},
                             {"request_burst", limits.requestBurst},
                             {"logins_per_second", limits.loginsPerSecond},
                             {"login_burst", limits.loginBurst}}},
      {"verify", toml::table{{"workers", verify.workers},
                             {"queue_limit", verify.queueLimit},
                             {"per_player_queue_limit", verify.perPlayerQueueLimit},
                             {"cpu_seconds", verify.cpuSeconds},
                             {"memory_mb", verify.memoryMb},
                             {"wall_seconds", seconds(verify.wallTime)},
                             {"answer_wait_seconds", seconds(verify.answerWait)},
                             {"max_record_bytes", static_cast<std::int64_t>(verify.maxRecordBytes)},
                             {"speed_rule", verify.speedRule},
                             {"slack_seconds", seconds(verify.slack)},
                             {"ticket_lifetime_hours",
                              static_cast<std::int64_t>(verify.ticketLifetime.count())},
                             {"open_tickets_per_player", verify.openTicketsPerPlayer},
                             {"builds", builds}}},
      {"payouts", toml::table{{"reconcile_interval_seconds", seconds(config.reconcileInterval)},
                              {"abandoned_after_seconds", seconds(config.payoutAbandonedAfter)}}},
      {"wallet",
       toml::table{{"base_url", wallet.baseUrl},
                   {"client_id", wallet.clientId},
                   {"api_key", wallet.apiKey},
                   {"client_secret", wallet.clientSecret},
                   {"timeout_seconds", std::max<std::int64_t>(1, seconds(wallet.timeout))}}}};
  std::ofstream out{file};
  out << table << '\n';
}

ServerProcess startServerProcess(const std::filesystem::path& configFile) {
  ServerProcess started;
  started.process = std::make_unique<ChildProcess>(
      std::vector<std::string>{SATSFERRY_SERVER_BINARY, "--config", configFile.string(), "--listen",
                               "127.0.0.1:0"},
      std::vector<std::string>{});
  const auto line = started.process->readLine();
  if (!line.starts_with("listening ")) {
    throw std::runtime_error("the server did not start: \"" + line + "\"");
  }
  started.baseUrl = line.substr(10);
  return started;
}

AdminRun runAdmin(const std::string& database, std::vector<std::string> args) {
  args.insert(args.begin(), {SATSFERRY_SERVER_BINARY, "admin", "--db", database});
  ChildProcess process{args, {}};
  std::string output;
  for (auto line = process.readLine(); !line.empty(); line = process.readLine()) {
    output += line + "\n";
  }
  const int status = process.wait();
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace test_support
