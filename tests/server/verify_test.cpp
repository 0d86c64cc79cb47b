// Level wins are credited only after their record's replay: each verifier outcome, the run
// tickets' rules, exactly-once booking under concurrent and repeated sends, a full queue, a slow
// replay answered later, and on PostgreSQL a queue shared by server processes and a verify-worker
// that survives a killed worker.
#include <gtest/gtest.h>

#include <pqxx/pqxx>

#include <csignal>
#include <fstream>
#include <thread>

#include "server/verify/run_refusal.h"
#include "tests/server/support/child_process.h"
#include "tests/server/support/fake_verifier.h"
#include "tests/server/support/rig.h"

namespace {

using nlohmann::json;
using test_support::fakeRecord;
using test_support::Rig;
using test_support::Store;

// Claims one sat for a level win. `ticket` is the player's session and `runTicket` the one from
// startRun; without a run ticket the key is left out altogether, not sent empty.
json sendRun(test_support::ApiClient& api, const std::string& ticket, const std::string& record,
             const std::string& build = test_support::kAcceptingBuild,
             const std::optional<std::string>& runTicket = std::nullopt) {
  json parameter = {{"amount", 1}, {"reason", "level"}, {"record", record}, {"build", build}};
  if (runTicket) parameter["ticket"] = *runTicket;
  return api.cloud(ticket, "addPoint", parameter);
}

// Throws on a refusal, so that a test stops there and does not go on with an error text in place
// of a ticket.
std::string startRun(test_support::ApiClient& api, const std::string& ticket, int level) {
  const auto started = api.cloud(ticket, "startRun", {{"level", level}});
  if (!started["success"].get<bool>()) throw std::runtime_error("startRun: " + started.dump());
  return started["data"].get<std::string>();
}

// Counts the lines of the fake verifier's log that equal `run` exactly. A log that does not exist
// yet reads as zero, so this can be polled before the first replay.
int verifiedCount(const std::string& run) {
  std::ifstream log{test_support::fakeVerifierLog()};
  int count = 0;
  for (std::string line; std::getline(log, line);) count += line == run;
  return count;
}

// Polls the balance until it is `sats` or ten seconds passed.
std::int64_t awaitPoints(test_support::ApiClient& api, const std::string& ticket,
                         std::int64_t sats) {
  for (int i = 0; i < 200 && api.points(ticket) != sats; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds{50});
  }
  // Reads once more after the loop, so a credit that lands during the last sleep still counts, and
  // on a timeout the caller sees the real balance.
  return api.points(ticket);
}

class VerifiedRuns : public testing::TestWithParam<Store> {};

