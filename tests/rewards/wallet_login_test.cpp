// The wallet login: PKCE, the authorization address, and which callbacks reach the backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/ipc/deep_links.h"
#include "platform/ipc/system_browser.h"
#include "platform/settings/player_prefs.h"
#include "rewards/PlayfabGameController.h"
#include "rewards/RewardsServices.h"
#include "rewards/ZBDLoginController.h"
#include "rewards_fixture.h"

namespace {

using platform::PlayerPrefs;
using rewards_test::RewardsFixture;

TEST(Pkce, ChallengeOfTheExampleVerifierOfRfc7636AppendixB) {
  EXPECT_EQ(rewards::ZBDLoginController::challengeOf("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
            "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

TEST(Pkce, VerifiersAre43UrlSafeCharactersAndDifferEachTime) {
  const auto [first, firstChallenge] = rewards::ZBDLoginController::GeneratePKCE();
  const auto [second, secondChallenge] = rewards::ZBDLoginController::GeneratePKCE();
  for (const auto& text : {first, firstChallenge, second, secondChallenge}) {
    EXPECT_EQ(text.size(), 43u) << text;
    EXPECT_EQ(
        text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
        std::string::npos)
        << text;
  }
  EXPECT_NE(first, second);
  EXPECT_EQ(firstChallenge, rewards::ZBDLoginController::challengeOf(first));
}

TEST(Pkce, UrlEncodeMakesBase64UrlSafeWithoutPadding) {
  EXPECT_EQ(rewards::ZBDLoginController::URLEncode("a+b/c=="), "a-b_c");
}

TEST(CallbackParameters, AreFoundInAnyOrderAndCaseAndKeptEncoded) {
  struct Case {
    const char* url;
    const char* name;
    std::optional<std::string> value;
  };
  const Case cases[] = {
      {"app://cb?state=S1&code=C1", "code", "C1"},      {"app://cb?code=C1&state=S1", "code", "C1"},
      {"app://cb?code=C1&state=S1", "state", "S1"},     {"app://cb?CODE=C1", "code", "C1"},
      {"app://cb?code=a%2Fb&state=S", "code", "a%2Fb"}, {"app://cb?state=S", "code", std::nullopt},
      {"app://cb?code=&state=S", "code", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rewards::ZBDLoginController::getParam(c.url, c.name), c.value)
        << c.url << " " << c.name;
  }
}

class WalletLogin : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SystemBrowser::setOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    platform::GameObject& object = platform::GameObject::create("Wallet");
    login = &object.addComponent<rewards::ZBDLoginController>();
    login->baseUrl = "https://wallet.example/";
    login->clientId = "client-1";
    login->redirectUrl = "satsferry://wallet-login";
    rewards::RewardsServices::backend().loginWithCustomId(
        "device", nullptr, [](const nlohmann::json&) {}, [](const platform::BackendError&) {});
    fixture.settle();
  }
  void TearDown() override { platform::SystemBrowser::setOpener({}); }

  // Starts a login and returns its stored state.
  std::string start() {
    login->StartLogin();
    return PlayerPrefs::GetString(rewards::ZBDLoginController::kStateKey);
  }

  RewardsFixture fixture;
  rewards::ZBDLoginController* login = nullptr;
  std::vector<std::string> opened;
};

TEST_F(WalletLogin, OpensTheExactAuthorizationAddressWithANewVerifierAndState) {
  const std::string state = start();
  const std::string verifier = PlayerPrefs::GetString(rewards::ZBDLoginController::kVerifierKey);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0],
            "https://wallet.example/v0/oauth2/authorize?redirect_uri=satsferry%3A%2F%2Fwallet-login"
            "&scope=user&client_id=client-1&response_type=code&code_challenge=" +
                rewards::ZBDLoginController::challengeOf(verifier) +
                "&code_challenge_method=S256&state=" + state);
  EXPECT_EQ(state.size(), 36u);
  EXPECT_EQ(state.find_first_not_of("0123456789abcdef-"), std::string::npos);
  EXPECT_EQ(state[14], '4');
  EXPECT_NE(start(), state);
}

TEST_F(WalletLogin, ACallbackThatDoesNotMatchTheLoginSendsNothing) {
  const std::string state = start();
  const std::string wrong[] = {
      "satsferry://wallet-login?code=C&state=not-the-state",
      "satsferry://wallet-login?state=" + state,
      "satsferry://wallet-login?code=&state=" + state,
      "other://elsewhere?code=C&state=" + state,
      "SATSFERRY://WALLET-LOGIN?code=C&state=" + state,
  };
  for (const auto& url : wrong) platform::DeepLinks::deliver(url);
  fixture.settle();
  EXPECT_EQ(fixture.backend.count("getUserData"), 0);
  EXPECT_FALSE(login->LoggedIn);
}

