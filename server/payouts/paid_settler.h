// Records payouts as paid after the player has been answered. The provider's answer already
// decided the outcome and the sats left the balance when the intent was booked, so the answer
// need not wait for this commit; what arrives until the record is written is settled together,
// with the database's next write where one writer commits for many. An intent whose settlement a
// crash lost stays pending and is held at the next start.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "server/ledger/payout_book.h"

namespace server {

class PaidSettler {
 public:
  explicit PaidSettler(PayoutBook& book);
  // Settles what is queued, then stops.
  ~PaidSettler();
  PaidSettler(const PaidSettler&) = delete;
  PaidSettler& operator=(const PaidSettler&) = delete;

  void settle(PaidPayout payout);

 private:
  void loop();
  // Records what is queued, taken when the database's write starts.
  void settleQueued();

  PayoutBook& book_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<PaidPayout> queue_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace server