TEST_P(VerifiedRuns, OnlyAWonReplayIsCreditedAndEachRefusalIsCounted) {
  // The test-hang build has to be cut off before its answer can come, so this limit sets how long
  // that case takes. It stays far below the 120 seconds the server waits before answering.
  Rig rig{GetParam(),
          [](server::ServerConfig& config) { config.verify.wallTime = std::chrono::seconds{2}; }};
  auto api = rig.client();
  const auto ticket = api.login("player");
  struct Case {
    const char* build;
    const char* status;
    std::string data;
  };
  const Case cases[] = {
      {"test-won", "credited", "1"},
      {"test-refused", "refused", "The replay did not win the level"},
      {"test-crash", "refused", server::run_refusals::kUnverifiable},
      {"test-hang", "refused", server::run_refusals::kUnverifiable},
      {"test-garbage", "refused", server::run_refusals::kUnverifiable},
      {"test-huge", "refused", server::run_refusals::kUnverifiable},
      {"test-unknown", "refused",
       "This build of the game is not accepted by the server: test-unknown"},
  };
  for (const auto& c : cases) {
    // A new record for each case, so none can be refused as a repeat of the one that was credited.
    const auto answer = sendRun(api, ticket, test_support::freshFakeRecord(), c.build);
    EXPECT_EQ(answer["status"], c.status) << c.build << ": " << answer;
    EXPECT_EQ(answer["data"], c.data) << c.build;
    EXPECT_EQ(answer["success"].get<bool>(), std::string{c.status} == "credited") << c.build;
  }
  // Without a record there is nothing to replay, so this is refused before any verifier starts.
  const auto noRecord = api.cloud(ticket, "addPoint", {{"amount", 1}, {"reason", "level"}});
  EXPECT_EQ(noRecord["status"], "refused");
  EXPECT_EQ(noRecord["data"], server::run_refusals::kNoRecord);
  // Only the test-won case has paid, although eight wins were claimed.
  EXPECT_EQ(api.points(ticket), 1);
  const auto metrics = rig.metrics();
  // The counts follow from the sends above: crash, hang, garbage and huge make the four
  // unverifiable ones. Six replays were timed, those four plus the won and the refused one; the
  // unknown build and the missing record never reached a verifier. The newline after each number
  // keeps "1" from matching "10" or "12".
  for (const char* line :
       {"satsferry_verified_runs_total 1\n", "satsferry_run_refusals_total{reason=\"replay\"} 1\n",
        "satsferry_run_refusals_total{reason=\"unverifiable\"} 4\n",
        "satsferry_run_refusals_total{reason=\"build\"} 1\n",
        "satsferry_run_refusals_total{reason=\"record\"} 1\n", "satsferry_run_queue_depth 0\n",
        "satsferry_verify_seconds_count 6\n"}) {
    EXPECT_NE(metrics.find(line), std::string::npos) << line << metrics;
  }
}

TEST_P(VerifiedRuns, TicketsAndTheSpeedRuleDecideWhichWinsPay) {
  Rig rig{GetParam(), [](server::ServerConfig& config) {
            // Turns on the rules that testServerConfig switches off; without this the first case
            // would be credited.
            config.verify.speedRule = true;
            // The racer starts four runs in this test, and the refused ones must not use up the
            // open tickets before the last start.
            config.verify.openTicketsPerPlayer = 20;
          }};
  auto api = rig.client();
  const auto player = api.login("racer");
  const auto other = api.login("other");
  // A valid ticket for level 1, so the one thing wrong with it in the racer's hands is its owner.
  const auto othersTicket = startRun(api, other, 1);
  struct Case {
    const char* what;
    // A function and not a finished answer, so each startRun happens when its case runs and not
    // while the table is built. The last case depends on how little time has passed since then.
    std::function<json()> send;
    const char* kind;
    std::string data;
  };
  const Case cases[] = {
      {"no ticket", [&] { return sendRun(api, player, test_support::freshFakeRecord()); }, "ticket",
       "A level win needs the run ticket of its startRun"},
      {"another player's ticket",
       [&] {
         return sendRun(api, player, fakeRecord(othersTicket), test_support::kAcceptingBuild,
                        othersTicket);
       },
       "ticket", "The run ticket belongs to another player"},
      {"a ticket for another level",
       [&] {
         // The ticket is for level 2 while the record says level 1; player and run match, so the
         // level alone decides.
         const auto run = startRun(api, player, 2);
         return sendRun(api, player, fakeRecord(run, 1), test_support::kAcceptingBuild, run);
       },
       "ticket", "The run ticket is for level 2; the replay won level 1"},
      {"a record of another run",
       [&] {
         // Ticket, player and level all agree here; only the run named inside the record differs.
         const auto run = startRun(api, player, 1);
         return sendRun(api, player, fakeRecord("run-elsewhere"), test_support::kAcceptingBuild,
                        run);
       },
       "ticket", "The record is not the run of its ticket"},
      {"a win sooner than the run could take",
       [&] {
         const auto run = startRun(api, player, 1);
         // The record claims a run of length 120 moments after its start. The one further down
         // claims 4, which is within the slack.
         return sendRun(api, player, fakeRecord(run, 1, 120), test_support::kAcceptingBuild, run);
       },
       "too_fast", "The level was won sooner than its run could take"},
  };
  for (const auto& c : cases) {
    const auto answer = c.send();
    EXPECT_EQ(answer["status"], "refused") << c.what << ": " << answer;
    EXPECT_EQ(answer["data"], c.data) << c.what;
  }
  // Within the slack: paid once; the same record or ticket again pays nothing.
  const auto run = startRun(api, player, 3);
  const auto record = fakeRecord(run, 3, 4);
  EXPECT_EQ(sendRun(api, player, record, test_support::kAcceptingBuild, run)["status"], "credited");
  // The repeat carries the same ticket as well, and the answer has to name the earlier credit, not
  // a problem with the ticket.
  const auto again = sendRun(api, player, record, test_support::kAcceptingBuild, run);
  EXPECT_EQ(again["data"], server::run_refusals::kAlreadyCredited) << again;
  EXPECT_EQ(api.points(player), 1);
  const auto metrics = rig.metrics();
  // Four of the five cases fall under "ticket" and one under "too_fast"; the repeated send is the
  // one "replayed".
  for (const char* line : {"satsferry_run_refusals_total{reason=\"ticket\"} 4\n",
                           "satsferry_run_refusals_total{reason=\"too_fast\"} 1\n",
                           "satsferry_run_refusals_total{reason=\"replayed\"} 1\n"}) {
    EXPECT_NE(metrics.find(line), std::string::npos) << line << metrics;
  }
}

