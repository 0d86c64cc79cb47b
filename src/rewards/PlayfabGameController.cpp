// Sign-in, balances, credits, display name and withdrawals against the rewards backend.
#include "rewards/PlayfabGameController.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/engine/time.h"
#include "platform/settings/player_prefs.h"
#include "platform/ui/touch_screen_keyboard.h"
#include "rewards/LeaderboardManager.h"
#include "rewards/TimeCashOutMnager.h"
#include "rewards/ZBDLoginController.h"
#include "rewards/cloud_script.h"
#include "rewards/decimal_text.h"
#include "widgets/visibility.h"

namespace rewards {

namespace {

using nlohmann::json;
using Self = PlayfabGameController;

std::int32_t currencyOf(const json& data, const char* code) {
  const json* wallet = nullptr;
  if (data.contains("InfoResultPayload") && data["InfoResultPayload"].is_object() &&
      data["InfoResultPayload"].contains("UserVirtualCurrency")) {
    wallet = &data["InfoResultPayload"]["UserVirtualCurrency"];
  }
  if (!wallet || !wallet->is_object() || !wallet->contains(code)) return 0;
  const json& value = (*wallet)[code];
  return value.is_number_integer() ? value.get<std::int32_t>() : 0;
}

bool isAccountBanned(const platform::BackendError& error) {
  return error.error == "AccountBanned";
}

bool isTicketRefused(const platform::BackendError& error) {
  return error.error == "InvalidSessionTicket" || error.error == "NotAuthenticated";
}

// A ticket from a sign-in made again is not replaced sooner than this, so that a server that
// refuses every ticket is not asked in a loop.
constexpr double kSignInAgainAfterSeconds = 60.0;

bool hasDisplayName(const json& data) {
  const json* titleInfo = nullptr;
  if (data.contains("AccountInfo") && data["AccountInfo"].is_object() &&
      data["AccountInfo"].contains("TitleInfo")) {
    titleInfo = &data["AccountInfo"]["TitleInfo"];
  }
  return titleInfo && titleInfo->is_object() && titleInfo->contains("DisplayName") &&
         (*titleInfo)["DisplayName"].is_string();
}

void logFailure(const char* what, const platform::BackendError& error) {
  Log::warning("{} failed: {}", what, error.report());
}

}  // namespace

PlayfabGameController::PlayfabGameController() {
  bindOperation("SetName", [this] { SetName(); });
  bindOperation("WithdrawAll", [this] { WithdrawAll(); });
  bindOperation("OpenWithdrawPanel", [this] { OpenWithdrawPanel(); });
  bindOperation("OpenLuckyWheelPanel", [this] { OpenLuckyWheelPanel(); });
  bindOperation("OpenSharePanel", [this] { OpenSharePanel(); });
  bindOperation("OpenLeaderboardPanel", [this] { OpenLeaderboardPanel(); });
  bindOperation("RetrySignIn", [this] { RetrySignIn(); });
  bindOperation("EditName", [this] { EditName(); });
}

void PlayfabGameController::Awake() {
  if (Instance && Instance != this) {
    duplicate_ = true;
    platform::GameObject::destroy(gameObject());
    return;
  }
  Instance = this;
  platform::GameObject::dontDestroyOnLoad(gameObject());
}

void PlayfabGameController::PanelsAttached() {
  if (!EarnSatBool && !platform::PlayerPrefs::HasKey(EarnSatShownKey)) {
    widgets::setShown(EarnSatPanel, true);
    platform::PlayerPrefs::SetInt(EarnSatShownKey, 1);
  }
  EarnSatBool = true;
  widgets::setShown(loding_canva, !signedIn_ && !signInFailed_ && !accountDisabled_);
  widgets::setShown(OfflineNotice, signInFailed_ && !accountDisabled_);
  widgets::setShown(DisabledNotice, accountDisabled_);
  widgets::setShown(UserNamePanel, needsName_);
  showDayTotal();
  showAccountState();
  // The day's total may have changed with the server's day since it was last read.
  if (signedIn_) GetPlayerState();
}

void PlayfabGameController::Start() {
  if (duplicate_) return;
  waiting_ = loadWaitingCredits();
  if (RewardsServices::installed() && RewardsServices::backend().titleId().empty()) {
    RewardsServices::backend().setTitleId(titleId);
  }
  SignIn();
}

void PlayfabGameController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void PlayfabGameController::SignIn() {
  signInFailed_ = false;
  widgets::setShown(OfflineNotice, false);
  widgets::setShown(loding_canva, true);
  if (!RewardsServices::installed() || signInRunning_) return;
  signInRunning_ = true;
  platform::Ref<Self> self{this};
  RewardsServices::backend().loginWithCustomId(
      RewardsServices::deviceId(), info,
      [self](const json& data) {
        if (self) self->OnSignedIn(data);
      },
      [self](const platform::BackendError& error) {
        if (!self) return logFailure("sign-in", error);
        self->signInRunning_ = false;
        self->signInFailed_ = true;
        widgets::setShown(self->loding_canva, false);
        self->OnCallFailed("sign-in", error);
        widgets::setShown(self->OfflineNotice, !self->accountDisabled_);
      });
}

void PlayfabGameController::RetrySignIn() {
  if (!signedIn_ && !accountDisabled_) SignIn();
}

void PlayfabGameController::OnCallFailed(const char* what, const platform::BackendError& error) {
  logFailure(what, error);
  if (isTicketRefused(error) && signedIn_ &&
      (!signedInAgain_ ||
       platform::Time::unscaledTime() - signedInAt_ >= kSignInAgainAfterSeconds)) {
    // The ticket outlived its lifetime in a game left open: sign in again, which asks again for
    // what the menu shows.
    signedIn_ = false;
    signedInAgain_ = true;
    SignIn();
    return;
  }
  if (!isAccountBanned(error) || accountDisabled_) return;
  Log::warning("the rewards server says this account is disabled");
  accountDisabled_ = true;
  signedIn_ = false;
  widgets::setShown(loding_canva, false);
  widgets::setShown(OfflineNotice, false);
  widgets::setShown(DisabledNotice, true);
}

void PlayfabGameController::OnSignedIn(const json& data) {
  signInRunning_ = false;
  signedIn_ = true;
  signedInAt_ = platform::Time::unscaledTime();
  Log::info("signed in as player {}", RewardsServices::backend().playFabId());
  Totalsats = currencyOf(data, "PT");
  satsRedeemed = currencyOf(data, "SR");
  GetAccountInfo();
  widgets::setShown(loding_canva, false);
  CheckHasDayPassed();
  GetPlayerState();
  if (WannaUseLeaderboard) {
    if (LeaderboardManager::instance) LeaderboardManager::instance->GetTopPlayers();
    if (ShowTournamentPanel == 1) widgets::setShown(TournamentPanel, true);
  }
  AskRunTicket();
  if (ZBDLoginController::instance) ZBDLoginController::instance->SignedIn();
  // Wins earned while signed out, or whose credit was not answered, go out with this sign-in.
  sendWaitingCredits();
}

std::int32_t PlayfabGameController::withdrawableToday() const {
  if (withdrawalsOnHold()) return 0;
  return std::clamp(satsRedeemedValue - satsRedeemed, 0, std::max(Totalsats, 0));
}

void PlayfabGameController::GetAccountInfo() {
  platform::Ref<Self> self{this};
  RewardsServices::backend().getAccountInfo(
      [self](const json& data) {
        if (!self || hasDisplayName(data)) return;
        self->needsName_ = true;
        widgets::setShown(self->UserNamePanel, true);
      },
      [self](const platform::BackendError& error) {
        logFailure("account info", error);
        if (!self) return;
        self->needsName_ = true;
        widgets::setShown(self->UserNamePanel, true);
      });
}

void PlayfabGameController::CheckHasDayPassed() {
  runCloudScript<ResponseData, Self>(
      *this, "hasDayPassed", nlohmann::ordered_json::object(), false,
      [](Self& self, const ResponseData& answer) {
        if (answer.type == "hasDayPassed" && answer.success) self.satsRedeemed = 0;
      },
      [](Self& self, const platform::BackendError& error) {
        self.OnCallFailed("hasDayPassed", error);
      });
}

void PlayfabGameController::SpinWheel(std::function<void(int)> onSector,
                                      std::function<void(const std::string&)> onRefused) {
  runCloudScript<ResponseData, Self>(
      *this, "spinWheel", nlohmann::ordered_json::object(), false,
      [onSector, onRefused](Self&, const ResponseData& answer) {
        const auto sector = answer.success ? parseDecimal(answer.data) : std::nullopt;
        if (sector) {
          onSector(*sector);
        } else {
          onRefused(answer.data);
        }
      },
      [onRefused](Self&, const platform::BackendError& error) {
        logFailure("spinWheel", error);
        onRefused("The rewards server did not answer; try again");
      });
}

void PlayfabGameController::GetPoint() {
  runCloudScript<ResponseData, Self>(
      *this, "getPoints", nlohmann::ordered_json::object(), true,
      [](Self& self, const ResponseData& answer) { self.OnBalanceAnswer(answer); },
      [](Self& self, const platform::BackendError& error) {
        self.OnCallFailed("getPoints", error);
      });
}

void PlayfabGameController::GetsatRedeemed() {
  runCloudScript<ResponseData, Self>(
      *this, "getsatRedeemed", nlohmann::ordered_json::object(), true,
      [](Self& self, const ResponseData& answer) { self.OnBalanceAnswer(answer); },
      [](Self& self, const platform::BackendError& error) {
        self.OnCallFailed("getsatRedeemed", error);
      });
}

void PlayfabGameController::GetPlayerState() {
  runCloudScript<PlayerStateAnswer, Self>(
      *this, "getPlayerState", nlohmann::ordered_json::object(), false,
      [](Self& self, const PlayerStateAnswer& answer) { self.OnPlayerStateAnswer(answer); },
      [](Self& self, const platform::BackendError& error) {
        self.OnCallFailed("getPlayerState", error);
      });
}

void PlayfabGameController::OnPlayerStateAnswer(const PlayerStateAnswer& answer) {
  if (!answer.success || answer.type != "getPlayerState") return;
  accountState_ = answer.data;
  if (answer.dailyCap > 0) satsRedeemedValue = answer.dailyCap;
  if (answer.redeemedToday >= 0) {
    satsRedeemed = answer.redeemedToday;
    showDayTotal();
  }
  if (answer.nextDayInSeconds >= 0) {
    nextDayAt_ = platform::Time::unscaledTime() + answer.nextDayInSeconds;
  }
  showAccountState();
}

void PlayfabGameController::showAccountState() {
  if (TimeCashOutMnager* cooldown = WithdrawCooldown.get()) {
    cooldown->holdWithdrawals(withdrawalsOnHold(), satsRedeemedValue);
    cooldown->serverDay(dayCapReached(), nextDayAt_);
  }
  refreshFill();
}

void PlayfabGameController::OnBalanceAnswer(const ResponseData& answer) {
  const auto value = parseDecimal(answer.data);
  if (!value) return;
  if (answer.type == "getPoints") Totalsats = *value;
  if (answer.type == "getsatRedeemed") satsRedeemed = *value;
}

void PlayfabGameController::SetName() {
  SetPlayerDisplayName(UserNameField ? UserNameField->text : std::string{});
}

void PlayfabGameController::SetPlayerDisplayName(const std::string& displayName) {
  if (!RewardsServices::installed()) return;
  platform::Ref<Self> self{this};
  RewardsServices::backend().updateUserTitleDisplayName(
      displayName,
      [self](const json&) {
        if (!self) return;
        self->needsName_ = false;
        widgets::setShown(self->UserNamePanel, false);
      },
      [self](const platform::BackendError& error) {
        logFailure("display name", error);
        if (self) widgets::setText(self->UserNoticeText, "*Name is already exist.");
      });
}

void PlayfabGameController::WithdrawAll() {
  Withdraw(Totalsats);
}

void PlayfabGameController::Withdraw(std::int32_t) {
  if (withdrawalsOnHold()) {
    showNotice(TimeCashOutMnager::kOnHold);
    return;
  }
  if (dayCapReached()) {
    // Nothing is left of the day's allowance: a request for 0 sats would only be refused.
    const std::string next = nextDayAt_ < 0.0
                                 ? std::string{}
                                 : " " +
                                       TimeCashOutMnager::nextWithdrawalText(
                                           nextDayAt_ - platform::Time::unscaledTime()) +
                                       ".";
    showNotice("Today's " + std::to_string(satsRedeemedValue) + " sats are withdrawn." + next);
    return;
  }
  ZBDLoginController* wallet = ZBDLoginController::instance;
  if (!wallet || !wallet->LoggedIn) {
    if (wallet) wallet->StartLogin();
    return;
  }
  if (Totalsats < 1) {
    showNotice("NOT ENOUGH BALANCE!");
    return;
  }
  satoshiToDetuct = totalSatoshiRedeemed + Totalsats > satsRedeemedValue
                        ? satsRedeemedValue - totalSatoshiRedeemed
                        : Totalsats;
  runCloudScript<ResponseData, Self>(
      *this, "withdraw", {{"amount", satoshiToDetuct}}, false,
      [](Self& self, const ResponseData& answer) { self.OnWithdrawAnswer(answer); },
      [](Self& self, const platform::BackendError& error) {
        self.OnCallFailed("withdraw", error);
      });
}

void PlayfabGameController::OnWithdrawAnswer(const ResponseData& answer) {
  if (answer.data == kLoginNeeded) {
    if (ZBDLoginController::instance) ZBDLoginController::instance->StartLogin();
  } else if (answer.success && answer.type == "withdraw") {
    PaymentSuccessful();
    if (totalSatoshiRedeemed >= satsRedeemedValue && TimeCashOutMnager::instance) {
      TimeCashOutMnager::instance->rewardClicked();
    }
  } else if (answer.success && answer.type == "hasDayPassed") {
    runCloudScript<ResponseData, Self>(*this, "setsatRedeemed", nlohmann::ordered_json::object(),
                                       false, [](Self&, const ResponseData&) {});
  }
  showNotice(answer.data);
  GetPoint();
}

void PlayfabGameController::PaymentSuccessful() {
  showNotice("WITHDRAW SUCCESSFUL!");
  if (platform::Slider* fill = FillSlider.get()) {
    fill->setValue(fill->value() +
                   static_cast<float>(satoshiToDetuct) / static_cast<float>(satsRedeemedValue));
  }
  totalSatoshiRedeemed += satoshiToDetuct;
  GetsatRedeemed();
  refreshFill();
  if (TimeCashOutMnager* cooldown = WithdrawCooldown.get()) {
    cooldown->serverDay(dayCapReached(), nextDayAt_);
  }
}

void PlayfabGameController::showNotice(const std::string& text) {
  widgets::setText(ErrorMsg, text);
  widgets::setShown(NoticeMsg, true);
}

void PlayfabGameController::refreshFill() {
  widgets::setText(FillText,
                   std::to_string(totalSatoshiRedeemed) + "/" + std::to_string(satsRedeemedValue));
}

void PlayfabGameController::showDayTotal() {
  totalSatoshiRedeemed = satsRedeemed;
  if (platform::Slider* fill = FillSlider.get()) {
    fill->setValue(static_cast<float>(satsRedeemed) / static_cast<float>(satsRedeemedValue));
  }
  refreshFill();
}

void PlayfabGameController::OpenWithdrawPanel() {
  widgets::setShown(WithdrawPanel, true);
  showDayTotal();
  GetPlayerState();
}

void PlayfabGameController::OpenLuckyWheelPanel() {
  widgets::setShown(LuckyWheelPanel, true);
}
void PlayfabGameController::OpenSharePanel() {
  widgets::setShown(SharePanel, true);
}
void PlayfabGameController::OpenLeaderboardPanel() {
  widgets::setShown(LeaderboardPanel, true);
}

void PlayfabGameController::Update() {
  if (duplicate_) return;
  widgets::setText(RedeemSatsTxt, std::to_string(Totalsats) + " sats");
  // The server's day has ended: its new total unblocks the withdrawal.
  if (signedIn_ && nextDayAt_ >= 0.0 && platform::Time::unscaledTime() >= nextDayAt_) {
    nextDayAt_ = -1.0;
    GetPlayerState();
  }
  // The name field shows what is typed while the on-screen keyboard is open on it.
  if (platform::TouchScreenKeyboard* keyboard = platform::TouchScreenKeyboard::current();
      keyboard && editingName_) {
    widgets::setText(UserNameField, keyboard->text);
  } else {
    editingName_ = false;
  }
}

void PlayfabGameController::EditName() {
  editingName_ = true;
  platform::TouchScreenKeyboard::open(UserNameField ? UserNameField->text : std::string{});
}

}  // namespace rewards
