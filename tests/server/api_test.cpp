// Every client call and cloud-script function over real sockets, on SQLite and PostgreSQL.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "platform/core/iso8601.h"
#include "server/http/client_address.h"
#include "tests/server/support/rig.h"

namespace {

using nlohmann::json;
using test_support::Rig;
using test_support::Store;

class ServerApi : public testing::TestWithParam<Store> {};

TEST_P(ServerApi, SignInCreatesTheAccountOnceAndAnswersBothCurrencies) {
  Rig rig{GetParam()};
  auto api = rig.client();
  const json request = {{"TitleId", "SF"},
                        {"CustomId", "device-1"},
                        {"CreateAccount", true},
                        {"InfoRequestParameters", {{"GetUserVirtualCurrency", true}}}};
  const auto first = api.post("LoginWithCustomID", request);
  ASSERT_EQ(first.status, 200) << first.body;
  const auto& data = first.body["data"];
  EXPECT_TRUE(data["NewlyCreated"].get<bool>());
  EXPECT_EQ(data["InfoResultPayload"]["UserVirtualCurrency"], json({{"PT", 0}, {"SR", 0}}));
  EXPECT_FALSE(data["SessionTicket"].get<std::string>().empty());
  EXPECT_TRUE(data["EntityToken"]["EntityToken"].is_string());
  EXPECT_TRUE(data["SettingsForUser"].is_object());

  const auto again = api.post("LoginWithCustomID", request);
  EXPECT_FALSE(again.body["data"]["NewlyCreated"].get<bool>());
  EXPECT_EQ(again.body["data"]["PlayFabId"], data["PlayFabId"]);
  EXPECT_TRUE(again.body["data"]["LastLoginTime"].is_string());

  const auto unknown = api.post("LoginWithCustomID", {{"CustomId", "nobody"}});
  EXPECT_EQ(unknown.status, 400);
  EXPECT_EQ(unknown.body["error"], "AccountNotFound");
  EXPECT_EQ(unknown.body["errorCode"], 1001);
}

TEST_P(ServerApi, DisplayNamesAreUniqueRegardlessOfCaseAndBounded) {
  Rig rig{GetParam()};
  auto api = rig.client();
  const auto first = api.login("a");
  const auto second = api.login("b");
  const auto before = api.post("GetAccountInfo", json::object(), first);
  ASSERT_EQ(before.status, 200);
  EXPECT_FALSE(before.body["data"]["AccountInfo"]["TitleInfo"].contains("DisplayName"));

  EXPECT_EQ(api.post("UpdateUserTitleDisplayName", {{"DisplayName", "Skipper"}}, first).status,
            200);
  EXPECT_EQ(api.post("GetAccountInfo", json::object(), first)
                .body["data"]["AccountInfo"]["TitleInfo"]["DisplayName"],
            "Skipper");
  const auto taken = api.post("UpdateUserTitleDisplayName", {{"DisplayName", "skipper"}}, second);
  EXPECT_EQ(taken.status, 400);
  EXPECT_EQ(taken.body["error"], "NameNotAvailable");
  EXPECT_EQ(taken.body["errorCode"], 1058);
  // Renaming to one's own name again is fine.
  EXPECT_EQ(api.post("UpdateUserTitleDisplayName", {{"DisplayName", "Skipper"}}, first).status,
            200);

  for (const std::string& bad :
       {std::string{}, std::string{"ab"}, std::string(26, 'x'), std::string{"tab\tname"}}) {
    const auto refused = api.post("UpdateUserTitleDisplayName", {{"DisplayName", bad}}, second);
    EXPECT_EQ(refused.status, 400) << bad;
    EXPECT_EQ(refused.body["error"], "InvalidParams") << bad;
    EXPECT_TRUE(refused.body["errorDetails"].contains("DisplayName")) << bad;
  }
  // 25 characters of several bytes each still fit.
  std::string accented;
  for (int i = 0; i < 25; ++i) accented += "\xc3\xa9";
  EXPECT_EQ(api.post("UpdateUserTitleDisplayName", {{"DisplayName", accented}}, second).status,
            200);
}

TEST_P(ServerApi, DisplayNamesAreNormalisedFreeOfInvisibleCharactersAndUniqueByTheirFoldedCase) {
  Rig rig{GetParam()};
  auto api = rig.client();
  struct Case {
    const char* name;
    const char* stored;  // null: refused as invalid; "taken": refused as another player's
  };
  const Case cases[] = {
      {"\u00c9cole", "\u00c9cole"},  // the first, "École"
      {"\u00e9COLE", "taken"},       // "éCOLE" folds the same
      {"Strasse", "Strasse"},
      {"Stra\u00dfe", "taken"},                     // "Straße" folds to "strasse"
      {"\uff26\uff45\uff52\uff52\uff59", "Ferry"},  // fullwidth letters
      {"e\u0301mile", "\u00e9mile"},                // composed: "émile"
      {"Evil\u202eyppiks", nullptr},                // right-to-left override
      {"Zero\u200bwidth", nullptr},                 // zero-width space
      {"Soft\u00adhyphen", nullptr},
      {"Bell\x07", nullptr},
      {"\u200b\u200b\u200bab", nullptr},  // invisible padding
  };

  int player = 0;
  for (const Case& c : cases) {
    const auto ticket = api.login("namer-" + std::to_string(player++));
    const auto answer = api.post("UpdateUserTitleDisplayName", {{"DisplayName", c.name}}, ticket);
    if (c.stored == nullptr) {
      EXPECT_EQ(answer.body["error"], "InvalidParams") << c.name;
    } else if (std::string{c.stored} == "taken") {
      EXPECT_EQ(answer.body["error"], "NameNotAvailable") << c.name;
    } else {
      EXPECT_EQ(answer.status, 200) << c.name << answer.body;
      EXPECT_EQ(answer.body["data"]["DisplayName"], c.stored) << c.name;
    }
  }
}

TEST_P(ServerApi, CreditsAreBoundedPerCallAndPerServerDay) {
  test_support::TestClock clock;
  Rig rig{GetParam(),
          [](server::ServerConfig& config) {
            config.limits.maxCreditPerCall = 5;
            config.limits.maxCreditPerDay = 8;
          },
          clock.clock()};
  auto api = rig.client();
  auto ticket = api.login("earner");
  EXPECT_EQ(api.addPoint(ticket, 5),
            json({{"type", "addPoint"}, {"success", true}, {"data", "5"}, {"status", "credited"}}));
  EXPECT_FALSE(api.addPoint(ticket, 6)["success"].get<bool>());
  const auto overDay = api.addPoint(ticket, 4);
  EXPECT_FALSE(overDay["success"].get<bool>());
  EXPECT_NE(overDay["data"].get<std::string>().find("3 more"), std::string::npos);
  EXPECT_TRUE(api.addPoint(ticket, 3)["success"].get<bool>());
  EXPECT_EQ(api.cloud(ticket, "getPoints"),
            json({{"type", "getPoints"}, {"success", true}, {"data", "8"}}));

  // A day later the session has expired too: the game signs in again on start.
  clock.advanceDays(1);
  ticket = api.login("earner");
  EXPECT_TRUE(api.addPoint(ticket, 5)["success"].get<bool>());
  EXPECT_EQ(api.points(ticket), 13);
}

TEST_P(ServerApi, WithdrawNeedsAWalletThenPaysWithinBalanceAndTheDailyCap) {
  Rig rig{GetParam()};
  auto api = rig.client();
  const auto ticket = api.login("sailor");
  const auto noWallet = api.cloud(ticket, "withdraw", {{"amount", 10}});
  EXPECT_EQ(noWallet["data"], "please login with ZEBEDEE");
  EXPECT_FALSE(noWallet["success"].get<bool>());

  const auto linked =
      api.linkWallet(ticket, rig.wallet.baseUrl(), rig.config.wallet.clientId, "sailor-tag");
  EXPECT_EQ(linked,
            json({{"type", "getUserData"},
                  {"success", true},
                  {"data", {{"email", "sailor-tag@example.com"}, {"gamertag", "sailor-tag"}}}}));

  for (int i = 0; i < 4; ++i) ASSERT_TRUE(api.addPoint(ticket, 60)["success"]);
  const auto paid = api.cloud(ticket, "withdraw", {{"amount", 50}});
  EXPECT_TRUE(paid["success"].get<bool>()) << paid;
  EXPECT_EQ(paid["type"], "withdraw");
  EXPECT_EQ(api.points(ticket), 190);
  EXPECT_EQ(api.cloud(ticket, "getsatRedeemed")["data"], "50");

  const auto overCap = api.cloud(ticket, "withdraw", {{"amount", 151}});
  EXPECT_FALSE(overCap["success"].get<bool>());
  EXPECT_NE(overCap["data"].get<std::string>().find("150 sats more"), std::string::npos);
  EXPECT_TRUE(api.cloud(ticket, "withdraw", {{"amount", 150}})["success"].get<bool>());
  EXPECT_FALSE(api.cloud(ticket, "withdraw", {{"amount", 1}})["success"].get<bool>());
  EXPECT_EQ(api.points(ticket), 40);

  const auto payments = rig.wallet.payments();
  ASSERT_EQ(payments.size(), 2u);
  EXPECT_EQ(payments[0].gamertag, "sailor-tag");
  EXPECT_EQ(payments[0].millisats, 50000);
  EXPECT_EQ(payments[1].millisats, 150000);
}

TEST_P(ServerApi, TheDailyCapHoldsPerWalletAcrossAccountsAndALinkMovesToTheNewAccount) {
  test_support::TestClock clock;
  Rig rig{GetParam(), {}, clock.clock()};
  auto api = rig.client();
  const auto first = rig.fundedPlayer("shared", 300);
  ASSERT_TRUE(api.cloud(first, "withdraw", {{"amount", 150}})["success"].get<bool>());

  auto second = api.login("second");
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(api.addPoint(second, 100)["success"]);
  ASSERT_TRUE(api.linkWallet(second, rig.wallet.baseUrl(), rig.config.wallet.clientId,
                             "shared")["success"]);
  EXPECT_EQ(api.cloud(second, "withdraw", {{"amount", 100}})["data"],
            "Your wallet can receive 50 sats more today (limit 200 sats a day per wallet).");
  EXPECT_TRUE(api.cloud(second, "withdraw", {{"amount", 50}})["success"].get<bool>());
  EXPECT_EQ(api.cloud(second, "withdraw", {{"amount", 1}})["data"],
            "Your wallet reached today's limit of 200 sats. Come back tomorrow.");
  // The first account keeps its sats but no longer withdraws to the wallet.
  EXPECT_EQ(api.cloud(first, "withdraw", {{"amount", 1}})["data"], "please login with ZEBEDEE");
  EXPECT_EQ(api.points(first), 150);

  clock.advanceDays(1);
  second = api.login("second");
  EXPECT_TRUE(api.cloud(second, "withdraw", {{"amount", 150}})["success"].get<bool>());
  std::int64_t millisats = 0;
  for (const auto& payment : rig.wallet.payments()) millisats += payment.millisats;
  EXPECT_EQ(millisats, 350 * 1000);
}

TEST_P(ServerApi, WithdrawRefusesMoreThanTheBalance) {
  Rig rig{GetParam()};
  auto api = rig.client();
  const auto ticket = rig.fundedPlayer("poor", 30);
  const auto refused = api.cloud(ticket, "withdraw", {{"amount", 31}});
  EXPECT_FALSE(refused["success"].get<bool>());
  EXPECT_NE(refused["data"].get<std::string>().find("NOT ENOUGH BALANCE"), std::string::npos);
  EXPECT_EQ(api.points(ticket), 30);
  EXPECT_TRUE(rig.wallet.payments().empty());
}

TEST_P(ServerApi, ANewServerDayStartsTheWithdrawnTotalAfresh) {
  test_support::TestClock clock;
  Rig rig{GetParam(), {}, clock.clock()};
  auto api = rig.client();
  auto ticket = rig.fundedPlayer("daily", 1000);
  EXPECT_TRUE(api.cloud(ticket, "hasDayPassed")["success"].get<bool>());
  ASSERT_TRUE(api.cloud(ticket, "withdraw", {{"amount", 150}})["success"].get<bool>());
  EXPECT_EQ(api.cloud(ticket, "hasDayPassed"),
            json({{"type", "hasDayPassed"}, {"success", false}, {"data", "Still the same day"}}));
  // Resetting on the same day must not reopen the cap.
  EXPECT_TRUE(api.cloud(ticket, "setsatRedeemed")["success"].get<bool>());
  EXPECT_EQ(api.cloud(ticket, "getsatRedeemed")["data"], "150");
  EXPECT_FALSE(api.cloud(ticket, "withdraw", {{"amount", 51}})["success"].get<bool>());

  clock.advanceDays(1);
  ticket = api.login("daily");
  EXPECT_TRUE(api.cloud(ticket, "hasDayPassed")["success"].get<bool>());
  EXPECT_EQ(api.cloud(ticket, "getsatRedeemed")["data"], "0");
  EXPECT_TRUE(api.cloud(ticket, "setsatRedeemed")["success"].get<bool>());
  EXPECT_TRUE(api.cloud(ticket, "setsatRedeemed")["success"].get<bool>());
  EXPECT_FALSE(api.cloud(ticket, "hasDayPassed")["success"].get<bool>());
  EXPECT_TRUE(api.cloud(ticket, "withdraw", {{"amount", 200}})["success"].get<bool>());
  EXPECT_EQ(api.points(ticket), 650);
}

TEST_P(ServerApi, ThePlayerStateTellsTheServerDaysWithdrawnTotalAndWhenThatDayEnds) {
  using namespace std::chrono;
  // 22:30 UTC is 23:30 on the server's day at UTC+01:00: half an hour of that day is left.
  std::atomic<std::int64_t> unixSeconds{
      sys_seconds{sys_days{year{2026} / December / 23} + hours{22} + minutes{30}}
          .time_since_epoch()
          .count()};
  Rig rig{GetParam(), [](server::ServerConfig& config) { config.dayUtcOffset = minutes{60}; },
          [&unixSeconds] { return system_clock::time_point{seconds{unixSeconds.load()}}; }};
  auto api = rig.client();
  const auto ticket = rig.fundedPlayer("dayend", 300);
  ASSERT_TRUE(api.cloud(ticket, "withdraw", {{"amount", 150}})["success"].get<bool>());
  auto state = api.cloud(ticket, "getPlayerState");
  EXPECT_EQ(state["redeemedToday"], 150) << state.dump();
  EXPECT_EQ(state["nextDayInSeconds"], 1800) << state.dump();

  unixSeconds += 1800;  // midnight on the server's day
  state = api.cloud(ticket, "getPlayerState");
  EXPECT_EQ(state["redeemedToday"], 0) << state.dump();
  EXPECT_EQ(state["nextDayInSeconds"], 86400) << state.dump();
}

TEST_P(ServerApi, LeaderboardsRankTheScoresOfCreditedWinsWithDisplayNames) {
  Rig rig{GetParam()};
  auto api = rig.client();
  const auto a = api.login("a");
  const auto b = api.login("b");
  const auto c = api.login("c");
  api.post("UpdateUserTitleDisplayName", {{"DisplayName", "Alice"}}, a);
  api.post("UpdateUserTitleDisplayName", {{"DisplayName", "Bobby"}}, b);
  for (const auto& [ticket, wins] : {std::pair{a, 1}, {b, 3}, {c, 2}}) {
    for (int i = 0; i < wins; ++i) {
      EXPECT_TRUE(api.addPoint(ticket, 1)["success"].get<bool>());
    }
  }

  const auto top = api.post("GetLeaderboard",
                            {{"StatisticName", "PlayerScore"},
                             {"StartPosition", 0},
                             {"MaxResultsCount", 10},
                             {"ProfileConstraints", {{"ShowDisplayName", true}}}},
                            a);
  ASSERT_EQ(top.status, 200) << top.body;
  const auto& rows = top.body["data"]["Leaderboard"];
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]["DisplayName"], "Bobby");
  EXPECT_EQ(rows[0]["StatValue"], 4500);
  EXPECT_EQ(rows[0]["Position"], 0);
  EXPECT_FALSE(rows[1].contains("DisplayName"));
  EXPECT_EQ(rows[1]["StatValue"], 3000);
  EXPECT_EQ(rows[2]["DisplayName"], "Alice");
  EXPECT_EQ(rows[2]["Position"], 2);

  const auto own = api.post("GetLeaderboardAroundPlayer",
                            {{"StatisticName", "PlayerScore"}, {"MaxResultsCount", 1}}, a);
  ASSERT_EQ(own.body["data"]["Leaderboard"].size(), 1u);
  EXPECT_EQ(own.body["data"]["Leaderboard"][0]["Position"], 2);
  EXPECT_EQ(own.body["data"]["Leaderboard"][0]["StatValue"], 1500);
}

