// Pays booked withdrawals without holding a thread while the provider answers: the call is made
// on the I/O threads, a paid intent is settled there (its record is written later), and any other
// outcome's refund or hold, which waits on the database, on the settlement threads.
#pragma once

#include <functional>

#include "server/http/worker_pool.h"
#include "server/payouts/payout_service.h"
#include "server/wallet/payment_sender.h"

namespace server {

class PayoutPayer {
 public:
  // Gives the player's answer, or throws the database's error.
  using Settled = std::function<WithdrawAnswer()>;
  // Called once, on an I/O thread or a settlement thread.
  using Done = std::function<void(Settled)>;

  PayoutPayer(PayoutService& payouts, PaymentSender& sender, WorkerPool& settlements)
      : payouts_(payouts), sender_(sender), settlements_(settlements) {}

  void pay(const PayoutIntent& intent, Done done);

 private:
  PayoutService& payouts_;
  PaymentSender& sender_;
  WorkerPool& settlements_;
};

}  // namespace server
