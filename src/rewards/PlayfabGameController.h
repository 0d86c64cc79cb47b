// The game's one live connection to the rewards backend: silent sign-in, the sats balance and
// the sats withdrawn today, credits, the display name, and withdrawals under the daily cap.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_ref.h"
#include "platform/net/backend_client.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"
#include "rewards/ResponseData.h"
#include "rewards/TimeCashOutMnager.h"
#include "rewards/run_credits.h"

namespace rewards {

// What became of a credit: booked by the server, taken to be booked once the server has replayed
// the run, kept to be sent later (offline, the server busy, or the call failed), or refused.
enum class CreditAnswer { Confirmed, Queued, SentLater, Refused };

class PlayfabGameController : public platform::Component {
 public:
  static inline PlayfabGameController* Instance = nullptr;
  static inline bool EarnSatBool = false;
  // Set once the earn-sats notice has been shown on this install.
  static constexpr std::string_view EarnSatShownKey = "EarnSatShown";

  // Settings.
  bool WannaUseLeaderboard = true;
  nlohmann::ordered_json info;  // the sign-in's info request
  std::string titleId;
  std::int32_t ShowTournamentPanel = 0;
  std::int32_t satsRedeemedValue = 200;

  // Scene objects.
  platform::Ref<platform::Text> UserNameField;
  platform::Ref<platform::Text> ErrorMsg;
  platform::Ref<platform::GameObject> NoticeMsg;
  platform::Ref<platform::Slider> FillSlider;
  platform::Ref<platform::Text> FillText;
  platform::Ref<platform::GameObject> loding_canva;
  platform::Ref<platform::GameObject> OfflineNotice;  // replaces the cover when sign-in fails
  // Replaces the cover when the server answers that the account is disabled.
  platform::Ref<platform::GameObject> DisabledNotice;
  platform::Ref<platform::GameObject> WithdrawPanel, UserNamePanel, TournamentPanel, SharePanel,
      LuckyWheelPanel, LeaderboardPanel, EarnSatPanel;
  platform::Ref<platform::Text> UserNoticeText;
  platform::Ref<platform::Text> RedeemSatsTxt;
  platform::Ref<TimeCashOutMnager> WithdrawCooldown;  // the withdraw panel's

  // State.
  std::int32_t totalSatoshiRedeemed = 0;
  std::int32_t Totalsats = 0;
  std::int32_t satsRedeemed = 0;
  std::int32_t satoshiToDetuct = 0;

  PlayfabGameController();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  bool signedIn() const { return signedIn_; }
  bool accountDisabled() const { return accountDisabled_; }
  // The account keeps earning but may not withdraw.
  bool withdrawalsOnHold() const { return accountState_ == kWithdrawLock; }
  // What can be withdrawn now: the balance, up to what the day's cap leaves.
  std::int32_t withdrawableToday() const;

  // A level run begins: asks the server for the run's ticket.
  void StartRun(int level);
  // Sends the won run for its sat, under the run's ticket (waiting for it while it is asked);
  // `onAnswer`, when given, hears what became of it.
  void CreditWin(WonRun run, std::function<void(CreditAnswer)> onAnswer = {});
  // Asks the server to draw a wheel turn, which books a sats prize itself: `onSector` gets the
  // drawn sector, `onRefused` the server's refusal or the failure in words.
  void SpinWheel(std::function<void(int)> onSector,
                 std::function<void(const std::string&)> onRefused);
  void GetPoint();
  void GetsatRedeemed();
  // Asks what the account may do ("getPlayerState"): the state and the day's cap.
  void GetPlayerState();
  void CheckHasDayPassed();
  void SetName();
  void SetPlayerDisplayName(const std::string& displayName);
  void WithdrawAll();
  void Withdraw(std::int32_t amount);
  void PaymentSuccessful();
  void OpenWithdrawPanel();
  void OpenLuckyWheelPanel();
  void OpenSharePanel();
  void OpenLeaderboardPanel();
  // The offline notice's retry: the sign-in once more, behind the loading cover.
  void RetrySignIn();
  // The name field's tap: opens the on-screen keyboard on it.
  void EditName();
  // The menu has built the panels into the fields: show what the session's state calls for.
  void PanelsAttached();

  // Handles the answer of "withdraw".
  void OnWithdrawAnswer(const ResponseData& answer);

  static constexpr const char* kLoginNeeded = "please login with ZEBEDEE";
  static constexpr const char* kWithdrawLock = "withdraw-lock";
  static constexpr const char* kDisabled = "This account is disabled. Please contact support.";

 private:
  void SignIn();
  void OnSignedIn(const nlohmann::json& data);
  void GetAccountInfo();
  // "getPoints" and "getsatRedeemed" answers.
  void OnBalanceAnswer(const ResponseData& answer);
  void OnPlayerStateAnswer(const PlayerStateAnswer& answer);
  // Logs a failed call; a disabled account's refusal ends the session for good.
  void OnCallFailed(const char* what, const platform::BackendError& error);
  void showAccountState();
  void showNotice(const std::string& text);
  void refreshFill();
  // The withdraw panel's bar and text from the day's total.
  void showDayTotal();
  // The day's allowance is used up: by what the panel shows, which the withdrawal counts on.
  bool dayCapReached() const { return totalSatoshiRedeemed >= satsRedeemedValue; }

  bool duplicate_ = false;  // a later copy, destroying itself
  bool signedIn_ = false;
  double signedInAt_ = 0.0;     // unscaled time of the last sign-in
  bool signedInAgain_ = false;  // the last sign-in followed a refused ticket
  bool signInRunning_ = false;
  bool signInFailed_ = false;
  bool accountDisabled_ = false;
  std::string accountState_ = "normal";
  bool needsName_ = false;
  bool editingName_ = false;
  // When the server's day ends, in unscaled world seconds; below 0: not known or being asked.
  double nextDayAt_ = -1.0;
  struct RunTicket {
    std::string id;       // empty: none given
    bool asking = false;  // the server has not answered yet
    std::uint64_t run = 0;
    int level = 0;  // of the run under way; 0: none
  };
  // Asks the ticket of the run under way, once signed in (a level may start before).
  void AskRunTicket();
  struct WinAwaitingTicket {
    WonRun run;
    std::function<void(CreditAnswer)> onAnswer;
  };
  void creditWithTicket(WonRun run, std::function<void(CreditAnswer)> onAnswer);
  // Sends `credit`, one of the waiting ones; `resent`: it may have been booked already.
  void sendCredit(const RunCredit& credit, bool resent, std::function<void(CreditAnswer)> onAnswer);
  void dropWaiting(const RunCredit& credit);
  void sendWaitingCredits();

  RunTicket ticket_;
  std::optional<WinAwaitingTicket> winAwaitingTicket_;
  // Won runs not yet answered, as the settings store keeps them; `sending_`: those in flight.
  std::vector<RunCredit> waiting_;
  std::vector<std::string> sending_;
};

}  // namespace rewards
