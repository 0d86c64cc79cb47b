// What the request handlers work with: the settings, the clock and the ledger's parts.
#pragma once

#include "server/auth/disabled_players.h"
#include "server/auth/rate_limiter.h"
#include "server/auth/session_tickets.h"
#include "server/config/server_config.h"
#include "server/ledger/leaderboards.h"
#include "server/ledger/payout_book.h"
#include "server/ledger/player_accounts.h"
#include "server/ledger/player_states.h"
#include "server/ledger/sats_ledger.h"
#include "server/ledger/server_clock.h"
#include "server/ledger/wallet_links.h"
#include "server/metrics/metrics.h"
#include "server/payouts/payout_payer.h"
#include "server/payouts/payout_service.h"
#include "server/store/database.h"
#include "server/verify/verifier_pool.h"
#include "server/wallet/wallet_client.h"
#include "server/wheel/wheel_spins.h"

namespace server {

struct Services {
  const ServerConfig& config;
  const ServerClock& clock;
  Database& database;
  PlayerAccounts& accounts;
  SatsLedger& ledger;
  Leaderboards& leaderboards;
  WalletLinks& wallets;
  PayoutService& payouts;
  PayoutPayer& payer;
  const WalletClient& wallet;
  const SessionTickets& tickets;
  Metrics& metrics;
  WheelSpins& wheel;
  Verification& verification;
  PlayerStates& states;
  DisabledPlayers& disabled;
  RateLimiter& codeExchanges;  // per player
};

}  // namespace server
