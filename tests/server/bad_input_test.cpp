// Malformed, mistyped, missing, out-of-range and oversized input, and bad session tickets: each
// gets a clear error answer and changes nothing, on SQLite and PostgreSQL.
#include <gtest/gtest.h>

#include "tests/server/support/rig.h"

namespace {

using nlohmann::json;
using test_support::Rig;
using test_support::Store;

class ServerBadInput : public testing::TestWithParam<Store> {};

struct RequestCase {
  const char* what;
  std::string path;
  std::string body;
  int status;
  const char* error;
};

TEST_P(ServerBadInput, MalformedRequestsAreRefusedWithPlayFabErrors) {
  Rig rig{GetParam(), [](server::ServerConfig& config) { config.maxBodyBytes = 4096; }};
  auto api = rig.client();
  const auto ticket = rig.fundedPlayer("victim", 100);
  const std::string script = "/Client/ExecuteCloudScript";
  const RequestCase cases[] = {
      {"malformed JSON", script, R"({"FunctionName": "addPoint",)", 400, "InvalidParams"},
      {"array body", script, "[1, 2]", 400, "InvalidParams"},
      {"name of the wrong type", script, R"({"FunctionName": 7})", 400, "InvalidParams"},
      {"missing name", script, R"({"FunctionParameter": {"amount": 5}})", 400, "InvalidParams"},
      {"unknown function", script, R"({"FunctionName": "mintSats"})", 400, "CloudScriptNotFound"},
      {"non-UTF-8 bytes", script, "{\"FunctionName\": \"add\xff\xfePoint\"}", 400, "InvalidParams"},
      {"oversized body", script,
       R"({"FunctionName": "addPoint", "pad": ")" + std::string(5000, 'x') + "\"}", 413,
       "InvalidParams"},
      {"login without CustomId", "/Client/LoginWithCustomID", R"({"CreateAccount": true})", 400,
       "InvalidParams"},
      {"numeric CustomId", "/Client/LoginWithCustomID", R"({"CustomId": 12})", 400,
       "InvalidParams"},
      {"statistics not a list", "/Client/UpdatePlayerStatistics", R"({"Statistics": 5})", 400,
       "APINotEnabledForGameClientAccess"},
      {"too many leaderboard rows", "/Client/GetLeaderboard",
       R"({"StatisticName": "PlayerScore", "MaxResultsCount": 1000})", 400, "InvalidParams"},
      {"unknown method", "/Client/GrantSats", "{}", 404, "NotFound"},
  };
  for (const auto& c : cases) {
    const auto answer = api.postRaw(c.path, c.body, {{"X-Authorization", ticket}});
    EXPECT_EQ(answer.status, c.status) << c.what;
    EXPECT_EQ(answer.body.value("error", ""), c.error) << c.what << ": " << answer.body;
    EXPECT_EQ(answer.body.value("code", 0), c.status) << c.what;
    EXPECT_FALSE(answer.body.value("errorMessage", "").empty()) << c.what;
  }
  EXPECT_EQ(api.points(ticket), 100);
}

TEST_P(ServerBadInput, BadAmountsAreRefusedAndCreditOrPayNothing) {
  Rig rig{GetParam()};
  auto api = rig.client();
  const auto ticket = rig.fundedPlayer("victim", 100);
  const json amounts[] = {0,   -1,  -50,     101,           100000000000LL, 1e30,
                          "5", 2.5, nullptr, json::array(), json::object()};
  for (const char* function : {"addPoint", "withdraw"}) {
    for (const auto& amount : amounts) {
      const auto result = api.cloud(ticket, function, {{"amount", amount}});
      EXPECT_FALSE(result["success"].get<bool>()) << function << " " << amount;
      EXPECT_EQ(result["type"], function);
      EXPECT_FALSE(result["data"].get<std::string>().empty()) << result;
    }
    const auto huge =
        api.postRaw("/Client/ExecuteCloudScript",
                    std::string{R"({"FunctionName": ")"} + function +
                        R"(", "FunctionParameter": {"amount": 99999999999999999999999}})",
                    {{"X-Authorization", ticket}});
    EXPECT_FALSE(huge.body["data"]["FunctionResult"]["success"].get<bool>()) << function;
    EXPECT_FALSE(api.cloud(ticket, function, json::object())["success"].get<bool>());
    EXPECT_FALSE(api.cloud(ticket, function, "just text")["success"].get<bool>());
  }
  EXPECT_EQ(api.points(ticket), 100);
  EXPECT_EQ(api.cloud(ticket, "getsatRedeemed")["data"], "0");
  EXPECT_TRUE(rig.wallet.payments().empty());
}