TEST_P(VerifiedRuns, OneRecordSentManyTimesAtOncePaysOnce) {
  Rig rig{GetParam(), [](server::ServerConfig& config) {
            // Several workers can replay the same record side by side, so it is the booking that
            // must let only one of them pay.
            config.verify.workers = 4;
            // All eight sends come from one player and may wait together; a limit below eight
            // would answer some of them with "busy".
            config.verify.perPlayerQueueLimit = 20;
          }};
  auto api = rig.client();
  const auto ticket = api.login("doubler");
  const auto record = test_support::freshFakeRecord();
  std::atomic<int> credited{0};
  test_support::sendAtOnce(8, [&](int) {
    // Each thread has a client of its own, but they share one session ticket, so to the server
    // this is one player.
    auto mine = rig.client();
    const auto answer = sendRun(mine, ticket, record);
    if (answer["status"] == "credited") {
      ++credited;
    } else {
      // The seven that lose must be told that the run is already credited; any other refusal would
      // mean they failed for another reason.
      EXPECT_EQ(answer["data"], server::run_refusals::kAlreadyCredited) << answer;
    }
  });
  EXPECT_EQ(credited.load(), 1);
  EXPECT_EQ(api.points(ticket), 1);
}

TEST_P(VerifiedRuns, ASlowReplayIsAnsweredQueuedAndStillPaysAndAFullQueueAnswersBusy) {
  Rig rig{GetParam(), [](server::ServerConfig& config) {
            // With no wait, an answer goes out before a slow replay is done, which is what makes
            // it "queued".
            config.verify.answerWait = std::chrono::seconds{0};
            // One waiting run fills the player's queue, so the second send finds no room.
            config.verify.perPlayerQueueLimit = 1;
          }};
  auto api = rig.client();
  const auto ticket = api.login("waiter");
  // The slow build keeps the first run in the queue while the second is sent; a quick replay could
  // free the place in between.
  const auto first = sendRun(api, ticket, test_support::freshFakeRecord(), "test-slow");
  EXPECT_EQ(first["status"], "queued") << first;
  // Queued counts as success, since the run is accepted and may still pay; busy does not, as the
  // run was not taken.
  EXPECT_TRUE(first["success"].get<bool>());
  const auto second = sendRun(api, ticket, test_support::freshFakeRecord(), "test-slow");
  EXPECT_EQ(second["status"], "busy") << second;
  EXPECT_FALSE(second["success"].get<bool>());
  // Nothing is sent again in the meantime: the credit comes from the queued run itself.
  EXPECT_EQ(awaitPoints(api, ticket, 1), 1);
  EXPECT_NE(rig.metrics().find("satsferry_run_refusals_total{reason=\"busy\"} 1\n"),
            std::string::npos);
}

