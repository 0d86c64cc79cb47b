// A level run's ticket and the credit of its win: the server pays the sat once it has replayed
// the run's record.
#include <algorithm>

#include "platform/core/log.h"
#include "rewards/PlayfabGameController.h"
#include "rewards/cloud_script.h"

namespace rewards {

namespace {

using Self = PlayfabGameController;

// A queued run is booked when its replay ends; the balance is read again after this long.
constexpr float kQueuedBalanceReadSeconds = 15.0f;

}  // namespace

void PlayfabGameController::StartRun(int level) {
  winAwaitingTicket_.reset();
  ticket_ = {"", false, ticket_.run + 1, level};
  AskRunTicket();
}

void PlayfabGameController::AskRunTicket() {
  if (!signedIn_ || ticket_.level == 0 || ticket_.asking || !ticket_.id.empty()) return;
  ticket_.asking = true;
  const std::uint64_t run = ticket_.run;
  auto settle = [run](Self& self, std::string id) {
    if (self.ticket_.run != run) return;
    self.ticket_.id = std::move(id);
    self.ticket_.asking = false;
    if (auto win = std::move(self.winAwaitingTicket_)) {
      self.winAwaitingTicket_.reset();
      self.creditWithTicket(std::move(win->run), std::move(win->onAnswer));
    }
  };
  runCloudScript<ResponseData, Self>(
      *this, "startRun", {{"level", ticket_.level}}, false,
      [settle](Self& self, const ResponseData& answer) {
        if (!answer.success) Log::warning("startRun refused: {}", answer.data);
        settle(self, answer.success ? answer.data : "");
      },
      [settle](Self& self, const platform::BackendError& error) {
        self.OnCallFailed("startRun", error);
        settle(self, "");
      });
}

void PlayfabGameController::CreditWin(WonRun run, std::function<void(CreditAnswer)> onAnswer) {
  if (ticket_.asking) {
    winAwaitingTicket_ = WinAwaitingTicket{std::move(run), std::move(onAnswer)};
    return;
  }
  creditWithTicket(std::move(run), std::move(onAnswer));
}

void PlayfabGameController::creditWithTicket(WonRun run,
                                             std::function<void(CreditAnswer)> onAnswer) {
  const std::string ticket = std::exchange(ticket_.id, "");
  ticket_.level = 0;  // the run is over: no ticket is asked for it any more
  RunCredit credit{run.record(ticket.empty() ? newRunId() : ticket), run.build, ticket};
  waiting_.push_back(credit);
  if (waiting_.size() > kMaxWaitingCredits) {
    Log::warning("{} level wins wait for the server; the oldest is dropped", waiting_.size());
    waiting_.erase(waiting_.begin());
  }
  saveWaitingCredits(waiting_);
  sendCredit(credit, false, std::move(onAnswer));
  sendWaitingCredits();
}

void PlayfabGameController::sendWaitingCredits() {
  for (const RunCredit& credit : std::vector<RunCredit>{waiting_}) sendCredit(credit, true, {});
}

void PlayfabGameController::sendCredit(const RunCredit& credit, bool resent,
                                       std::function<void(CreditAnswer)> onAnswer) {
  auto tell = [onAnswer = std::move(onAnswer)](CreditAnswer answer) {
    if (onAnswer) onAnswer(answer);
  };
  if (!signedIn_ || !RewardsServices::installed()) {
    tell(CreditAnswer::SentLater);
    return;
  }
  if (std::find(sending_.begin(), sending_.end(), credit.record) != sending_.end()) return;
  sending_.push_back(credit.record);
  nlohmann::ordered_json parameter = {
      {"amount", 1}, {"reason", "level"}, {"record", credit.record}, {"build", credit.build}};
  if (!credit.ticket.empty()) parameter["ticket"] = credit.ticket;
  auto sent = [record = credit.record](Self& self) { std::erase(self.sending_, record); };
  runCloudScript<CreditReply, Self>(
      *this, "addPoint", parameter, false,
      [credit, resent, tell, sent](Self& self, const CreditReply& reply) {
        sent(self);
        const std::string status =
            reply.status.empty() ? (reply.answer.success ? "credited" : "refused") : reply.status;
        if (status == "busy") {
          tell(CreditAnswer::SentLater);
          return;
        }
        self.dropWaiting(credit);
        if (status == "credited") {
          self.Totalsats += 1;
          self.GetPoint();
          tell(CreditAnswer::Confirmed);
        } else if (status == "queued") {
          self.Invoke([&self] { self.GetPoint(); }, kQueuedBalanceReadSeconds);
          tell(CreditAnswer::Queued);
        } else if (resent && reply.reason == "replayed") {
          // An earlier send was booked though its answer never came.
          self.GetPoint();
          tell(CreditAnswer::Confirmed);
        } else {
          Log::warning("level credit refused: {}", reply.answer.data);
          tell(CreditAnswer::Refused);
        }
      },
      [tell, sent](Self& self, const platform::BackendError& error) {
        sent(self);
        // Kept: the server books a run once, so sending it again cannot pay it twice.
        self.OnCallFailed("addPoint", error);
        tell(CreditAnswer::SentLater);
      });
}

void PlayfabGameController::dropWaiting(const RunCredit& credit) {
  std::erase_if(waiting_, [&](const RunCredit& c) { return c.record == credit.record; });
  saveWaitingCredits(waiting_);
}

}  // namespace rewards
