// The benchmark's stand-in verifier: reads a test record ("RUN_ID LEVEL SECONDS" in Base64) on
// stdin and prints a won verdict for its run at once, one process a run and no shell, so that
// addPoint's figures are the server's own path and a process start.
#include <openssl/evp.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

int main() {
  std::string text{std::istreambuf_iterator<char>{std::cin}, {}};
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  // Padding decodes to trailing zero bytes, which end the last field.
  std::string bytes(text.size() / 4 * 3, '\0');
  if (text.empty() || text.size() % 4 != 0 ||
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                      reinterpret_cast<const unsigned char*>(text.data()),
                      static_cast<int>(text.size())) < 0) {
    return 1;
  }
  std::istringstream fields{bytes};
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
