// The session controller against a scripted backend: sign-in, credits, the display name, the
// withdrawal amount under the cap and the withdraw answers.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/ipc/system_browser.h"
#include "platform/settings/player_prefs.h"
#include "platform/ui/controls.h"
#include "rewards/PlayfabGameController.h"
#include "rewards/PlayfabManager.h"
#include "rewards/TimeCashOutMnager.h"
#include "rewards/TimeManger.h"
#include "rewards/ZBDLoginController.h"
#include "rewards_fixture.h"

namespace {

using nlohmann::json;
using platform::GameObject;
using rewards_test::RewardsFixture;

json withdrawAnswer(const char* type, bool success, const char* data) {
  return {{"type", type}, {"success", success}, {"data", data}};
}

class Session : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SystemBrowser::setOpener([this](const std::string&) {
      ++browserOpened;
      return true;
    });
    GameObject& object = GameObject::create("Session");
    session = &object.addComponent<rewards::PlayfabGameController>();
    session->info = {{"GetUserVirtualCurrency", true}};
    wallet = &object.addComponent<rewards::ZBDLoginController>();
    wallet->baseUrl = "https://wallet.example/";
    wallet->redirectUrl = "satsferry://wallet-login";
    object.addComponent<rewards::TimeManger>();
    for (auto* panel : {&cover, &offline, &namePanel, &notice, &earn}) {
      *panel = &GameObject::create("Panel");
      (*panel)->setActive(false);
    }
    session->loding_canva = cover;
    session->OfflineNotice = offline;
    session->UserNamePanel = namePanel;
    session->NoticeMsg = notice;
    session->EarnSatPanel = earn;
    session->ErrorMsg = GameObject::create("ErrorMsg").addComponent<platform::Text>();
    session->FillText = GameObject::create("FillText").addComponent<platform::Text>();
    session->UserNoticeText = GameObject::create("Notice").addComponent<platform::Text>();
    session->UserNameField = GameObject::create("Field").addComponent<platform::Text>();
    GameObject& withdrawPanel = GameObject::create("Withdraw");
    cooldown = &withdrawPanel.addComponent<rewards::TimeCashOutMnager>();
    cooldown->timerButton = withdrawPanel.addComponent<platform::Button>();
    cooldown->timeLabel = withdrawPanel.addComponent<platform::Text>();
  }
  void TearDown() override { platform::SystemBrowser::setOpener({}); }

  void signIn(int balance, int withdrawnToday) {
    fixture.backend.answerCall(
        "LoginWithCustomID",
        {{"SessionTicket", "t"},
         {"PlayFabId", "P1"},
         {"InfoResultPayload",
          {{"UserVirtualCurrency", {{"PT", balance}, {"SR", withdrawnToday}}}}}});
    fixture.backend.answer("hasDayPassed", withdrawAnswer("hasDayPassed", false, "same day"));
    ASSERT_TRUE(fixture.stepUntil([&] { return session->signedIn(); }));
    fixture.settle();
  }
  void linkWallet() { wallet->LoggedIn = true; }

  RewardsFixture fixture;
  rewards::PlayfabGameController* session = nullptr;
  rewards::ZBDLoginController* wallet = nullptr;
  rewards::TimeCashOutMnager* cooldown = nullptr;
  GameObject *cover = nullptr, *offline = nullptr, *namePanel = nullptr, *notice = nullptr,
             *earn = nullptr;
  int browserOpened = 0;
};

TEST_F(Session, SignsInSilentlyWithTheDeviceIdentityAndReadsBothBalances) {
  session->PanelsAttached();
  EXPECT_TRUE(cover->activeSelf());
  EXPECT_TRUE(earn->activeSelf());
  fixture.backend.answerCall("GetAccountInfo", {{"AccountInfo", {{"TitleInfo", json::object()}}}});
  signIn(120, 150);
  const auto login = fixture.backend.last("LoginWithCustomID").body;
  EXPECT_EQ(login["CustomId"], "device-under-test");
  EXPECT_EQ(login["CreateAccount"], true);
  EXPECT_EQ(login["InfoRequestParameters"]["GetUserVirtualCurrency"], true);
  EXPECT_EQ(session->Totalsats, 120);
  EXPECT_EQ(session->satsRedeemed, 150);
  EXPECT_FALSE(cover->activeSelf());
  EXPECT_TRUE(namePanel->activeSelf());
  EXPECT_EQ(fixture.backend.count("hasDayPassed"), 1);
}

