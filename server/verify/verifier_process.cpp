// vfork and exec of a verifier with setrlimit in the child; poll on its stdin, stdout and stderr.
#include "server/verify/verifier_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

extern char** environ;

namespace server {

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::size_t kKeptStderr = 2048;

class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  bool open() const { return fd_ >= 0; }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

// The program's path: as given when it names a folder, else found on PATH (before vfork, as the
// child may only make system calls).
std::string resolveProgram(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/bin:/bin";
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    const auto folder = rest.substr(0, colon);
    const auto candidate = std::filesystem::path{folder} / program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
  }
  throw std::runtime_error("verifier program not found on PATH: " + program);
}

// The server's environment without its own settings: they hold its secrets.
std::vector<std::string> verifierEnvironment() {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!std::string_view{*entry}.starts_with("SATSFERRY_")) entries.emplace_back(*entry);
  }
  return entries;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> result;
  result.reserve(texts.size() + 1);
  for (auto& text : texts) result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}

std::string describe(int status) {
  if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "ended with wait status " + std::to_string(status);
}

// What the child needs, made before vfork.
struct ChildSetup {
  const char* program;
  char* const* argv;
  char* const* envp;
  int input, output, errors;
  rlimit cpu, memory;
  bool limitMemory;
};

// vfork: the child borrows the server's memory until exec instead of copying its page tables,
// which under load stalls every other thread and takes a lock that lets one fork run at a time.
// No handler of the server may run in the borrowed memory, so signals stay blocked until exec.
// A frame of its own, free of objects that vfork's return could clobber. The pid, or -1.
[[gnu::noinline]] pid_t startChild(const ChildSetup& setup) {
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &before);
  const pid_t pid = ::vfork();
  if (pid == 0) {
    // Only system calls from here to exec.
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal) ::sigaction(signal, &byDefault, nullptr);
    ::dup2(setup.input, STDIN_FILENO);
    ::dup2(setup.output, STDOUT_FILENO);
    ::dup2(setup.errors, STDERR_FILENO);
    ::close_range(3, ~0U, 0);
    ::setrlimit(RLIMIT_CPU, &setup.cpu);
    if (setup.limitMemory) ::setrlimit(RLIMIT_AS, &setup.memory);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execve(setup.program, setup.argv, setup.envp);
    ::_exit(127);
  }
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return pid;
}

}  // namespace

VerifierOutput runVerifier(const std::vector<std::string>& command, std::string_view record,
                           const VerifierLimits& limits, const std::atomic<bool>& stop) {
  if (command.empty()) throw std::runtime_error("a verifier needs a command");
  std::vector<std::string> args = command;
  const std::string program = resolveProgram(command.front());
  auto environment = verifierEnvironment();
  auto argv = pointers(args);
  auto envp = pointers(environment);
  const rlimit cpu{static_cast<rlim_t>(limits.cpuSeconds),
                   static_cast<rlim_t>(limits.cpuSeconds + 1)};
  const auto memoryBytes = static_cast<rlim_t>(limits.memoryMb) * 1024 * 1024;
  const rlimit memory{memoryBytes, memoryBytes};
  const bool limitMemory = limits.memoryMb > 0;

  // stdin is a socket so that a verifier that stops reading fails a send, not the server by
  // SIGPIPE.
  int input[2];
  int output[2];
  int errors[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0) {
    throw std::runtime_error("socketpair failed");
  }
  Fd inParent{input[0]}, inChild{input[1]};
  if (::pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  Fd outParent{output[0]}, outChild{output[1]};
  if (::pipe2(errors, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  Fd errParent{errors[0]}, errChild{errors[1]};

  const pid_t pid = startChild({program.c_str(), argv.data(), envp.data(), input[1], output[1],
                                errors[1], cpu, memory, limitMemory});
  if (pid < 0) throw std::runtime_error("vfork failed");
  // Readable once the verifier has exited.
  const Fd exited{static_cast<int>(::syscall(SYS_pidfd_open, pid, 0))};
  inChild.reset();
  outChild.reset();
  errChild.reset();
  ::fcntl(inParent.get(), F_SETFL, O_NONBLOCK);

  VerifierOutput result;
  std::string stderrTail;
  bool killed = false;
  auto killAll = [&](std::string why) {
    if (!killed) ::kill(-pid, SIGKILL);
    killed = true;
    result.failure = std::move(why);
  };
  const auto deadline = SteadyClock::now() + limits.wallTime;
  std::size_t sent = 0;
  if (record.empty()) inParent.reset();
  while (!killed && (inParent.open() || outParent.open() || errParent.open())) {
    if (stop.load()) {
      killAll("stopped with the server");
      result.interrupted = true;
      break;
    }
    const auto now = SteadyClock::now();
    if (now >= deadline) {
      killAll("killed after " + std::to_string(limits.wallTime.count()) + " s (wall-clock limit)");
      break;
    }
    pollfd watched[3] = {
        {inParent.get(), POLLOUT, 0}, {outParent.get(), POLLIN, 0}, {errParent.get(), POLLIN, 0}};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
    ::poll(watched, 3, static_cast<int>(std::min<std::int64_t>(100, left.count() + 1)));
    if (inParent.open() && (watched[0].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const auto wrote = ::send(inParent.get(), record.data() + sent, record.size() - sent,
                                MSG_NOSIGNAL | MSG_DONTWAIT);
      if (wrote > 0) sent += static_cast<std::size_t>(wrote);
      // Done, or the verifier stopped reading: it sees the end of its input.
      if (sent == record.size() || (wrote < 0 && errno != EAGAIN && errno != EINTR)) {
        inParent.reset();
      }
    }
    char chunk[8192];
    if (outParent.open() && (watched[1].revents & (POLLIN | POLLHUP | POLLERR))) {
      const auto got = ::read(outParent.get(), chunk, sizeof chunk);
      if (got > 0) {
        result.out.append(chunk, static_cast<std::size_t>(got));
        if (result.out.size() > kMaxVerifierOutput) killAll("printed more than 64 KiB");
      } else if (got == 0 || errno != EINTR) {
        outParent.reset();
      }
    }
    if (errParent.open() && (watched[2].revents & (POLLIN | POLLHUP | POLLERR))) {
      const auto got = ::read(errParent.get(), chunk, sizeof chunk);
      if (got > 0) {
        stderrTail.append(chunk, static_cast<std::size_t>(got));
        if (stderrTail.size() > kKeptStderr) stderrTail.erase(0, stderrTail.size() - kKeptStderr);
      } else if (got == 0 || errno != EINTR) {
        errParent.reset();
      }
    }
  }
  // Its output is closed; it has until the deadline to exit. Checked without reaping it, so that
  // its process group is still its own when whatever it left running is killed.
  while (!killed) {
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
        info.si_pid == pid) {
      ::kill(-pid, SIGKILL);
      break;
    }
    const auto now = SteadyClock::now();
    if (now >= deadline) {
      killAll("killed after " + std::to_string(limits.wallTime.count()) + " s (wall-clock limit)");
      break;
    }
    // Without a pidfd (a kernel before 5.3) poll only sleeps: the exit is looked for again soon.
    pollfd watched{exited.get(), POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
    ::poll(&watched, 1,
           exited.open() ? static_cast<int>(std::min<std::int64_t>(100, left.count() + 1)) : 5);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!killed) {
    result.exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!result.exitedCleanly) result.failure = describe(status);
  }
  if (!result.exitedCleanly && !stderrTail.empty()) result.failure += "; stderr: " + stderrTail;
  return result;
}

}  // namespace server
