// A page takes its options from its address and its rewards server from its own origin; the
// Node.js verifier, with no page, takes its command line only.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>

#include "platform/core/launch_arguments.h"

namespace platform {

namespace {

// The page's query string and origin, as one line break-separated text; null outside a page.
EM_JS(char*, pageAddressParts, (), {
  if (typeof location == = "undefined") return 0;
  return stringToNewUTF8(location.search + "\n" + location.origin);
});

}  // namespace

std::vector<std::string> platformArguments() {
  const std::unique_ptr<char, decltype(&std::free)> parts(pageAddressParts(), &std::free);
  if (!parts) return {};
  const std::string text = parts.get();
  const std::size_t lineBreak = text.find('\n');
  std::vector<std::string> arguments = argumentsFromQuery(text.substr(0, lineBreak));
  arguments.push_back("--backend=" + text.substr(lineBreak + 1) + "/");
  return arguments;
}

}  // namespace platform
