// The admin subcommands, run against the configured database while servers keep running.
#include "server/admin/admin_commands.h"

#include <memory>

#include "platform/core/iso8601.h"
#include "server/ledger/payout_book.h"
#include "server/ledger/payout_controls.h"
#include "server/ledger/player_accounts.h"
#include "server/ledger/player_states.h"
#include "server/ledger/sats_ledger.h"
#include "server/payouts/payout_service.h"

namespace server {

namespace {

struct AdminArguments {
  std::string player;
  std::int64_t amount = 0;
  std::string reason;
  std::int64_t limit = 50;
  std::int64_t payoutId = 0;
  std::string resolution;
  std::string transactionId;
  std::string payoutsSwitch;  // pause, resume or empty
  std::string state;          // a player's new state, or empty to show it
};

struct Ledgers {
  explicit Ledgers(const ServerConfig& config)
      : clock([] { return std::chrono::system_clock::now(); }, config.dayUtcOffset),
        database(openDatabase(config.database, 1)),
        accounts(*database, clock),
        ledger(*database, clock),
        book(*database, clock),
        controls(*database, clock),
        states(*database, clock) {}
  ServerClock clock;
  std::unique_ptr<Database> database;
  PlayerAccounts accounts;
  SatsLedger ledger;
  PayoutBook book;
  PayoutControls controls;
  PlayerStates states;
};

std::string timeText(std::int64_t unixMs) {
  return platform::formatIso8601(
      std::chrono::system_clock::time_point{std::chrono::milliseconds{unixMs}},
      std::chrono::minutes{0});
}

void printIntent(std::ostream& out, const PayoutIntent& intent) {
  out << intent.id << "  " << intent.playerId << "  " << intent.amount << " sats  to "
      << intent.gamertag << "  " << intent.status << "  tx " << intent.transactionId.value_or("-")
      << "  " << timeText(intent.createdMs) << "  " << intent.note << '\n';
}

int players(const ServerConfig& config, const AdminArguments& args, std::ostream& out) {
  Ledgers ledgers{config};
  for (const auto& account : ledgers.accounts.list(args.limit, 0)) {
    const auto balances = ledgers.ledger.balances(account.playerId).value_or(Balances{});
    out << account.playerId << "  " << account.displayName.value_or("-") << "  " << balances.balance
        << " sats  withdrawn today " << balances.redeemedToday << "  "
        << playerStateName(account.state) << "  last login " << timeText(account.lastLoginMs)
        << '\n';
  }
  return 0;
}

int balance(const ServerConfig& config, const AdminArguments& args, std::ostream& out) {
  Ledgers ledgers{config};
  const auto balances = ledgers.ledger.balances(args.player);
  if (!balances) {
    out << "no player " << args.player << '\n';
    return 1;
  }
  out << args.player << ": " << balances->balance << " sats, withdrawn today "
      << balances->redeemedToday << '\n';
  return 0;
}

int ledgerOf(const ServerConfig& config, const AdminArguments& args, std::ostream& out) {
  if (balance(config, args, out) != 0) return 1;
  Ledgers ledgers{config};
  for (const auto& row : ledgers.ledger.history(args.player, args.limit)) {
    out << row.id << "  " << timeText(row.createdMs) << "  " << row.kind << "  "
        << (row.amount > 0 ? "+" : "") << row.amount << "  balance " << row.balanceAfter;
    if (row.payoutId) out << "  payout " << *row.payoutId;
    out << "  " << row.reason << '\n';
  }
  return 0;
}

int grant(const ServerConfig& config, const AdminArguments& args, std::ostream& out) {
  if (args.amount == 0) {
    out << "the amount must not be 0\n";
    return 1;
  }
  Ledgers ledgers{config};
  switch (ledgers.ledger.adjust(args.player, args.amount, "admin: " + args.reason)) {
    case AdjustRefusal::NoAccount:
      out << "no player " << args.player << '\n';
      return 1;
    case AdjustRefusal::OutOfRange:
      out << "refused: the balance would leave 0.." << kMaxBalance << '\n';
      return 1;
    case AdjustRefusal::None:
      break;
  }
  return balance(config, args, out);
}

int player(const ServerConfig& config, const AdminArguments& args, std::ostream& out) {
  Ledgers ledgers{config};
  if (!args.state.empty()) {
    const auto state = playerStateNamed(args.state);
    if (!state) {
      out << "unknown state " << args.state << ": give one of " << kPlayerStateNames << '\n';
      return 1;
    }
    if (args.reason.find_first_not_of(" \t") == std::string::npos) {
      out << "a state change needs --reason TEXT, kept in the player's history\n";
      return 1;
    }
    switch (ledgers.states.set(args.player, *state, args.reason)) {
      case StateChangeOutcome::NoAccount:
        out << "no player " << args.player << '\n';
        return 1;
      case StateChangeOutcome::Unchanged:
        out << args.player << " is " << args.state << " already; nothing changed\n";
        break;
      case StateChangeOutcome::Changed:
        break;
    }
  }
  const auto current = ledgers.states.stateOf(args.player);
  if (!current) {
    out << "no player " << args.player << '\n';
    return 1;
  }
  out << args.player << ": " << playerStateName(*current);
  if (*current == PlayerState::Limited) {
    out << ", up to " << withdrawalCaps(config.limits).forPlayer(*current) << " sats a day";
  }
  out << '\n';
  for (const auto& change : ledgers.states.history(args.player)) {
    out << timeText(change.createdMs) << "  " << playerStateName(change.state) << "  "
        << change.reason << '\n';
  }
  return 0;
}

int unsettledPayouts(const ServerConfig& config, const AdminArguments& args, std::ostream& out) {
  Ledgers ledgers{config};
  if (!args.payoutsSwitch.empty()) ledgers.controls.setPaused(args.payoutsSwitch == "pause");
  out << (ledgers.controls.paused() ? "payouts paused" : "payouts running");
  if (const auto left = ledgers.controls.budgetLeftToday(config.limits.dailyPayoutBudgetSats)) {
    out << ", budget left today " << *left << " of " << config.limits.dailyPayoutBudgetSats
        << " sats";
  }
  out << '\n';
  const auto unsettled = ledgers.book.unsettled();
  if (unsettled.empty()) out << "no pending or held payouts\n";
  for (const auto& intent : unsettled) printIntent(out, intent);
  return 0;
}

int resolve(const ServerConfig& config, const AdminArguments& args, std::ostream& out) {
  Ledgers ledgers{config};
  const auto intent = ledgers.book.find(args.payoutId);
  if (!intent || intent->status != "held") {
    out << "payout " << args.payoutId << " is not held\n";
    return 1;
  }
  const std::string note = "admin: " + args.reason;
  const bool done =
      args.resolution == "paid"
          ? ledgers.book.markPaid(
                args.payoutId,
                args.transactionId.empty() ? std::nullopt : std::optional{args.transactionId}, note)
          : ledgers.book.refund(args.payoutId, note);
  if (!done) {
    out << "payout " << args.payoutId << " was settled meanwhile\n";
    return 1;
  }
  printIntent(out, *ledgers.book.find(args.payoutId));
  return 0;
}

int reconcile(const ServerConfig& config, const AdminArguments&, std::ostream& out) {
  Ledgers ledgers{config};
  Metrics metrics;
  const WalletClient wallet{config.wallet};
  PayoutService service{ledgers.book, wallet, metrics, ledgers.clock,
                        withdrawalCaps(config.limits)};
  const auto report = service.reconcile(config.payoutAbandonedAfter);
  out << report.newlyHeld << " newly held, " << report.paid << " paid, " << report.refunded
      << " refunded, " << report.stillHeld << " still held\n";
  return 0;
}

}  // namespace

std::function<int(const ServerConfig&, std::ostream&)> addAdminCommands(CLI::App& admin) {
  auto args = std::make_shared<AdminArguments>();
  auto chosen =
      std::make_shared<int (*)(const ServerConfig&, const AdminArguments&, std::ostream&)>(nullptr);
  admin.require_subcommand(1);

  auto* list = admin.add_subcommand("players", "List players with their balances");
  list->add_option("--limit", args->limit, "How many")->check(CLI::Range(1, 100000));
  list->callback([chosen] { *chosen = players; });

  auto* show = admin.add_subcommand("balance", "Show a player's balance");
  show->add_option("player", args->player, "Player id")->required();
  show->callback([chosen] { *chosen = balance; });

  auto* history = admin.add_subcommand("ledger", "Show a player's balance and ledger rows");
  history->add_option("player", args->player, "Player id")->required();
  history->add_option("--limit", args->limit, "How many rows, newest first")
      ->check(CLI::Range(1, 100000));
  history->callback([chosen] { *chosen = ledgerOf; });

  auto* give = admin.add_subcommand("grant", "Grant sats, or take them with a negative amount");
  give->add_option("player", args->player, "Player id")->required();
  give->add_option("amount", args->amount, "Signed amount of sats")->required();
  give->add_option("--reason", args->reason, "Why, kept in the ledger")->required();
  give->callback([chosen] { *chosen = grant; });

  auto* act = admin.add_subcommand(
      "player",
      "Show a player's state and its history, or set normal, limited, withdraw-lock or "
      "disabled with a reason");
  act->add_option("player", args->player, "Player id")->required();
  act->add_option("state", args->state, "The new state: normal, limited, withdraw-lock, disabled");
  act->add_option("--reason", args->reason, "Why, kept in the player's history");
  act->callback([chosen] { *chosen = player; });

  auto* payouts =
      admin.add_subcommand("payouts", "Show whether payouts run and list pending and held payouts");
  payouts->add_option("switch", args->payoutsSwitch, "pause or resume all payouts first")
      ->check(CLI::IsMember({"pause", "resume"}));
  payouts->callback([chosen] { *chosen = unsettledPayouts; });

  auto* settle = admin.add_subcommand("resolve", "Settle a held payout as paid or refunded");
  settle->add_option("payout", args->payoutId, "Payout id")->required();
  settle->add_option("outcome", args->resolution, "paid or refund")
      ->required()
      ->check(CLI::IsMember({"paid", "refund"}));
  settle->add_option("--reason", args->reason, "Why, kept with the payout")->required();
  settle->add_option("--transaction", args->transactionId, "The provider's transaction id");
  settle->callback([chosen] { *chosen = resolve; });

  auto* lookup = admin.add_subcommand("reconcile", "Look held payouts up at the provider now");
  lookup->callback([chosen] { *chosen = reconcile; });

  return [args, chosen](const ServerConfig& config, std::ostream& out) {
    return (*chosen)(config, *args, out);
  };
}

}  // namespace server