TEST_P(ServerApi, TheWalletLoginRefusesAForeignClientABadVerifierAndAReusedCode) {
  Rig rig{GetParam()};
  auto api = rig.client();
  const auto ticket = api.login("linker");
  const auto verifier = std::string(43, 'v');
  auto callWith = [&](const std::string& clientId, const std::string& code) {
    return api.cloud(ticket, "getUserData",
                     {{"client_id", clientId},
                      {"code_verifier", verifier},
                      {"grant_type", "authorization_code"},
                      {"redirect_uri", "satsferry://wallet-login"},
                      {"code", code}});
  };
  const auto foreign = callWith("someone-else", "abc");
  EXPECT_FALSE(foreign["success"].get<bool>());
  EXPECT_EQ(foreign["data"], json({{"email", ""}, {"gamertag", ""}}));
  const auto badVerifier = callWith(rig.config.wallet.clientId, "unknown-code");
  EXPECT_FALSE(badVerifier["success"].get<bool>());
  EXPECT_EQ(badVerifier["message"], "Error validating challenge");
  EXPECT_EQ(api.cloud(ticket, "withdraw", {{"amount", 1}})["data"], "please login with ZEBEDEE");
}

TEST_P(ServerApi, JunkCodesBeyondTheBurstAreRefusedWithoutCallingTheProvider) {
  Rig rig{GetParam(), [](server::ServerConfig& config) {
            config.limits.codeExchangesPerSecond = 0.01;
            config.limits.codeExchangeBurst = 3;
          }};
  auto api = rig.client();
  const auto ticket = api.login("guesser");
  const auto junk = [&](int i) {
    return api.cloud(ticket, "getUserData",
                     {{"client_id", rig.config.wallet.clientId},
                      {"code_verifier", std::string(43, 'v')},
                      {"grant_type", "authorization_code"},
                      {"redirect_uri", "satsferry://wallet-login"},
                      {"code", "junk-" + std::to_string(i)}});
  };
  for (int i = 0; i < 3; ++i) EXPECT_EQ(junk(i)["message"], "Error validating challenge");
  for (int i = 3; i < 10; ++i) {
    const auto refused = junk(i);
    EXPECT_FALSE(refused["success"].get<bool>());
    EXPECT_TRUE(refused["message"].get<std::string>().starts_with("Too many wallet logins"))
        << refused;
  }
  EXPECT_EQ(rig.wallet.tokenRequests(), 3);
  // The limit is the player's own: another account still reaches the provider.
  const auto linked = api.linkWallet(api.login("patient"), rig.wallet.baseUrl(),
                                     rig.config.wallet.clientId, "patient");
  EXPECT_TRUE(linked["success"].get<bool>()) << linked;
}