TEST_P(VerifiedRuns, StartRunIssuesTicketsUpToTheOpenLimit) {
  Rig rig{GetParam(), [](server::ServerConfig& config) { config.verify.openTicketsPerPlayer = 2; }};
  auto api = rig.client();
  const auto ticket = api.login("starter");
  // The levels just outside the range. Together with the starts of 1 and 20 below they fix it at 1
  // to 20 inclusive. These refusals open no ticket, or the limit of two would already stop the
  // starts that follow.
  for (const int level : {0, 21}) {
    EXPECT_FALSE(api.cloud(ticket, "startRun", {{"level", level}})["success"].get<bool>());
  }
  const auto first = startRun(api, ticket, 1);
  // This is also the second open ticket, so the next start goes over the limit.
  EXPECT_NE(first, startRun(api, ticket, 20));
  const auto third = api.cloud(ticket, "startRun", {{"level", 5}});
  EXPECT_FALSE(third["success"].get<bool>());
  EXPECT_NE(third["data"].get<std::string>().find("Too many runs"), std::string::npos) << third;
}

// Runs each VerifiedRuns test once per store and ends its name with the store's, as in
// Stores/VerifiedRuns.OneRecordSentManyTimesAtOncePaysOnce/Sqlite.
INSTANTIATE_TEST_SUITE_P(Stores, VerifiedRuns, testing::Values(Store::Sqlite, Store::Postgres),
                         [](const auto& info) { return test_support::storeName(info.param); });

std::unique_ptr<test_support::ChildProcess> startVerifyWorker(
    const std::filesystem::path& configFile) {
  auto worker = std::make_unique<test_support::ChildProcess>(
      std::vector<std::string>{SATSFERRY_SERVER_BINARY, "verify-worker", "--config",
                               configFile.string(), "--workers", "2"},
      std::vector<std::string>{});
  // Blocks until the worker reports that it is running, so runs sent after this call can be taken
  // by it.
  if (worker->readLine() != "verifying") throw std::runtime_error("verify-worker did not start");
  return worker;
}

TEST(VerifiedRunsOnPostgres, TwoServersAndAVerifyWorkerVerifyAndPayEachRunOnce) {
  Rig rig{Store::Postgres, [](server::ServerConfig& config) {
            config.verify.workers = 1;
            // Each player has five runs sent twice, up to ten waiting at once, so the limit must
            // leave room for them.
            config.verify.perPlayerQueueLimit = 50;
          }};
  const auto configFile = rig.database.folder() / "server.toml";
  // The other processes get the rig's own settings, so they share its database and accept the
  // session tickets its server hands out.
  test_support::writeServerConfigFile(configFile, rig.config);
  const auto first = test_support::startServerProcess(configFile);
  const auto second = test_support::startServerProcess(configFile);
  const auto worker = startVerifyWorker(configFile);
  const std::string servers[] = {first.baseUrl, second.baseUrl, rig.server->baseUrl()};
  constexpr int kPlayers = 6;
  constexpr int kRunsEach = 5;
  std::vector<std::string> tickets;
  for (int i = 0; i < kPlayers; ++i) tickets.push_back(rig.client().login("p" + std::to_string(i)));
  std::vector<std::string> runs;
  for (int i = 0; i < kPlayers * kRunsEach; ++i) {
    // The process id keeps these names apart from lines that other test processes left in the
    // verifier's log.
    runs.push_back("shared-" + std::to_string(i) + "-" + std::to_string(::getpid()));
  }
  // Every record goes to two servers at once.
  test_support::sendAtOnce(kPlayers * kRunsEach * 2, [&](int i) {
    // Sends i and i+1 of a pair carry the same run to different servers: 0 and 1 take run 0 to the
    // first and second server, 2 and 3 take run 1 to the third and first.
    test_support::ApiClient api{servers[static_cast<std::size_t>(i % 3)]};
    const auto run = runs[static_cast<std::size_t>(i / 2)];
    // Reads as (i / 2) % kPlayers, so a run's two sends come from the same player. Sends 14 and 15
    // carry run 7 for player 1, and the 30 runs give each player five.
    const auto& ticket = tickets[static_cast<std::size_t>(i / 2 % kPlayers)];
    const auto answer = sendRun(api, ticket, fakeRecord(run));
    EXPECT_TRUE(answer["status"] == "credited" ||
                answer["data"] == server::run_refusals::kAlreadyCredited)
        << answer;
  });
  auto api = rig.client();
  for (const auto& ticket : tickets) EXPECT_EQ(api.points(ticket), kRunsEach);
  // One replay for each of the two sends and no more: no process repeated a run that another had
  // taken, and the booking decided which of the two was paid.
  for (const auto& run : runs) EXPECT_EQ(verifiedCount(run), 2) << run;
  // Reads the tables directly, past the servers: 30 runs booked and 30 credit rows, so no run left
  // a second entry behind.
  pqxx::connection check{rig.database.address()};
  pqxx::nontransaction read{check};
  EXPECT_EQ(read.exec1("SELECT COUNT(*) FROM credited_runs")[0].as<int>(), kPlayers * kRunsEach);
  EXPECT_EQ(read.exec1("SELECT COUNT(*) FROM ledger WHERE kind = 'credit'")[0].as<int>(),
            kPlayers * kRunsEach);
}

