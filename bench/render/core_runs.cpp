// Child runs of the benchmark program, and the pinning of one to two cores.
#include "core_runs.h"

#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace bench {

namespace {

int runWithCores(int argc, char** argv, const char* cores) {
  std::vector<char*> args(argv, argv + argc);
  const char* extra[] = {"--cores", cores};
  for (const char* e : extra) args.push_back(const_cast<char*>(e));
  args.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, args.data(), environ) != 0) {
    std::perror("cannot start the benchmark run");
    return 1;
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return 1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int runOnAllCoresThenTwo(int argc, char** argv) {
  const int all = runWithCores(argc, argv, "all");
  const int two = runWithCores(argc, argv, "2");
  return all != 0 ? all : two;
}

void pinToTwoCores() {
  // llvmpipe starts one drawing thread per core unless told otherwise.
  setenv("LP_NUM_THREADS", "2", 1);
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0) return;
  cpu_set_t two;
  CPU_ZERO(&two);
  for (int cpu = 0, kept = 0; cpu < CPU_SETSIZE && kept < 2; ++cpu) {
    if (!CPU_ISSET(cpu, &allowed)) continue;
    CPU_SET(cpu, &two);
    ++kept;
  }
  if (sched_setaffinity(0, sizeof(two), &two) != 0) std::perror("cannot pin to two cores");
}

}  // namespace bench
