// A paid outcome is answered on the I/O thread that read it; the others move to a thread that
// may wait.
#include "server/payouts/payout_payer.h"

namespace server {

void PayoutPayer::pay(const PayoutIntent& intent, Done done) {
  sender_.send(intent.gamertag, intent.amount, intent.id,
               [this, intent, done = std::move(done)](PaymentOutcome outcome) {
                 const bool paid = outcome.status == PaymentStatus::Paid;
                 Settled settled = [this, intent, outcome = std::move(outcome)] {
                   return payouts_.settle(intent, outcome);
                 };
                 if (paid) return done(std::move(settled));
                 settlements_.post([done, settled = std::move(settled)] { done(settled); });
               });
}

}  // namespace server
