// Building the header and the panels, and wiring them to the controllers.
#include "rewards/rewards_panels.h"

#include <functional>
#include <string>

#include "platform/engine/animator.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"
#include "rewards/DayChecker.h"
#include "rewards/LeaderboardManager.h"
#include "rewards/OnEnableScriptLeaderboard.h"
#include "rewards/PlayfabGameController.h"
#include "rewards/RewardsServices.h"
#include "rewards/ShareManager.h"
#include "rewards/TimeCashOutMnager.h"
#include "rewards/ZBDLoginController.h"
#include "rewards/fetchBalance.h"
#include "widgets/elements.h"
#include "widgets/fill_slider.h"
#include "widgets/safe_area.h"
#include "widgets/theme.h"
#include "widgets/visibility.h"

namespace rewards {

namespace {

using platform::GameObject;
using platform::Text;
using platform::Vector2;
using platform::Vector4;
using widgets::makeElement;
using widgets::makeLabel;
using widgets::safe_area::kHeaderBand;
using widgets::theme::kBackdrop;
using widgets::theme::kCard;
using widgets::theme::kCentre;
using widgets::theme::kLeft;
using widgets::theme::kTop;
using widgets::theme::kTopRight;

namespace names = rewards_names;

const Vector4 kButton{0.96f, 0.62f, 0.10f, 1.0f};
constexpr float kTextSize = 26.0f;

platform::Button& makeButton(const std::string& name, GameObject& parent, Vector2 anchor,
                             Vector2 position, Vector2 size, const std::string& caption,
                             std::function<void()> onClick) {
  GameObject& element = makeElement(name, parent, anchor, position, size);
  widgets::addImage(element, "", kButton);
  auto& button = element.addComponent<platform::Button>();
  button.onClick.addListener(std::move(onClick));
  makeLabel(name + "Caption", element, kCentre, {0.0f, 0.0f}, size, caption, kTextSize);
  return button;
}

// A panel over the whole canvas, hidden, with a card in its middle and a close button. The button
// sits over the card's corner, half outside it, so a card's text may use the card's full width.
GameObject& makePanel(const std::string& name, GameObject& parent, Vector2 cardSize) {
  GameObject& panel = widgets::makePanel(name, parent, kBackdrop);
  GameObject& card = makeElement(name + "Card", panel, kCentre, {0.0f, 0.0f}, cardSize);
  widgets::addImage(card, "", kCard);
  platform::Ref<GameObject> self{panel};
  makeButton(name + "Close", card, kTopRight, {-8.0f, -8.0f}, {60.0f, 60.0f}, "X",
             [self] { widgets::setShown(self, false); });
  panel.setActive(false);
  return card;
}

// Runs `operation` on the live session controller, when there is one.
std::function<void()> onSession(void (PlayfabGameController::*operation)()) {
  return [operation] {
    if (PlayfabGameController* session = PlayfabGameController::Instance) (session->*operation)();
  };
}

platform::Ref<GameObject> panelOf(GameObject& card) {
  return &card.transform().parent()->gameObject();
}

platform::Ref<GameObject> buildNotePanel(GameObject& root, const std::string& name,
                                         const std::string& text) {
  GameObject& card = makePanel(name, root, {640.0f, 260.0f});
  makeLabel(name + "Text", card, kCentre, {0.0f, 0.0f}, {580.0f, 140.0f}, text, kTextSize);
  return panelOf(card);
}

void buildCoverAndNotices(GameObject& root, PlayfabGameController& session) {
  GameObject& cover = widgets::makePanel("SatsLoadingCover", root, kBackdrop);
  makeLabel("SatsLoadingText", cover, kCentre, {0.0f, 0.0f}, {600.0f, 60.0f}, "Signing in...",
            32.0f);
  cover.setActive(false);
  session.loding_canva = cover;

  GameObject& offline = makePanel("SatsOfflineNotice", root, {640.0f, 260.0f});
  makeLabel("SatsOfflineText", offline, kCentre, {0.0f, 40.0f}, {600.0f, 100.0f},
            "Offline: the sats server cannot be reached. Play on; sats wait for you.", kTextSize);
  makeButton(names::kRetry, offline, kCentre, {0.0f, -70.0f}, {200.0f, 60.0f}, "Retry",
             onSession(&PlayfabGameController::RetrySignIn));
  session.OfflineNotice = panelOf(offline);

  session.DisabledNotice =
      buildNotePanel(root, "SatsDisabledNotice", PlayfabGameController::kDisabled);
}

void buildNamePanel(GameObject& root, PlayfabGameController& session) {
  GameObject& card = makePanel("UserNamePanel", root, {640.0f, 320.0f});
  makeLabel("UserNameTitle", card, kCentre, {0.0f, 110.0f}, {600.0f, 50.0f},
            "Choose a display name", 30.0f);
  platform::Button& field =
      makeButton(names::kNameField, card, kCentre, {0.0f, 30.0f}, {420.0f, 60.0f}, "",
                 onSession(&PlayfabGameController::EditName));
  session.UserNameField = field.gameObject().getComponentInChildren<Text>(true);
  makeButton(names::kSetName, card, kCentre, {0.0f, -60.0f}, {200.0f, 60.0f}, "OK",
             onSession(&PlayfabGameController::SetName));
  session.UserNoticeText =
      makeLabel("UserNoticeText", card, kCentre, {0.0f, -125.0f}, {600.0f, 40.0f}, "", 22.0f);
  session.UserNamePanel = panelOf(card);
}

void buildWithdrawPanel(GameObject& root, PlayfabGameController& session,
                        const RewardsSettings& settings) {
  GameObject& card = makePanel("WithdrawPanel", root, {760.0f, 560.0f});
  makeLabel("WithdrawTitle", card, kCentre, {0.0f, 235.0f}, {700.0f, 50.0f}, "Withdraw your sats",
            32.0f);
  session.RedeemSatsTxt =
      makeLabel("RedeemSatsTxt", card, kCentre, {0.0f, 180.0f}, {700.0f, 50.0f}, "0 sats", 30.0f);
  // The sats withdrawn today against the day's cap: full once the cap is reached.
  session.FillSlider =
      widgets::makeFillSlider("FillSlider", card, kCentre, {0.0f, 120.0f}, {500.0f, 30.0f},
                              {widgets::theme::kTile, kButton, false});
  session.FillText = makeLabel("FillText", card, kCentre, {0.0f, 80.0f}, {500.0f, 40.0f},
                               "0/" + std::to_string(session.satsRedeemedValue), kTextSize);
  platform::Button& withdraw =
      makeButton(names::kWithdraw, card, kCentre, {0.0f, 15.0f}, {260.0f, 64.0f}, "Withdraw",
                 onSession(&PlayfabGameController::WithdrawAll));

  auto& cooldown = card.addComponent<TimeCashOutMnager>();
  cooldown.timerButton = withdraw;
  cooldown.timeLabel =
      makeLabel("CooldownLabel", card, kCentre, {0.0f, -40.0f}, {700.0f, 40.0f}, "", 22.0f);
  GameObject& fill = makeElement("CooldownFill", card, kCentre, {0.0f, -70.0f}, {500.0f, 12.0f});
  auto& progress = widgets::addImage(fill, "", kButton);
  progress.fill = platform::Image::Fill::Horizontal;
  progress.fillAmount = 0.0f;  // empty until a cooldown runs
  progress.raycastTarget = false;
  cooldown._progress = progress;
  cooldown.nextWithdrawalLabel =
      makeLabel(names::kNextWithdrawal, card, kCentre, {0.0f, -100.0f}, {700.0f, 36.0f}, "", 24.0f);
  cooldown.hours = settings.cooldownHours;
  cooldown.minutes = settings.cooldownMinutes;
  cooldown.seconds = settings.cooldownSeconds;
  cooldown.DataName = settings.cooldownStateKey;
  cooldown.DataName_2 = settings.cooldownDayKey;
  cooldown.dailyCapSats = session.satsRedeemedValue;
  cooldown.withdrawalsOnHold = session.withdrawalsOnHold();
  session.WithdrawCooldown = cooldown;

  auto& day = card.addComponent<DayChecker>();
  day.remainingTimeText =
      makeLabel("DayCountdownText", card, kCentre, {0.0f, -132.0f}, {700.0f, 30.0f}, "", 20.0f);

  makeButton(names::kWalletLogin, card, kCentre, {0.0f, -180.0f}, {320.0f, 56.0f},
             "Link your wallet", [] {
               if (ZBDLoginController* wallet = ZBDLoginController::instance) {
                 wallet->LoginViaBrowser();
               }
             });
  // The linked wallet's tag and address, a line each: an address may be long.
  Text& tag = makeLabel("GamerTagText", card, kCentre, {0.0f, -224.0f}, {700.0f, 28.0f}, "", 20.0f);
  Text& email = makeLabel("EmailText", card, kCentre, {0.0f, -254.0f}, {700.0f, 28.0f}, "", 20.0f);
  if (ZBDLoginController* wallet = ZBDLoginController::instance) {
    wallet->GamerTagText = tag;
    wallet->emailText = email;
    tag.text = wallet->zbdTag;
    email.text = wallet->zbdEmail;
  }

  // Over the whole screen, so nothing of the panel under it stays in play.
  GameObject& notice = makePanel("NoticeMsg", root, {600.0f, 220.0f});
  session.ErrorMsg =
      makeLabel("ErrorMsg", notice, kCentre, {0.0f, 10.0f}, {560.0f, 120.0f}, "", kTextSize);
  session.NoticeMsg = panelOf(notice);
  session.WithdrawPanel = panelOf(card);
}

void buildLeaderboardPanel(GameObject& root, PlayfabGameController& session) {
  GameObject& card = makePanel("LeaderboardPanel", root, {700.0f, 640.0f});
  auto& board = card.addComponent<LeaderboardManager>();
  makeLabel("LeaderboardTitle", card, kCentre, {0.0f, 285.0f}, {560.0f, 44.0f}, "TOP 10 CAPTAINS",
            32.0f)
      .bold = true;
  board.WinnerTxt =
      makeLabel("WinnerTxt", card, kCentre, {0.0f, 245.0f}, {600.0f, 36.0f}, "", 24.0f);
  board.WinnerTxt->color = widgets::theme::kGold;
  const struct {
    const char* name;
    float x, width;
    const char* caption;
  } columns[] = {{"RankColumn", -250.0f, 80.0f, "RANK"},
                 {"NameColumn", 0.0f, 380.0f, "CAPTAIN"},
                 {"ScoreColumn", 250.0f, 120.0f, "SCORE"}};
  for (const auto& column : columns) {
    makeLabel(column.name, card, kCentre, {column.x, 205.0f}, {column.width, 32.0f}, column.caption,
              20.0f)
        .color = widgets::theme::kPale;
  }
  for (int row = 0; row < LeaderboardManager::kRows; ++row) {
    const float y = 170.0f - 40.0f * static_cast<float>(row);
    const std::string index = std::to_string(row);
    board.RankTxt.push_back(
        &makeLabel("RankTxt" + index, card, kCentre, {-250.0f, y}, {80.0f, 40.0f}, "", 24.0f));
    board.NameTxt.push_back(
        &makeLabel("NameTxt" + index, card, kCentre, {0.0f, y}, {380.0f, 40.0f}, "", 24.0f));
    board.ScoreTxt.push_back(
        &makeLabel("ScoreTxt" + index, card, kCentre, {250.0f, y}, {120.0f, 40.0f}, "", 24.0f));
  }
  makeLabel("YouCaption", card, kCentre, {0.0f, -238.0f}, {600.0f, 28.0f}, "YOUR PLACE", 20.0f)
      .color = widgets::theme::kPale;
  board.URankTxt =
      makeLabel("URankTxt", card, kCentre, {-250.0f, -270.0f}, {80.0f, 40.0f}, "", 24.0f);
  board.UNameTxt = makeLabel("UNameTxt", card, kCentre, {0.0f, -270.0f}, {380.0f, 40.0f},
                             "Win a level to take your place", 22.0f);
  board.UScoreTxt =
      makeLabel("UScoreTxt", card, kCentre, {250.0f, -270.0f}, {120.0f, 40.0f}, "", 24.0f);
  auto& events = card.addComponent<OnEnableScriptLeaderboard>();
  platform::Ref<LeaderboardManager> owner{board};
  events.InvokeFunc.addListener([owner] {
    if (LeaderboardManager* b = owner.get()) b->GetTopPlayers();
  });
  session.LeaderboardPanel = panelOf(card);
}

void buildSharePanel(GameObject& root, PlayfabGameController& session) {
  GameObject& card = makePanel("SharePanel", root, {700.0f, 420.0f});
  makeLabel("ShareTitle", card, kCentre, {0.0f, 160.0f}, {600.0f, 44.0f},
            "Invite friends, unlock rewards", 30.0f);
  auto& share = card.addComponent<ShareManager>();
  share.RewardSats = {1, 5, 10};
  // One tile per step: how many friends it takes, and a lock over its tick until they have come.
  for (std::size_t step = 0; step < share.RewardSats.size(); ++step) {
    const std::string index = std::to_string(step);
    const int friends = share.RewardSats[step];
    const float x = -200.0f + 200.0f * static_cast<float>(step);
    GameObject& tile =
        makeElement("ShareStep" + index, card, kCentre, {x, 70.0f}, {170.0f, 110.0f});
    widgets::addImage(tile, "panel", widgets::theme::kTile).raycastTarget = false;
    makeLabel("ShareStepText" + index, tile, kTop, {0.0f, -24.0f}, {160.0f, 36.0f},
              std::to_string(friends) + (friends == 1 ? " friend" : " friends"), 22.0f);
    widgets::addImage(
        makeElement("ShareTick" + index, tile, kCentre, {0.0f, -14.0f}, {48.0f, 48.0f}), "check",
        widgets::theme::kGreen)
        .raycastTarget = false;
    // The lock hides the tick under it until the step is reached.
    GameObject& lock =
        makeElement("ShareLock" + index, tile, kCentre, {0.0f, -14.0f}, {56.0f, 56.0f});
    widgets::addImage(lock, "", widgets::theme::kTile).raycastTarget = false;
    widgets::addImage(
        makeElement("ShareLockIcon" + index, lock, kCentre, {0.0f, 0.0f}, {48.0f, 48.0f}), "lock",
        widgets::theme::kGold)
        .raycastTarget = false;
    share.Locks.push_back(lock);
  }
  makeLabel("TotalInvitedCaption", card, kCentre, {-60.0f, -20.0f}, {300.0f, 40.0f},
            "Friends invited:", kTextSize);
  share.TotalInvitedTxt =
      makeLabel("TotalInvitedTxt", card, kCentre, {110.0f, -20.0f}, {80.0f, 40.0f}, "0", kTextSize);
  platform::Ref<ShareManager> owner{share};
  makeButton(names::kShare, card, kCentre, {0.0f, -85.0f}, {220.0f, 60.0f}, "Share", [owner] {
    if (ShareManager* s = owner.get()) s->ShareBtn();
  });
  share.ShareNoticeTxt =
      makeLabel("ShareNotice", card, kCentre, {0.0f, -150.0f}, {660.0f, 60.0f}, "", 20.0f);
  session.SharePanel = panelOf(card);
}

}  // namespace

void buildBalanceHeader(GameObject& canvas) {
  GameObject& header = makeElement("SatsHeader", canvas, kTop, {0.0f, -0.5f * kHeaderBand},
                                   {730.0f, kHeaderBand - 20.0f});
  widgets::addImage(header, "", kCard);
  header.addComponent<platform::Animator>();
  auto& balance = header.addComponent<fetchBalance>();
  balance.MenuSatValueTxt = makeLabel(names::kHeaderText, header, kLeft, {110.0f, 12.0f},
                                      {200.0f, 40.0f}, "0 sats", 30.0f);
  balance.WithdrawableTxt = makeLabel(names::kHeaderWithdrawable, header, kLeft, {110.0f, -22.0f},
                                      {200.0f, 26.0f}, "0 to withdraw today", 18.0f);
  platform::Ref<fetchBalance> owner{balance};
  auto call = [owner](void (fetchBalance::*operation)()) {
    return [owner, operation] {
      if (fetchBalance* b = owner.get()) (b->*operation)();
    };
  };
  makeButton(names::kHeaderWithdraw, header, kLeft, {290.0f, 0.0f}, {140.0f, 56.0f}, "Withdraw",
             call(&fetchBalance::RedeemPanel));
  makeButton(names::kHeaderWheel, header, kLeft, {425.0f, 0.0f}, {100.0f, 56.0f}, "Wheel",
             call(&fetchBalance::LuckyPanel));
  makeButton(names::kHeaderShare, header, kLeft, {535.0f, 0.0f}, {100.0f, 56.0f}, "Share",
             call(&fetchBalance::SharePanel));
  makeButton(names::kHeaderLeaderboard, header, kLeft, {655.0f, 0.0f}, {120.0f, 56.0f}, "Top 10",
             call(&fetchBalance::LeaderboardPanel));
}

void attachRewardsPanels(GameObject& canvas, GameObject* wheelPage) {
  PlayfabGameController* session = PlayfabGameController::Instance;
  if (!session || !RewardsServices::installed()) return;
  const RewardsSettings& settings = RewardsServices::settings();
  GameObject& root = widgets::makeGroup("RewardsPanels", canvas);
  buildWithdrawPanel(root, *session, settings);
  buildLeaderboardPanel(root, *session);
  buildSharePanel(root, *session);
  session->EarnSatPanel = buildNotePanel(root, "EarnSatPanel",
                                         "Earn sats: every level you win pays 1 sat, and the "
                                         "fortune wheel can pay more.");
  session->TournamentPanel =
      buildNotePanel(root, "TournamentPanel", "The top ten players of the week win sats.");
  session->LuckyWheelPanel =
      wheelPage
          ? platform::Ref<GameObject>(wheelPage)
          : buildNotePanel(root, "LuckyWheelPanel", "Spin the fortune wheel from the main menu.");
  buildNamePanel(root, *session);
  buildCoverAndNotices(root, *session);
  session->PanelsAttached();
}

}  // namespace rewards