TEST_F(Session, TheEarnSatsNoticeShowsOncePerInstallNotOncePerRun) {
  session->PanelsAttached();
  EXPECT_TRUE(earn->activeSelf());
  earn->setActive(false);
  session->PanelsAttached();
  EXPECT_FALSE(earn->activeSelf());
  // A relaunch on the same settings store.
  rewards::PlayfabGameController::EarnSatBool = false;
  session->PanelsAttached();
  EXPECT_FALSE(earn->activeSelf());
  // A new install.
  rewards::PlayfabGameController::EarnSatBool = false;
  platform::MemorySettingsStore freshInstall;
  platform::PlayerPrefs::install(freshInstall);
  session->PanelsAttached();
  platform::PlayerPrefs::install(fixture.store);
  EXPECT_TRUE(earn->activeSelf());
}

TEST_F(Session, ANewDayClearsTheSatsWithdrawnToday) {
  fixture.backend.answer("hasDayPassed", withdrawAnswer("hasDayPassed", true, "A new day began"));
  fixture.backend.answerCall(
      "LoginWithCustomID",
      {{"SessionTicket", "t"}, {"InfoResultPayload", {{"UserVirtualCurrency", {{"SR", 80}}}}}});
  ASSERT_TRUE(fixture.stepUntil([&] { return session->signedIn(); }));
  fixture.settle();
  EXPECT_EQ(session->satsRedeemed, 0);
}

// A won run whose record names the run id it was made for.
rewards::WonRun wonRun(const std::string& name) {
  return {[name](const std::string& runId) { return name + "@" + runId; }, "build-1"};
}

TEST_F(Session, AWinGoesOutUnderItsRunTicketAndTheReadBackOverwritesTheBalance) {
  signIn(10, 0);
  fixture.backend.answer("startRun", withdrawAnswer("startRun", true, "T1"));
  fixture.backend.answer("getPoints", withdrawAnswer("getPoints", true, "17"));
  // Won before the ticket came: the credit waits for it.
  session->StartRun(4);
  session->CreditWin(wonRun("a"));
  ASSERT_TRUE(fixture.stepUntil([&] { return session->Totalsats == 11; }));
  fixture.settle();
  EXPECT_EQ(session->Totalsats, 17);
  EXPECT_EQ(fixture.backend.last("startRun").body["FunctionParameter"]["level"], 4);
  const auto sent = fixture.backend.last("addPoint").body["FunctionParameter"];
  EXPECT_EQ(sent, (json{{"amount", 1},
                        {"reason", "level"},
                        {"record", "a@T1"},
                        {"build", "build-1"},
                        {"ticket", "T1"}}));

  // No ticket given: a run id of the game's own, and no ticket sent.
  fixture.backend.answer("startRun", withdrawAnswer("startRun", false, "Too many open runs"));
  session->StartRun(5);
  fixture.settle();
  session->CreditWin(wonRun("b"));
  fixture.settle();
  const auto alone = fixture.backend.last("addPoint").body["FunctionParameter"];
  EXPECT_FALSE(alone.contains("ticket"));
  EXPECT_TRUE(alone["record"].get<std::string>().starts_with("b@local-"));
}

TEST_F(Session, ALevelStartedBeforeTheSignInAsksItsTicketOnceSignedIn) {
  session->StartRun(3);
  fixture.backend.answer("startRun", withdrawAnswer("startRun", true, "T3"));
  signIn(0, 0);
  ASSERT_EQ(fixture.backend.count("startRun"), 1);
  EXPECT_EQ(fixture.backend.last("startRun").body["FunctionParameter"]["level"], 3);
  session->CreditWin(wonRun("c"));
  fixture.settle();
  EXPECT_EQ(fixture.backend.last("addPoint").body["FunctionParameter"]["ticket"], "T3");
}

