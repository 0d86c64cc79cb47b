// A page takes its options from its address, its rewards server from its own origin, its wallet
// provider from the settings that server serves beside it (the shell fetches them before the game
// starts), and the wallet login's return to the page's wallet-login.html beside it. An address
// that brings a login's code and state back (from a return page that found no game running)
// hands them to the game as that return address would, and they leave the address bar. The
// Node.js verifier, with no page, takes its command line only.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include "platform/core/launch_arguments.h"

namespace platform {

namespace {

// Lines: the query string without the login's answer, the origin, the login's return address,
// the wallet's address and client id (empty when the server gave none), then the login's answer
// at the return address when the page's address brought one. Null outside a page.
// clang-format off
EM_JS(char*, pageAddressParts, (), {
  if (typeof location === "undefined") return 0;
  const url = new URL(location.href);
  const returnPage = new URL("wallet-login.html", url.origin + url.pathname).href;
  const wallet = (Module.satsferryPageSettings && Module.satsferryPageSettings.wallet) || {};
  const line = (value) => typeof value === "string" && /^[!-~]+$/.test(value) ? value : "";
  const address = (value) => /^https?:[/]{2}/.test(line(value)) ? value : "";
  const parts = [url.search, url.origin, returnPage, address(wallet.base_url), line(wallet.client_id)];
  if (url.searchParams.has("state")) {
    const answer = new URLSearchParams();
    for (const name of ["code", "state", "error", "error_description"]) {
      if (url.searchParams.has(name)) answer.set(name, url.searchParams.get(name));
      url.searchParams.delete(name);
    }
    history.replaceState(history.state, "", url.href);
    parts[0] = url.search;
    parts.push(returnPage + "?" + answer.toString());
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
  std::string returnPage;
  std::string walletUrl;
  std::string walletClientId;
  std::string loginAnswer;
  std::getline(lines, query);
  std::getline(lines, origin);
  std::getline(lines, returnPage);
  std::getline(lines, walletUrl);
  std::getline(lines, walletClientId);
  std::getline(lines, loginAnswer);
  std::vector<std::string> arguments = argumentsFromQuery(query);
  arguments.push_back("--backend=" + origin + "/");
  arguments.push_back("--redirect-url=" + returnPage);
  if (!walletUrl.empty()) arguments.push_back("--wallet=" + walletUrl);
  if (!walletClientId.empty()) arguments.push_back("--wallet-client-id=" + walletClientId);
  if (!loginAnswer.empty()) arguments.push_back("--deep-link=" + loginAnswer);
  return arguments;
}

}  // namespace platform
