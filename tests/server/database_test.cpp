// The databases' unit of work: a failing unit leaves nothing and never spoils the units that
// commit beside it, under concurrency, on SQLite and PostgreSQL; the ledger and the player state
// history are append-only; an earlier schema is brought up to date; SQLite's log is emptied.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "server/ledger/player_states.h"
#include "server/store/database.h"
#include "tests/server/support/rig.h"

namespace {

using test_support::Store;

class ServerDatabase : public testing::TestWithParam<Store> {};

TEST_P(ServerDatabase, AFailingUnitLeavesNothingWhileItsNeighboursCommit) {
  test_support::ScratchDatabase scratch{GetParam()};
  const auto database = server::openDatabase(scratch.address(), 8);
  constexpr int kUnits = 200;
  std::atomic<int> failed{0};
  std::vector<std::thread> workers;
  for (int i = 0; i < kUnits; ++i) {
    workers.emplace_back([&, i] {
      try {
        database->transact([&](server::SqlSession& sql) {
          sql.query(
              "INSERT INTO players (id, custom_id, created_ms, last_login_ms) "
              "VALUES ($1, $1, 0, 0)",
              {"p" + std::to_string(i)});
          // Every third unit fails after its write: by a duplicate key or by throwing.
          if (i % 3 == 1)
            sql.query(
                "INSERT INTO players (id, custom_id, created_ms, last_login_ms) "
                "VALUES ($1, $1, 0, 0)",
                {"p" + std::to_string(i)});
          if (i % 3 == 2) throw std::runtime_error("refused");
        });
      } catch (const server::ConstraintViolation&) {
        ++failed;
      } catch (const std::runtime_error&) {
        ++failed;
      }
    });
  }
  for (auto& worker : workers) worker.join();
  std::int64_t kept = 0;
  database->transact([&](server::SqlSession& sql) {
    kept = sql.query("SELECT COUNT(*) FROM players").front().integer(0);
  });
  EXPECT_EQ(failed.load(), kUnits - (kUnits + 2) / 3);
  EXPECT_EQ(kept, (kUnits + 2) / 3);
}

TEST_P(ServerDatabase, LedgerAndPlayerStateRowsCannotBeChangedOrDeleted) {
  test_support::ScratchDatabase scratch{GetParam()};
  const auto database = server::openDatabase(scratch.address(), 1);
  database->transact([](server::SqlSession& sql) {
    sql.query(
        "INSERT INTO players (id, custom_id, created_ms, last_login_ms) VALUES ('p', 'p', 0, 0)");
    sql.query(
        "INSERT INTO ledger (player_id, kind, amount, balance_after, reason, created_ms) "
        "VALUES ('p', 'credit', 5, 5, 'addPoint', 0)");
    sql.query(
        "INSERT INTO player_states (player_id, state, reason, created_ms) "
        "VALUES ('p', 'limited', 'review', 0)");
  });
  for (const char* change :
       {"UPDATE ledger SET amount = 500", "DELETE FROM ledger",
        "UPDATE player_states SET reason = 'other'", "DELETE FROM player_states"}) {
    EXPECT_ANY_THROW(database->transact([&](server::SqlSession& sql) { sql.query(change); }))
        << change;
  }
  database->transact([](server::SqlSession& sql) {
    const auto rows = sql.query("SELECT amount FROM ledger");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().integer(0), 5);
    EXPECT_EQ(sql.query("SELECT reason FROM player_states").front().text(0), "review");
  });
}

