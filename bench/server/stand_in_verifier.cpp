// The benchmark's stand-in verifier: reads a test record ("RUN_ID LEVEL SECONDS" in Base64) on
// stdin and prints a won verdict for its run at once, one process a run and no shell, so that
// addPoint's figures are the server's own path and a process start.
#include <nlohmann/json.hpp>

#include <cctype>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/core/crypto.h"

int main() {
  std::string text{std::istreambuf_iterator<char>{std::cin}, {}};
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  const auto bytes = platform::base64Decode(text);
  if (!bytes) return 1;
  std::istringstream fields{std::string{bytes->begin(), bytes->end()}};
  std::string run;
  fields >> run;
  std::cout << nlohmann::json{{"verdict", "won"}, {"build", "bench-fake"},
                              {"run", run},       {"level", 1},
                              {"ship", 1},        {"sim_seconds", 0},
                              {"frames", 1}}
                   .dump()
            << '\n';
  return 0;
}