TEST(VerifiedRunsOnPostgres, ARunWhoseServerIsKilledMidReplayIsTakenAgain) {
  Rig rig{Store::Postgres, [](server::ServerConfig& config) {
            // The rig's server takes the send and shows the balance but replays nothing, so the
            // run can only be claimed by the child process.
            config.verify.workers = 0;
            config.verify.wallTime = std::chrono::seconds{3};
            config.verify.answerWait = std::chrono::seconds{0};
          }};
  auto killedConfig = rig.config;
  // Only the copy for the child processes gets a worker; the rig's server is already running with
  // none.
  killedConfig.verify.workers = 1;
  const auto configFile = rig.database.folder() / "server.toml";
  test_support::writeServerConfigFile(configFile, killedConfig);
  auto doomed = test_support::startServerProcess(configFile);
  auto api = rig.client();
  const auto ticket = api.login("survivor");
  const auto run = "taken-again-" + std::to_string(::getpid());
  EXPECT_EQ(sendRun(api, ticket, fakeRecord(run), "test-slow")["status"], "queued");
  pqxx::connection check{rig.database.address()};
  // Waits up to four seconds for the fake verifier to log the run, which it does while the replay
  // is still going on.
  for (int i = 0; i < 200 && verifiedCount(run) == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds{20});
  }
  // The kill proves nothing unless the replay has begun, so the test stops here if it has not.
  ASSERT_EQ(verifiedCount(run), 1);
  // SIGKILL cannot be caught, so the server has no chance to give its claim back.
  doomed.process->signal(SIGKILL);
  doomed.process->wait();
  // The row still says "claimed" with its owner gone. The transaction is a temporary that ends
  // with this statement, as pqxx allows only one open at a time on a connection and the last check
  // needs another.
  EXPECT_EQ(pqxx::nontransaction{check}.exec1("SELECT status FROM run_queue")[0].as<std::string>(),
            "claimed");
  // A new process from the same file, with one worker to pick up the abandoned run.
  const auto taker = test_support::startServerProcess(configFile);
  for (int i = 0; i < 400 && api.points(ticket) == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds{50});
  }
  EXPECT_EQ(api.points(ticket), 1);
  // One log line from the killed server's replay and one from the taker's; the queue counts both
  // as attempts, yet the balance shows a single payment.
  EXPECT_EQ(verifiedCount(run), 2);
  EXPECT_EQ(pqxx::nontransaction{check}.exec1("SELECT attempts FROM run_queue")[0].as<int>(), 2);
}

}  // namespace