TEST_P(ServerApi, ServesTimeAndHealthToPlayersAndMetricsOnTheAdminListenerOnly) {
  Rig rig{GetParam()};
  auto api = rig.client();
  const auto ticket = rig.fundedPlayer("tagged", 5);

  const auto time = api.http().Get("/api/ip");
  ASSERT_TRUE(time);
  const auto parsed =
      platform::parseIso8601(json::parse(time->body)["datetime"].get<std::string>());
  ASSERT_TRUE(parsed);
  EXPECT_LT(std::chrono::abs(parsed->instant - std::chrono::system_clock::now()),
            std::chrono::seconds{5});

  EXPECT_EQ(api.http().Get("/healthz")->status, 200);

  api.cloud(ticket, "withdraw", {{"amount", 2}});
  const auto metrics = rig.metrics();
  EXPECT_NE(
      metrics.find("satsferry_requests_total{route=\"/Client/ExecuteCloudScript\",status=\"200\"}"),
      std::string::npos);
  EXPECT_NE(metrics.find("satsferry_payouts_total{outcome=\"paid\"} 1"), std::string::npos);
  EXPECT_NE(metrics.find("satsferry_request_seconds_bucket"), std::string::npos);

  // Each listener answers the other's routes as unknown.
  const auto publicMetrics = api.http().Get("/metrics");
  ASSERT_TRUE(publicMetrics);
  EXPECT_EQ(publicMetrics->status, 404);
  EXPECT_EQ(json::parse(publicMetrics->body)["error"], "NotFound");
  const auto url = rig.server->metricsUrl();
  ASSERT_TRUE(url.starts_with("http://127.0.0.1:") && url.ends_with("/metrics")) << url;
  const auto adminBase = url.substr(0, url.size() - std::string_view{"/metrics"}.size());
  ASSERT_NE(adminBase, rig.server->baseUrl().substr(0, rig.server->baseUrl().size() - 1));
  test_support::ApiClient admin{adminBase};
  EXPECT_EQ(admin.http().Get("/healthz")->status, 404);
  EXPECT_EQ(
      admin.post("LoginWithCustomID", {{"CustomId", "sneaky"}, {"CreateAccount", true}}).status,
      404);
}