TEST_F(WalletLogin, TheCallbackOfTheLatestStartLinksTheWallet) {
  const std::string earlier = start();
  const std::string state = start();
  platform::DeepLinks::deliver("satsferry://wallet-login?code=old&state=" + earlier);
  fixture.backend.answer("getUserData", {{"type", "getUserData"},
                                         {"success", true},
                                         {"data", {{"email", "a@b.c"}, {"gamertag", "ferry"}}}});
  platform::DeepLinks::deliver("satsferry://wallet-login?state=" + state + "&code=a%2Bb");
  ASSERT_TRUE(fixture.stepUntil([&] { return login->LoggedIn; }));
  EXPECT_EQ(fixture.backend.count("getUserData"), 1);
  const auto call = fixture.backend.last("getUserData");
  EXPECT_EQ(
      call.body["FunctionParameter"].dump(),
      nlohmann::json::parse(
          R"({"client_id":"client-1","code_verifier":")" +
          PlayerPrefs::GetString(rewards::ZBDLoginController::kVerifierKey) +
          R"(","grant_type":"authorization_code","redirect_uri":"satsferry://wallet-login","code":"a%2Bb"})")
          .dump());
  EXPECT_TRUE(call.body["GeneratePlayStreamEvent"].get<bool>());
  EXPECT_EQ(login->zbdTag, "ferry");
  EXPECT_EQ(login->zbdEmail, "a@b.c");
}

TEST_F(WalletLogin, ASecondCallbackWithTheSameStateIsSentAgain) {
  const std::string state = start();
  const std::string url = "satsferry://wallet-login?code=C&state=" + state;
  platform::DeepLinks::deliver(url);
  platform::DeepLinks::deliver(url);
  fixture.settle();
  EXPECT_EQ(fixture.backend.count("getUserData"), 2);
}

TEST_F(WalletLogin, AnAnswerWithoutSuccessOrGamertagLeavesTheWalletUnlinked) {
  const std::string state = start();
  const nlohmann::json answers[] = {
      {{"type", "getUserData"}, {"success", false}, {"data", {{"email", "a"}, {"gamertag", "g"}}}},
      {{"type", "getUserData"}, {"success", true}, {"data", {{"email", "a"}, {"gamertag", ""}}}},
  };
  for (const auto& answer : answers) {
    fixture.backend.answer("getUserData", answer);
    platform::DeepLinks::deliver("satsferry://wallet-login?code=C&state=" + state);
    fixture.settle();
    EXPECT_FALSE(login->LoggedIn) << answer.dump();
  }
}

// Made inside a batch, so its settings are in place when it wakes.
rewards::ZBDLoginController& makeController(const std::string& name) {
  const platform::World::Batch batch(platform::World::current());
  auto& login = platform::GameObject::create(name).addComponent<rewards::ZBDLoginController>();
  login.clientId = "client-1";
  login.redirectUrl = "satsferry://wallet-login";
  return login;
}

TEST(WalletLoginLaunch, AColdStartFromTheRedirectWaitsForTheSignInAndALaterCopyRemovesItself) {
  RewardsFixture fixture;
  PlayerPrefs::SetString(rewards::ZBDLoginController::kStateKey, "S1");
  PlayerPrefs::SetString(rewards::ZBDLoginController::kVerifierKey, std::string(43, 'v'));
  platform::DeepLinks::setLaunchAddress("satsferry://wallet-login?code=C&state=S1");
  fixture.backend.answer("getUserData", {{"type", "getUserData"},
                                         {"success", true},
                                         {"data", {{"email", "a@b.c"}, {"gamertag", "ferry"}}}});
  rewards::ZBDLoginController& live = makeController("Wallet");
  fixture.step();
  makeController("WalletCopy");
  fixture.step(2);
  platform::DeepLinks::setLaunchAddress("");
  fixture.settle();
  EXPECT_EQ(rewards::ZBDLoginController::instance, &live);
  EXPECT_EQ(platform::GameObject::find("WalletCopy"), nullptr);
  EXPECT_EQ(fixture.backend.count("getUserData"), 0) << "sent before the sign-in, it is refused";

  platform::GameObject::create("Session").addComponent<rewards::PlayfabGameController>();
  ASSERT_TRUE(fixture.stepUntil([&] { return live.LoggedIn; }));
  EXPECT_EQ(fixture.backend.count("getUserData"), 1);
  EXPECT_EQ(fixture.backend.last("getUserData").authorization, "ticket");
  EXPECT_EQ(fixture.backend.last("getUserData").body["FunctionParameter"]["code"], "C");
}

TEST(WalletLoginLaunch, ANewLoginStartedBeforeTheSignInDropsTheWaitingCallback) {
  RewardsFixture fixture;
  platform::SystemBrowser::setOpener([](const std::string&) { return true; });
  PlayerPrefs::SetString(rewards::ZBDLoginController::kStateKey, "S1");
  PlayerPrefs::SetString(rewards::ZBDLoginController::kVerifierKey, std::string(43, 'v'));
  platform::DeepLinks::setLaunchAddress("satsferry://wallet-login?code=C&state=S1");
  rewards::ZBDLoginController& login = makeController("Wallet");
  fixture.step();
  platform::DeepLinks::setLaunchAddress("");
  login.StartLogin();
  platform::GameObject::create("Session").addComponent<rewards::PlayfabGameController>();
  ASSERT_TRUE(
      fixture.stepUntil([] { return rewards::PlayfabGameController::Instance->signedIn(); }));
  fixture.settle();
  EXPECT_EQ(fixture.backend.count("getUserData"), 0);
  platform::SystemBrowser::setOpener({});
}

}  // namespace