TEST_P(ServerDatabase, OpensADatabaseOfAnEarlierSchemaWithAWalletLinkedToSeveralPlayers) {
  using server::PlayerState;
  test_support::ScratchDatabase scratch{GetParam()};
  {
    // Made as an earlier server left it: payouts without their wallet user, one wallet on
    // three players, no run tables and no player states.
    const auto database = server::openDatabase(scratch.address(), 1);
    database->transact([](server::SqlSession& sql) {
      sql.query("DROP TABLE player_states");
      sql.query("DROP INDEX players_disabled");
      sql.query("ALTER TABLE players DROP COLUMN state");
      sql.query("DROP INDEX players_wallet_user");
      sql.query("ALTER TABLE payouts DROP COLUMN wallet_user_id");
      for (const char* table : {"credited_runs", "run_queue", "run_tickets"}) {
        sql.query(std::string{"DROP TABLE "} + table);
      }
      for (const auto& [id, login] : {std::pair{"a", 30}, {"b", 20}, {"c", 10}}) {
        sql.query(
            "INSERT INTO players (id, custom_id, created_ms, last_login_ms, balance, "
            "wallet_user_id, wallet_gamertag) VALUES ($1, $1, 0, $2, 7, 'w1', 'tag')",
            {std::string{id}, login});
      }
    });
  }
  const auto database = server::openDatabase(scratch.address(), 1);
  database->transact([](server::SqlSession& sql) {
    const auto linked = sql.query("SELECT id FROM players WHERE wallet_user_id = 'w1'");
    ASSERT_EQ(linked.size(), 1u);
    EXPECT_EQ(linked.front().text(0), "a") << "the player who signed in last keeps the wallet";
    EXPECT_EQ(sql.query("SELECT SUM(balance) FROM players").front().integer(0), 21);
    sql.query(
        "INSERT INTO payouts (player_id, amount, gamertag, wallet_user_id, day, status, "
        "created_ms, updated_ms) VALUES ('a', 5, 'tag', 'w1', 0, 'pending', 0, 0)");
    sql.query("INSERT INTO run_tickets (id, player_id, level, issued_ms) VALUES ('t', 'a', 1, 0)");
    sql.query(
        "INSERT INTO run_queue (player_id, amount, build, record, status, created_ms) "
        "VALUES ('a', 1, 'b', 'r', 'waiting', 0)");
    sql.query(
        "INSERT INTO credited_runs (run_id, player_id, queue_id, credited_ms) "
        "VALUES ('t', 'a', 1, 0)");
  });
  EXPECT_ANY_THROW(database->transact([](server::SqlSession& sql) {
    sql.query("UPDATE players SET wallet_user_id = 'w1' WHERE id = 'b'");
  })) << "a second player cannot take the same wallet";
  const server::ServerClock clock{[] { return std::chrono::system_clock::now(); },
                                  std::chrono::minutes{0}};
  server::PlayerStates states{*database, clock};
  EXPECT_EQ(states.stateOf("b"), PlayerState::Normal);
  EXPECT_EQ(states.set("b", PlayerState::Disabled, "old account"),
            server::StateChangeOutcome::Changed);
  EXPECT_EQ(states.disabledPlayers(), std::unordered_set<std::string>{"b"});
}

// Work that waits for the next write commits with it, and alone when none comes; the log that
// a run of commits left is emptied once they pause.
TEST(ServerSqlite, WorkForTheNextWriteCommitsWithItOrAloneAndAPauseEmptiesTheLog) {
  test_support::ScratchDatabase scratch{Store::Sqlite};
  const auto database = server::openDatabase(scratch.address(), 1);
  const auto insert = [](const std::string& id) {
    return [id](server::SqlSession& sql) {
      sql.query(
          "INSERT INTO players (id, custom_id, created_ms, last_login_ms) "
          "VALUES ($1, $1, 0, 0)",
          {id});
    };
  };
  database->transactWithNextWrite(insert("alone"));
  std::thread rider{[&] { database->transactWithNextWrite(insert("rider")); }};
  for (int i = 0; i < 200; ++i) database->transact(insert("p" + std::to_string(i)));
  rider.join();
  EXPECT_ANY_THROW(database->transactWithNextWrite(insert("alone"))) << "a duplicate key";
  EXPECT_EQ(database->runAlone("SELECT COUNT(*) FROM players").front().integer(0), 202);

  const auto log = scratch.folder() / "rewards.sqlite3-wal";
  ASSERT_GT(std::filesystem::file_size(log), 0U);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds{20};
  while (std::filesystem::file_size(log) > 0 && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds{50});
  }
  EXPECT_EQ(std::filesystem::file_size(log), 0U);
  EXPECT_EQ(database->runAlone("SELECT COUNT(*) FROM players").front().integer(0), 202);
}

INSTANTIATE_TEST_SUITE_P(Stores, ServerDatabase, testing::Values(Store::Sqlite, Store::Postgres),
                         [](const auto& info) { return test_support::storeName(info.param); });

}  // namespace
