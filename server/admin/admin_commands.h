// Operator commands on the ledger: players, balances and their ledger, grants and adjustments,
// players' states, held payouts and their resolution.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <ostream>

#include "server/config/server_config.h"

namespace server {

// Adds the admin subcommands under `admin`; the one chosen runs through the returned call,
// which prints to `out` and returns the process exit code.
std::function<int(const ServerConfig&, std::ostream& out)> addAdminCommands(CLI::App& admin);

}  // namespace server