TEST_F(Session, EachCreditAnswerIsHeardAndOnlyUnansweredOrBusyRunsAreKeptAndSentAgain) {
  using Answer = rewards::CreditAnswer;
  auto reply = [](bool success, const char* status, const char* data) {
    json result = withdrawAnswer("addPoint", success, data);
    result["status"] = status;
    return result;
  };
  struct Case {
    json result;  // null: the call fails
    Answer heard;
    std::size_t waiting;  // runs kept after it, earlier kept ones included
  };
  const Case cases[] = {
      {reply(true, "credited", "3"), Answer::Confirmed, 0},
      {reply(true, "queued", "Being checked"), Answer::Queued, 0},
      {reply(false, "refused", "The replay did not win the level"), Answer::Refused, 0},
      {withdrawAnswer("addPoint", false, "An older server's refusal"), Answer::Refused, 0},
      {reply(false, "busy", "Busy"), Answer::SentLater, 1},
      {nullptr, Answer::SentLater, 2},
  };
  signIn(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result.dump());
    if (c.result.is_null()) {
      fixture.backend.fail("addPoint");
    } else {
      fixture.backend.recover("addPoint");
      fixture.backend.answer("addPoint", c.result);
    }
    std::vector<Answer> heard;
    session->StartRun(1);
    session->CreditWin(wonRun("run"), [&heard](Answer a) { heard.push_back(a); });
    fixture.settle();
    EXPECT_EQ(heard, std::vector{c.heard});
    EXPECT_EQ(rewards::loadWaitingCredits().size(), c.waiting);
  }
}

TEST_F(Session, AWinWithNoAnswerIsSentAgainAtTheNextSignInAndCountsWhenAlreadyBooked) {
  rewards::saveWaitingCredits({{"kept@local-1", "build-1", ""}});
  fixture.backend.answer("addPoint", {{"type", "addPoint"},
                                      {"success", false},
                                      {"status", "refused"},
                                      {"reason", "replayed"},
                                      {"data", "This run was already credited"}});
  fixture.backend.answer("getPoints", withdrawAnswer("getPoints", true, "9"));
  signIn(8, 0);
  ASSERT_TRUE(fixture.stepUntil([&] { return session->Totalsats == 9; }));
  EXPECT_EQ(fixture.backend.last("addPoint").body["FunctionParameter"]["record"], "kept@local-1");
  EXPECT_TRUE(rewards::loadWaitingCredits().empty());
}

TEST_F(Session, WithdrawAsksForTheWholeBalanceUpToWhatTheCapLeaves) {
  struct Case {
    int withdrawnToday;
    int balance;
    int requested;
    bool capReached;
  };
  const Case cases[] = {
      {150, 120, 50, true},
      {150, 50, 50, true},
      {0, 30, 30, false},
      {199, 5, 1, true},
  };
  signIn(0, 0);
  linkWallet();
  fixture.backend.answer("withdraw", withdrawAnswer("withdraw", true, "Paid"));
  for (const auto& c : cases) {
    platform::PlayerPrefs::SetString("CashOutTime", "");
    session->satsRedeemed = c.withdrawnToday;
    session->OpenWithdrawPanel();
    session->Totalsats = c.balance;
    session->WithdrawAll();
    fixture.settle();
    EXPECT_EQ(fixture.backend.last("withdraw").body["FunctionParameter"]["amount"], c.requested)
        << c.withdrawnToday << " " << c.balance;
    EXPECT_EQ(session->totalSatoshiRedeemed, c.withdrawnToday + c.requested);
    EXPECT_EQ(!platform::PlayerPrefs::GetString("CashOutTime").empty(), c.capReached)
        << c.withdrawnToday << " " << c.balance;
    EXPECT_EQ(session->ErrorMsg->text, "Paid");
  }
}

TEST_F(Session, NothingIsSentWithoutBalanceOrWallet) {
  signIn(0, 0);
  session->WithdrawAll();
  EXPECT_EQ(browserOpened, 1);  // the wallet login instead
  linkWallet();
  session->WithdrawAll();
  fixture.settle();
  EXPECT_EQ(session->ErrorMsg->text, "NOT ENOUGH BALANCE!");
  EXPECT_TRUE(notice->activeSelf());
  EXPECT_EQ(fixture.backend.count("withdraw"), 0);
}