TEST_P(ServerApi, AWalletUserRecordIsWrittenOnlyWithTheLinkedAccountsTicketAndWithinItsRate) {
  Rig rig{GetParam(), [](server::ServerConfig& config) {
            config.limits.requestsPerSecond = 0.1;
            config.limits.requestBurst = 6;
          }};
  auto api = rig.client();
  const auto owner = rig.fundedPlayer("tagged", 1);
  const auto other = rig.fundedPlayer("other", 1);
  const json record = {{"GamerTag", "tagged"}, {"Email", "t@example.com"}};
  auto put = [&](const std::string& path, const json& body, const std::string& ticket) {
    httplib::Headers headers;
    if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
    const auto answer = api.http().Put(path, headers, body.dump(), "application/json");
    return test_support::Answer{answer->status, json::parse(answer->body, nullptr, false)};
  };
  const auto anonymous = put("/users/tagged.json", record, "");
  EXPECT_EQ(anonymous.status, 401);
  EXPECT_EQ(anonymous.body["error"], "NotAuthenticated");
  EXPECT_EQ(put("/users/tagged.json", record, "forged").body["error"], "InvalidSessionTicket");
  const auto foreign = put("/users/tagged.json", record, other);
  EXPECT_EQ(foreign.status, 403);
  EXPECT_EQ(foreign.body["error"], "NotAuthorized");
  const json unlinked = {{"GamerTag", "stranger"}, {"Email", "s@example.com"}};
  EXPECT_EQ(put("/users/stranger.json", unlinked, owner).status, 403);
  EXPECT_EQ(put("/users/tagged.json", unlinked, owner).status, 400);

  const auto stored = put("/users/tagged.json", record, owner);
  EXPECT_EQ(stored.status, 200);
  EXPECT_EQ(stored.body, record);
  int throttled = 0;
  for (int i = 0; i < 6; ++i) throttled += put("/users/tagged.json", record, owner).status == 429;
  EXPECT_GE(throttled, 1);
}