TEST_P(ServerBadInput, MissingExpiredAndForgedTicketsAreRefused) {
  test_support::TestClock clock;
  Rig rig{GetParam(), {}, clock.clock()};
  auto api = rig.client();
  const auto ticket = api.login("holder");
  const auto call = [&](const std::string& withTicket) {
    return api.post("ExecuteCloudScript",
                    {{"FunctionName", "addPoint"}, {"FunctionParameter", {{"amount", 1}}}},
                    withTicket);
  };
  auto forged = ticket;
  forged.back() = forged.back() == 'A' ? 'B' : 'A';
  const auto otherPlayer = api.login("other");
  const auto spliced =
      otherPlayer.substr(0, otherPlayer.find('.')) + ticket.substr(ticket.find('.'));

  EXPECT_EQ(call("").body["error"], "NotAuthenticated");
  for (const auto& bad : {forged, spliced, std::string{"garbage"}, std::string{"..."}}) {
    const auto answer = call(bad);
    EXPECT_EQ(answer.status, 401) << bad;
    EXPECT_EQ(answer.body["error"], "InvalidSessionTicket") << bad;
  }
  clock.advanceDays(2);
  EXPECT_EQ(call(ticket).body["error"], "InvalidSessionTicket");
  EXPECT_EQ(api.points(api.login("holder")), 0);
  EXPECT_EQ(api.points(api.login("other")), 0);
}

TEST_P(ServerBadInput, DisplayNamesWithSqlTextOrBadBytesAreRefusedAndChangeNothing) {
  Rig rig{GetParam()};
  auto api = rig.client();
  const auto ticket = api.login("quoter");
  const auto bystander = api.login("bystander");
  ASSERT_EQ(
      api.post("UpdateUserTitleDisplayName", {{"DisplayName", "Bystander"}}, bystander).status,
      200);
  ASSERT_EQ(
      api.post("UpdateUserTitleDisplayName", {{"DisplayName", "Zoë_O-Neil 2.0"}}, ticket).status,
      200);
  for (const std::string bad : {"x'); DROP TABLE players;--", "O'Neil", "Cap\"tain", "a;b;c",
                                "<b>bold</b>", "back\\slash", "50% off"}) {
    const auto answer = api.post("UpdateUserTitleDisplayName", {{"DisplayName", bad}}, ticket);
    EXPECT_EQ(answer.status, 400) << bad;
    EXPECT_EQ(answer.body["error"], "InvalidParams") << bad;
  }
  const auto badBytes =
      api.postRaw("/Client/UpdateUserTitleDisplayName", "{\"DisplayName\": \"Cap\xc3\x28tain\"}",
                  {{"X-Authorization", ticket}});
  EXPECT_EQ(badBytes.status, 400);
  EXPECT_EQ(badBytes.body["error"], "InvalidParams");
  EXPECT_EQ(api.post("GetAccountInfo", json::object(), ticket)
                .body["data"]["AccountInfo"]["TitleInfo"]["DisplayName"],
            "Zoë_O-Neil 2.0");
  EXPECT_EQ(api.post("GetAccountInfo", json::object(), bystander)
                .body["data"]["AccountInfo"]["TitleInfo"]["DisplayName"],
            "Bystander");
}

INSTANTIATE_TEST_SUITE_P(Stores, ServerBadInput, testing::Values(Store::Sqlite, Store::Postgres),
                         [](const auto& info) { return test_support::storeName(info.param); });

}  // namespace