TEST_F(Session, WithdrawAnswersStartTheLoginOrResetTheDayAndAlwaysShowTheBackendsWords) {
  signIn(40, 0);
  linkWallet();
  fixture.backend.answer("withdraw",
                         withdrawAnswer("withdraw", false, "please login with ZEBEDEE"));
  session->WithdrawAll();
  fixture.settle();
  EXPECT_EQ(browserOpened, 1);
  EXPECT_EQ(session->ErrorMsg->text, "please login with ZEBEDEE");

  fixture.backend.answer("withdraw", withdrawAnswer("hasDayPassed", true, "A new day began"));
  session->WithdrawAll();
  fixture.settle();
  EXPECT_EQ(fixture.backend.count("setsatRedeemed"), 1);
  EXPECT_EQ(session->ErrorMsg->text, "A new day began");
  EXPECT_EQ(session->totalSatoshiRedeemed, 0);

  fixture.backend.answer("withdraw", withdrawAnswer("withdraw", false, "Daily cap reached"));
  session->WithdrawAll();
  fixture.settle();
  EXPECT_EQ(session->ErrorMsg->text, "Daily cap reached");
  EXPECT_EQ(session->totalSatoshiRedeemed, 0);
}

TEST_F(Session, ARefusedNameKeepsThePanelOpenWithItsNotice) {
  signIn(0, 0);
  namePanel->setActive(true);
  fixture.backend.fail("UpdateUserTitleDisplayName");
  session->SetName();
  fixture.settle();
  EXPECT_EQ(fixture.backend.last("UpdateUserTitleDisplayName").body["DisplayName"], "");
  EXPECT_EQ(session->UserNoticeText->text, "*Name is already exist.");
  EXPECT_TRUE(namePanel->activeSelf());
}

TEST_F(Session, OfflineTheCoverGivesWayToANoticeAndSatsWonMeanwhileAreSentOnce) {
  fixture.backend.fail("LoginWithCustomID");
  ASSERT_TRUE(fixture.stepUntil([&] { return offline->activeSelf(); }));
  EXPECT_FALSE(cover->activeSelf());
  bool sentLater = false;
  session->StartRun(1);
  session->CreditWin(wonRun("first"), [&](rewards::CreditAnswer answer) {
    sentLater = answer == rewards::CreditAnswer::SentLater;
  });
  EXPECT_TRUE(sentLater);
  session->StartRun(2);
  session->CreditWin(wonRun("second"));
  fixture.settle();
  EXPECT_EQ(fixture.backend.count("addPoint"), 0);
  EXPECT_EQ(fixture.backend.count("startRun"), 0);

  fixture.backend.recover("LoginWithCustomID");
  session->RetrySignIn();
  EXPECT_TRUE(cover->activeSelf());
  EXPECT_FALSE(offline->activeSelf());
  ASSERT_TRUE(fixture.stepUntil([&] { return session->signedIn(); }));
  fixture.settle();
  EXPECT_EQ(fixture.backend.count("addPoint"), 2);
  EXPECT_TRUE(rewards::loadWaitingCredits().empty());
  EXPECT_FALSE(cover->activeSelf());
}

TEST_F(Session, ASessionTheServerCallsDisabledEndsWithItsNoticeAndNoRetry) {
  GameObject& disabled = GameObject::create("DisabledNotice");
  disabled.setActive(false);
  session->DisabledNotice = disabled;
  signIn(30, 0);
  fixture.backend.fail("getPoints", "AccountBanned", 1002);
  session->GetPoint();
  ASSERT_TRUE(fixture.stepUntil([&] { return disabled.activeSelf(); }));
  EXPECT_TRUE(session->accountDisabled());
  EXPECT_FALSE(session->signedIn());
  EXPECT_FALSE(offline->activeSelf());
  session->RetrySignIn();
  fixture.settle();
  EXPECT_EQ(fixture.backend.count("LoginWithCustomID"), 1);
  EXPECT_FALSE(cover->activeSelf());
}

TEST_F(Session, ALaterCopyRemovesItselfAndTheShownEarnNoticeStaysClosedWhenPanelsReattach) {
  session->PanelsAttached();
  earn->setActive(false);
  GameObject::create("Copy").addComponent<rewards::PlayfabGameController>();
  fixture.step(2);
  EXPECT_EQ(rewards::PlayfabGameController::Instance, session);
  EXPECT_EQ(GameObject::find("Copy"), nullptr);
  session->PanelsAttached();
  EXPECT_FALSE(earn->activeSelf());
}

TEST(SignInOnly, TheMinimalSignInUsesTheSameIdentityWithoutAnInfoRequest) {
  RewardsFixture fixture;
  GameObject::create("Manager").addComponent<rewards::PlayfabManager>();
  fixture.settle();
  const auto login = fixture.backend.last("LoginWithCustomID").body;
  EXPECT_EQ(login["CustomId"], "device-under-test");
  EXPECT_FALSE(login.contains("InfoRequestParameters"));
}

}  // namespace
