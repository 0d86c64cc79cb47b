// The payout flow. The provider's send-payment call has no idempotency key, so the intent is
// committed before the call, and an answer that does not prove the outcome is never retried or
// refunded here: it is held until the provider's lookup or an operator settles it.
#include "server/payouts/payout_service.h"

#include "platform/core/log.h"

namespace server {

namespace {

std::string sats(std::int64_t amount) {
  return std::to_string(amount) + (amount == 1 ? " sat" : " sats");
}

}  // namespace

std::variant<WithdrawAnswer, PayoutIntent> PayoutService::book(const std::string& playerId,
                                                               std::int64_t amount) {
  auto reserved = book_.reserve(playerId, amount, caps_);
  switch (reserved.refusal) {
    case ReserveRefusal::NoWallet:
      return WithdrawAnswer{false, kLoginNeeded};
    case ReserveRefusal::NoAccount:
      return WithdrawAnswer{false, "No such player."};
    case ReserveRefusal::OnHold:
      return WithdrawAnswer{false, kOnHold};
    case ReserveRefusal::NotEnoughBalance:
      return WithdrawAnswer{false,
                            "NOT ENOUGH BALANCE! Your balance is " + sats(reserved.balance) + "."};
    case ReserveRefusal::OverDailyCap:
      return WithdrawAnswer{
          false,
          reserved.remainingToday == 0
              ? "You reached today's limit of " + sats(reserved.playerCap) + ". Come back tomorrow."
              : "You can withdraw " + sats(reserved.remainingToday) + " more today (limit " +
                    sats(reserved.playerCap) + " a day)."};
    case ReserveRefusal::OverWalletCap:
      return WithdrawAnswer{false, reserved.remainingToday == 0
                                       ? "Your wallet reached today's limit of " +
                                             sats(caps_.daily) + ". Come back tomorrow."
                                       : "Your wallet can receive " +
                                             sats(reserved.remainingToday) + " more today (limit " +
                                             sats(caps_.daily) + " a day per wallet)."};
    case ReserveRefusal::Paused:
      return WithdrawAnswer{
          false,
          "Payouts are paused for a while. Your sats stay on your balance; please try "
          "again later."};
    case ReserveRefusal::OverBudget:
      return WithdrawAnswer{false,
                            reserved.remainingToday == 0
                                ? std::string{"Today's payouts are all spent. Come back tomorrow."}
                                : "Only " + sats(reserved.remainingToday) +
                                      " can be paid out today; try a smaller amount."};
    case ReserveRefusal::None:
      break;
  }
  Log::info("payout {} of {} sats for player {} to {} booked", reserved.intent->id, amount,
            playerId, reserved.intent->gamertag);
  return std::move(*reserved.intent);
}

WithdrawAnswer PayoutService::settle(const PayoutIntent& intent, const PaymentOutcome& outcome) {
  const auto amount = intent.amount;
  switch (outcome.status) {
    case PaymentStatus::Paid:
      settler_.settle({intent.id, outcome.transactionId, outcome.message});
      metrics_.countPayout("paid", amount);
      Log::info("payout {} paid", intent.id);
      return {true, "Payment done. " + sats(amount) + " sent to " + intent.gamertag + "."};
    case PaymentStatus::Failed:
      book_.refund(intent.id, "payment refused: " + outcome.message);
      metrics_.countPayout("refunded", amount);
      Log::warning("payout {} refused by the wallet provider: {}", intent.id, outcome.message);
      return {false, "Payment failed: " + outcome.message + ". Your " + sats(amount) +
                         " are back on your balance."};
    case PaymentStatus::Pending:
      book_.hold(intent.id, outcome.transactionId, "payment pending at the provider");
      metrics_.countPayout("pending", amount);
      Log::info("payout {} pending at the provider", intent.id);
      return {false,
              "Your payment of " + sats(amount) +
                  " is on its way; it is confirmed once the wallet provider settles it.",
              true};
    case PaymentStatus::Unknown:
      break;
  }
  book_.hold(intent.id, outcome.transactionId, "outcome unknown: " + outcome.message);
  metrics_.countPayout("held", amount);
  Log::warning("payout {} held: outcome unknown ({})", intent.id, outcome.message);
  return {false,
          "We could not confirm your payment of " + sats(amount) +
              ". It is being checked; your sats are safe and nothing is paid twice.",
          true};
}

ReconcileReport PayoutService::reconcile(std::chrono::seconds abandonedAfter) {
  ReconcileReport report;
  const auto cutoff = clock_.nowMs() - std::chrono::milliseconds{abandonedAfter}.count();
  for (const auto id : book_.holdAbandoned(cutoff)) {
    Log::warning("payout {} held: its server stopped during the payment", id);
    ++report.newlyHeld;
  }
  for (const auto& intent : book_.held()) {
    if (!intent.transactionId) {
      ++report.stillHeld;
      continue;
    }
    switch (wallet_.lookup(*intent.transactionId)) {
      case PaymentStatus::Paid:
        if (book_.markPaid(intent.id, std::nullopt, "confirmed by the provider's lookup")) {
          metrics_.countPayout("paid", intent.amount);
          Log::info("payout {} confirmed paid", intent.id);
          ++report.paid;
        }
        break;
      case PaymentStatus::Failed:
        if (book_.refund(intent.id, "failed at the provider")) {
          metrics_.countPayout("refunded", intent.amount);
          Log::warning("payout {} failed at the provider; refunded", intent.id);
          ++report.refunded;
        }
        break;
      case PaymentStatus::Pending:
      case PaymentStatus::Unknown:
        ++report.stillHeld;
        break;
    }
  }
  return report;
}

}  // namespace server
