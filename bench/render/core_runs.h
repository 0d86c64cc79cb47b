// The render benchmarks on all of the machine's cores and again on two, each in a process of its
// own: the software GL renderer fixes its thread count when the process first draws.
#pragma once

namespace bench {

// Runs this program with `--cores all`, then with `--cores 2`, and its other arguments; the first
// failing run's exit code, or 0.
int runOnAllCoresThenTwo(int argc, char** argv);

// Keeps this process, and the GL renderer's threads it starts later, on two of its cores.
void pinToTwoCores();

}  // namespace bench