TEST_P(ServerApi, ThrottlesAPlayerPastTheRateLimit) {
  Rig rig{GetParam(), [](server::ServerConfig& config) {
            config.limits.requestsPerSecond = 0.1;
            config.limits.requestBurst = 2;
          }};
  auto api = rig.client();
  const auto ticket = api.login("hasty");
  api.cloud(ticket, "getPoints");
  api.cloud(ticket, "getPoints");
  const auto throttled = api.post("ExecuteCloudScript", {{"FunctionName", "getPoints"}}, ticket);
  EXPECT_EQ(throttled.status, 429);
  EXPECT_EQ(throttled.body["error"], "APIClientRequestRateLimitExceeded");
  EXPECT_EQ(throttled.body["errorCode"], 1199);
  EXPECT_GE(throttled.body["retryAfterSeconds"].get<int>(), 1);
}

TEST_P(ServerApi, LoginBucketsFollowXForwardedForOnlyFromATrustedProxy) {
  const auto loginsFrom = [](Rig& rig, const std::string& client) {
    auto api = rig.client();
    return api.postRaw("/Client/LoginWithCustomID",
                       json({{"CustomId", client}, {"CreateAccount", true}}).dump(),
                       {{"X-Forwarded-For", "203.0.113.9, " + client}});
  };
  const auto tight = [](server::ServerConfig& config) {
    config.limits.loginsPerSecond = 0.01;
    config.limits.loginBurst = 2;
  };
  Rig proxied{GetParam(), [&](server::ServerConfig& config) {
                tight(config);
                config.trustedProxies = {"127.0.0.1"};
              }};
  for (int i = 0; i < 2; ++i) EXPECT_EQ(loginsFrom(proxied, "198.51.100.1").status, 200);
  EXPECT_EQ(loginsFrom(proxied, "198.51.100.1").status, 429);
  EXPECT_EQ(loginsFrom(proxied, "198.51.100.2").status, 200);

  Rig direct{GetParam(), tight};
  EXPECT_EQ(loginsFrom(direct, "198.51.100.1").status, 200);
  EXPECT_EQ(loginsFrom(direct, "198.51.100.2").status, 200);
  EXPECT_EQ(loginsFrom(direct, "198.51.100.3").status, 429);
}

