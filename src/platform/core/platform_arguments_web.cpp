// A page takes its options from its address, its rewards server from its own origin and the
// wallet login's return to its own address, which brings the login's code and state back: those
// become the launch's link and leave the address bar. The Node.js verifier, with no page, takes
// its command line only.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include "platform/core/launch_arguments.h"

namespace platform {

namespace {

// Three lines: the query string without the login's answer, the origin, and the page's address;
// a fourth with the whole address when it brought a login's answer. Null outside a page.
// clang-format off
EM_JS(char*, pageAddressParts, (), {
  if (typeof location === "undefined") return 0;
  const url = new URL(location.href);
  const page = url.origin + url.pathname;
  let parts = [url.search, url.origin, page];
  if (url.searchParams.has("state")) {
    parts.push(url.href);
    for (const name of ["code", "state", "error", "error_description"]) url.searchParams.delete(name);
    history.replaceState(history.state, "", url.href);
    parts[0] = url.search;
  }
  return allocateUTF8(parts.join("\n"));
});
// clang-format on

}  // namespace

std::vector<std::string> platformArguments() {
  const std::unique_ptr<char, decltype(&std::free)> parts(pageAddressParts(), &std::free);
  if (!parts) return {};
  std::istringstream lines(parts.get());
  std::string query;
  std::string origin;
  std::string page;
  std::string loginAnswer;
  std::getline(lines, query);
  std::getline(lines, origin);
  std::getline(lines, page);
  std::getline(lines, loginAnswer);
  std::vector<std::string> arguments = argumentsFromQuery(query);
  arguments.push_back("--backend=" + origin + "/");
  arguments.push_back("--redirect-url=" + page);
  if (!loginAnswer.empty()) arguments.push_back("--deep-link=" + loginAnswer);
  return arguments;
}

}  // namespace platform