TEST(ClientAddress, BelievesOnlyWhatTrustedProxiesAppended) {
  const std::vector<std::string> trusted = {"10.0.0.1", "10.0.0.2"};
  const struct {
    const char* peer;
    const char* forwardedFor;
    const char* client;
  } cases[] = {
      {"192.0.2.7", "198.51.100.1", "192.0.2.7"},
      {"10.0.0.1", "", "10.0.0.1"},
      {"10.0.0.1", "198.51.100.1", "198.51.100.1"},
      {"::ffff:10.0.0.1", " 6.6.6.6 , 198.51.100.1 ", "198.51.100.1"},
      {"10.0.0.1", "198.51.100.1, 10.0.0.2", "198.51.100.1"},
      {"10.0.0.1", "198.51.100.1, junk", "10.0.0.1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(server::clientAddress(c.peer, c.forwardedFor, trusted), c.client)
        << c.peer << " / " << c.forwardedFor;
  }
}

TEST_P(ServerApi, ReportsErrorsAsSuccessWhenTheSdkAsks) {
  Rig rig{GetParam()};
  auto api = rig.client();
  const auto answer =
      api.postRaw("/Client/GetAccountInfo", "{}", {{"X-ReportErrorAsSuccess", "true"}});
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body["code"], 401);
  EXPECT_EQ(answer.body["error"], "NotAuthenticated");
}

INSTANTIATE_TEST_SUITE_P(Stores, ServerApi, testing::Values(Store::Sqlite, Store::Postgres),
                         [](const auto& info) { return test_support::storeName(info.param); });

}  // namespace
