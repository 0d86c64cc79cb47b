// satsferry-loadgen: drives one cloud-script function over real keep-alive connections and
// reports throughput and latency percentiles; or measures the raw database's rate of one-row
// update-and-commit transactions, to compare the server against.
#include <CLI/CLI.hpp>

#include <httplib.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>
#include <pqxx/pqxx>

#include <algorithm>
#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/url/parse.hpp>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/core/crypto.h"
#include "tools/loadgen/slow_clients.h"
#include "tools/loadgen/socket_stream.h"

namespace {

namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;
using nlohmann::json;
using SteadyClock = std::chrono::steady_clock;

// How a load is driven: `connections` threads send for `warmup` seconds unmeasured, then for
// `seconds` measured; `rate` as in drive().
struct Run {
  int connections = 16;
  double warmup = 0;
  double seconds = 5;
  double rate = 0;
};

// What one thread measured. Its thread alone writes it while the load runs; report() merges them
// after the threads are joined, so no lock is needed.
struct Totals {
  std::vector<double> latenciesMs;
  std::int64_t errors = 0;
};

// Merges the threads' figures and prints one line. ops and rate count failed calls as well as good
// ones, and the rate divides by the measured seconds without the warm-up.
void report(const std::string& label, const Run& run, std::vector<Totals>& all) {
  std::vector<double> latencies;
  std::int64_t errors = 0;
  for (auto& totals : all) {
    latencies.insert(latencies.end(), totals.latenciesMs.begin(), totals.latenciesMs.end());
    errors += totals.errors;
  }
  // Picks the value at rank share * (n - 1), rounded down: with 1000 latencies p99 is index 989
  // and p50 index 499. The empty case is answered first because size() - 1 would wrap around to a
  // huge unsigned number.
  auto percentile = [&](double share) {
    if (latencies.empty()) return 0.0;
    const auto at = static_cast<std::size_t>(share * static_cast<double>(latencies.size() - 1));
    std::nth_element(latencies.begin(), latencies.begin() + static_cast<long>(at), latencies.end());
    return latencies[at];
  };
  const double p50 = percentile(0.50);
  const double p99 = percentile(0.99);
  std::printf("%-10s connections=%-4d ops=%-8zu rate=%.0f/s p50=%.2fms p99=%.2fms errors=%lld\n",
              label.c_str(), run.connections, latencies.size(),
              static_cast<double>(latencies.size()) / run.seconds, p50, p99,
              static_cast<long long>(errors));
}

// Runs `operation` from `run.connections` threads; each thread first runs `setUp`. With
// `run.rate` 0 each thread sends its next request as soon as the last is answered (the saturated
// rate); otherwise the threads together send `rate` requests a second on a fixed schedule and a
// latency counts from the planned send time, so a slow answer is not hidden by the requests it
// delayed. The requests planned during the warm-up are sent but not counted.
template <class SetUp, class Operation>
std::vector<Totals> drive(const Run& run, SetUp setUp, Operation operation) {
  const int connections = run.connections;
  std::vector<Totals> totals(static_cast<std::size_t>(connections));
  // The threads count themselves ready after setUp and wait for go, so that connecting is not
  // measured and they begin together.
  std::atomic<int> ready{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  // The time between two sends of one thread: 16 connections at 800 requests a second give 20 ms.
  // At rate 0 it is zero and does not pace anything.
  const auto interval = std::chrono::duration_cast<SteadyClock::duration>(
      std::chrono::duration<double>(run.rate > 0 ? connections / run.rate : 0.0));
  for (int i = 0; i < connections; ++i) {
    threads.emplace_back([&, i] {
      auto state = setUp(i);
      ++ready;
      while (!go.load()) std::this_thread::yield();
      const auto start = SteadyClock::now();
      const auto measured = start + std::chrono::duration_cast<SteadyClock::duration>(
                                        std::chrono::duration<double>(run.warmup));
      const auto end = measured + std::chrono::duration_cast<SteadyClock::duration>(
                                      std::chrono::duration<double>(run.seconds));
      // Spreads the threads' first sends over one interval, so that they do not arrive in bursts:
      // with 16 threads and 20 ms, thread 4 starts 5 ms in.
      auto planned = start + interval * i / connections;
      auto& mine = totals[static_cast<std::size_t>(i)];
      // The test is on the planned time, not the clock, so a thread that has fallen behind still
      // sends what was due before the end and may finish after it.
      while (planned < end) {
        if (run.rate > 0) std::this_thread::sleep_until(planned);
        const bool ok = operation(state);
        if (planned >= measured) {
          // With sends planned 20 ms apart, if the first takes 50 ms and the second 10 ms, the
          // second goes out at 50, ends at 60 and counts 60 - 20 = 40 ms.
          mine.latenciesMs.push_back(
              std::chrono::duration<double, std::milli>(SteadyClock::now() - planned).count());
          if (!ok) ++mine.errors;
        }
        // The fixed schedule advances from the planned time; advancing from now would let slow
        // answers stretch it and lower the rate.
        planned = run.rate > 0 ? planned + interval : SteadyClock::now();
      }
    });
  }
  while (ready.load() < connections) std::this_thread::sleep_for(std::chrono::milliseconds{5});
  go = true;
  for (auto& thread : threads) thread.join();
  return totals;
}

struct Player {
  std::unique_ptr<httplib::Client> client;
  std::string ticket;
};

// Returns a null value if the call failed or the status is not 200, and a discarded one if the
// body is not JSON; neither is an object, so callers check is_object() before they look inside. An
// empty ticket sends no header, as for the login itself.
json post(httplib::Client& client, const std::string& method, const json& body,
          const std::string& ticket) {
  httplib::Headers headers;
  if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
  const auto result = client.Post("/Client/" + method, headers, body.dump(), "application/json");
  if (!result || result->status != 200) return json{};
  return json::parse(result->body, nullptr, false);
}

// What addPoint sends with a win: the build, and a record (the given one, or a fresh test record
// "RUN 1 0" in Base64 for a stand-in verifier). No build: no record.
struct Win {
  std::string build;
  std::string record;
};

json cloudBody(const std::string& function, std::int64_t amount, const Win& win) {
  json parameter = {{"amount", amount}};
  if (function == "addPoint" && !win.build.empty()) {
    std::string record = win.record;
    if (record.empty()) {
      const auto text = "bench-" + platform::secureRandomHex(12) + " 1 0";
      record =
          platform::base64Encode({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    }
    parameter.update({{"reason", "level"}, {"build", win.build}, {"record", record}});
  }
  return {{"FunctionName", function}, {"FunctionParameter", parameter}};
}

bool succeeded(const json& answer) {
  return answer.is_object() && answer["data"]["FunctionResult"].value("success", false);
}

bool cloud(Player& player, const std::string& function, std::int64_t amount, const Win& win) {
  return succeeded(
      post(*player.client, "ExecuteCloudScript", cloudBody(function, amount, win), player.ticket));
}

// The address of a plain http:// server.
tcp::endpoint serverEndpoint(const std::string& server) {
  const auto url = boost::urls::parse_uri(server);
  if (!url || url->scheme() != "http") {
    throw std::runtime_error("the load generator drives plain http:// servers, not " + server);
  }
  const std::string port = url->has_port() ? std::string{url->port()} : "80";
  boost::asio::io_context io;
  return tcp::resolver(io).resolve(url->host(), port)->endpoint();
}

// One keep-alive connection posting a request to `target` again and again, with one extra header,
// its bytes made once (or each time for a body that changes), so that the measurement is the
// server's and not the making of requests. A call succeeds on a 200 whose JSON says success.
class RepeatedCall {
 public:
  RepeatedCall(const std::string& server, const std::string& target,
               std::pair<std::string, std::string> header, std::function<std::string()> body,
               bool bodyChanges)
      : socket_(io_), body_(std::move(body)), bodyChanges_(bodyChanges) {
    const auto endpoint = serverEndpoint(server);
    socket_.connect(endpoint);
    socket_.set_option(tcp::no_delay(true));
    loadgen::setSocketTimeout(socket_.native_handle(), SO_RCVTIMEO, std::chrono::seconds{60});
    request_.target(target);
    request_.set(http::field::host, endpoint.address().to_string());
    request_.set(http::field::content_type, "application/json");
    request_.set(header.first, header.second);
    makeBytes();
  }

  // Whether the answer was a 200 with JSON `success` where `success` wants it.
  bool send(const std::function<bool(const json&)>& success) {
    if (bodyChanges_) makeBytes();
    loadgen::SocketStream stream(socket_.native_handle(), io_.get_executor());
    boost::beast::error_code error;
    boost::asio::write(stream, boost::asio::buffer(bytes_), error);
    http::response<http::string_body> response;
    if (!error) http::read(stream, buffer_, response, error);
    return !error && response.result_int() == 200 &&
           success(json::parse(response.body(), nullptr, false));
  }

 private:
  void makeBytes() {
    request_.body() = body_();
    request_.prepare_payload();
    std::ostringstream bytes;
    bytes << request_;
    bytes_ = bytes.str();
  }

  boost::asio::io_context io_;
  tcp::socket socket_;
  std::function<std::string()> body_;
  bool bodyChanges_;
  http::request<http::string_body> request_{http::verb::post, "/", 11};
  std::string bytes_;
  boost::beast::flat_buffer buffer_;
};

std::string origin(std::string url) {
  if (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

// A signed-in player; for withdrawals also a linked sandbox wallet and a large balance.
Player preparePlayer(const std::string& server, const std::string& wallet,
                     const std::string& clientId, const std::string& name, bool forWithdraw,
                     const Win& win) {
  Player player{std::make_unique<httplib::Client>(origin(server)), {}};
  player.client->set_keep_alive(true);
  player.client->set_tcp_nodelay(true);
  player.client->set_read_timeout(std::chrono::seconds{60});
  const auto login =
      post(*player.client, "LoginWithCustomID", {{"CustomId", name}, {"CreateAccount", true}}, "");
  if (!login.is_object()) throw std::runtime_error("login failed for " + name);
  player.ticket = login["data"]["SessionTicket"].get<std::string>();
  if (!forWithdraw) return player;

  const auto verifier = platform::base64UrlEncode(platform::secureRandomBytes(32));
  const auto challenge = platform::base64UrlEncode(platform::sha256(verifier));
  httplib::Client walletClient{origin(wallet)};
  const auto approved = walletClient.Post(
      "/v0/oauth2/approve", httplib::Params{{"client_id", clientId},
                                            {"redirect_uri", "satsferry://wallet-login"},
                                            {"code_challenge", challenge},
                                            {"state", "bench"},
                                            {"gamertag", name},
                                            {"email", name + "@bench.invalid"},
                                            {"decision", "approve"}});
  if (!approved) throw std::runtime_error("the sandbox wallet did not answer");
  const auto location = approved->get_header_value("Location");
  const auto at = location.find("code=");
  const auto code = location.substr(at + 5, location.find('&', at) - at - 5);
  const auto linked = post(*player.client, "ExecuteCloudScript",
                           {{"FunctionName", "getUserData"},
                            {"FunctionParameter",
                             {{"client_id", clientId},
                              {"code_verifier", verifier},
                              {"grant_type", "authorization_code"},
                              {"redirect_uri", "satsferry://wallet-login"},
                              {"code", code}}}},
                           player.ticket);
  if (!linked.is_object() || !linked["data"]["FunctionResult"].value("success", false)) {
    throw std::runtime_error("wallet link failed for " + name);
  }
  if (!cloud(player, "addPoint", 1000000, win))
    throw std::runtime_error("funding failed for " + name);
  return player;
}

// The wallet provider's send-payment alone, 1 sat a call to a gamertag of each connection's own:
// the most withdrawals a second it lets through.
void rawProvider(const std::string& wallet, const std::string& apiKey, const Run& run) {
  const auto path = boost::urls::parse_uri(wallet);
  const std::string prefix = path ? std::string{path->path()} : "/";
  auto totals = drive(
      run,
      [&](int i) {
        const json body = {{"gamertag", "bench-provider-" + std::to_string(i)},
                           {"amount", "1000"},
                           {"description", "bench"}};
        return std::make_unique<RepeatedCall>(
            wallet, (prefix.ends_with('/') ? prefix : prefix + "/") + "v0/gamertag/send-payment",
            std::pair<std::string, std::string>{"apikey", apiKey},
            [text = body.dump()] { return text; }, false);
      },
      [](std::unique_ptr<RepeatedCall>& call) {
        return call->send([](const json& answer) { return answer.value("success", false); });
      });
  report("provider", run, totals);
}

void rawSqlite(const std::string& path, const Run& run) {
  // Owns one connection. The load holds it through unique_ptr because a copied Handle would close
  // the same database twice; closing a null db does nothing.
  struct Handle {
    sqlite3* db = nullptr;
    int row = 0;
    ~Handle() { sqlite3_close_v2(db); }
  };
  {
    Handle setup;
    sqlite3_open(path.c_str(), &setup.db);
    // WAL mode is stored in the database file, so the connections opened later use it too; this
    // one is closed before the load begins.
    sqlite3_exec(setup.db,
                 "PRAGMA journal_mode=WAL; CREATE TABLE IF NOT EXISTS counters (id INTEGER PRIMARY "
                 "KEY, value INTEGER NOT NULL);",
                 nullptr, nullptr, nullptr);
    for (int i = 0; i < run.connections; ++i) {
      sqlite3_exec(setup.db,
                   ("INSERT OR IGNORE INTO counters VALUES (" + std::to_string(i) + ", 0)").c_str(),
                   nullptr, nullptr, nullptr);
    }
  }
  auto totals = drive(
      run,
      [&](int i) {
        auto handle = std::make_unique<Handle>();
        sqlite3_open(path.c_str(), &handle->db);
        // SQLite lets one writer in at a time, even for different rows; the others wait up to 10 s
        // for their turn instead of failing at once.
        sqlite3_busy_timeout(handle->db, 10000);
        // Unlike the journal mode this setting belongs to the connection, so it is made on each.
        // FULL syncs the log at every commit, which is part of the cost being measured.
        sqlite3_exec(handle->db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        handle->row = i;
        return handle;
      },
      [](std::unique_ptr<Handle>& handle) {
        // IMMEDIATE takes the write lock at BEGIN, so waiting happens there and not in the middle
        // of the transaction. sqlite3_exec stops at the first statement that fails, so OK means
        // that the commit went through.
        const auto sql = "BEGIN IMMEDIATE; UPDATE counters SET value = value + 1 WHERE id = " +
                         std::to_string(handle->row) + "; COMMIT;";
        return sqlite3_exec(handle->db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
      });
  report("raw-sqlite", run, totals);
}

void rawPostgres(const std::string& url, const Run& run) {
  {
    pqxx::connection setup{url};
    pqxx::work create{setup};
    create.exec(
        "CREATE TABLE IF NOT EXISTS counters (id BIGINT PRIMARY KEY, value BIGINT NOT NULL)");
    for (int i = 0; i < run.connections; ++i) {
      create.exec_params("INSERT INTO counters VALUES ($1, 0) ON CONFLICT DO NOTHING", i);
    }
    // A pqxx::work that is destroyed without commit rolls back, and the rows made here would then
    // be missing for the load's connections.
    create.commit();
  }
  struct Session {
    std::unique_ptr<pqxx::connection> connection;
    int row;
  };
  auto totals = drive(
      run,
      [&](int i) {
        Session session{std::make_unique<pqxx::connection>(url), i};
        // Prepared statements belong to their connection, so each thread makes its own, before
        // measuring starts.
        session.connection->prepare("bump", "UPDATE counters SET value = value + 1 WHERE id = $1");
        return session;
      },
      [](Session& session) {
        pqxx::work transaction{*session.connection};
        transaction.exec_prepared("bump", session.row);
        transaction.commit();
        return true;
      });
  report("raw-pg", run, totals);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Load generator for the Sats Ferry rewards server"};
  app.require_subcommand(1);
  Run run;
  std::string server;
  std::string wallet;
  std::string clientId = "satsferry-sandbox";
  std::string function = "addPoint";
  std::string prefix = "bench";
  std::string database;
  Win win;
  std::string recordFile;
  int silent = 0;
  int trickling = 0;

  auto* http = app.add_subcommand("http", "Drive a cloud-script function through the server");
  http->add_option("--server", server, "The server's base address")->required();
  http->add_option("--wallet", wallet, "The sandbox wallet's base address (for withdraw)");
  http->add_option("--client-id", clientId, "The wallet login's client id");
  http->add_option("--function", function, "addPoint or withdraw")
      ->check(CLI::IsMember({"addPoint", "withdraw"}));
  http->add_option("--prefix", prefix, "Custom id prefix of the players");
  http->add_option("--build", win.build,
                   "Send addPoint's wins with run records of this build (one the server accepts)");
  http->add_option("--record", recordFile,
                   "The run record (Base64 text) to send each time; without it, a fresh test "
                   "record for a stand-in verifier")
      ->check(CLI::ExistingFile);
  http->add_option("--rate", run.rate,
                   "Requests a second from all connections (0: as fast as answered)")
      ->check(CLI::Range(0.0, 1e7));
  http->add_option("--silent", silent,
                   "Connections held open meanwhile that never send (opened again when closed)")
      ->check(CLI::Range(0, 4096));
  http->add_option("--trickling", trickling,
                   "Connections held open meanwhile that send a request header a byte every "
                   "100 ms and never end it")
      ->check(CLI::Range(0, 4096));
  auto* raw = app.add_subcommand("raw", "One-row update-and-commit transactions on a database");
  raw->add_option("--db", database, "sqlite:PATH or postgresql://...")->required();
  auto* provider =
      app.add_subcommand("provider", "The wallet provider's send-payment alone, 1 sat a call");
  provider->add_option("--wallet", wallet, "The provider's base address (plain http://)")
      ->required();
  for (auto* command : {http, raw, provider}) {
    command->add_option("--connections", run.connections, "Parallel connections")
        ->check(CLI::Range(1, 4096));
    command->add_option("--warmup", run.warmup, "Seconds of load before the measuring starts")
        ->check(CLI::Range(0.0, 600.0));
    command->add_option("--seconds", run.seconds, "Measuring time")->check(CLI::Range(0.1, 3600.0));
  }
  CLI11_PARSE(app, argc, argv);

  try {
    if (provider->parsed()) {
      // The key is read from the environment, never from the command line that ps shows.
      const char* apiKey = std::getenv("SATSFERRY_WALLET_API_KEY");
      if (apiKey == nullptr) throw std::runtime_error("SATSFERRY_WALLET_API_KEY is not set");
      rawProvider(wallet, apiKey, run);
      return 0;
    }
    if (raw->parsed()) {
      if (database.starts_with("sqlite:")) {
        rawSqlite(database.substr(7), run);
      } else {
        rawPostgres(database, run);
      }
      return 0;
    }
    const bool withdraw = function == "withdraw";
    if (!recordFile.empty()) {
      std::ifstream in{recordFile};
      std::getline(in, win.record);
    }
    // Only the tickets are kept: the sign-in connections close, so that each player holds just
    // the connection it is measured on.
    std::vector<std::string> tickets(static_cast<std::size_t>(run.connections));
    std::atomic<int> unprepared{0};
    {
      std::vector<std::thread> preparing;
      for (int i = 0; i < run.connections; ++i) {
        preparing.emplace_back([&, i] {
          try {
            tickets[static_cast<std::size_t>(i)] =
                preparePlayer(server, wallet, clientId, prefix + "-" + std::to_string(i), withdraw,
                              win)
                    .ticket;
          } catch (const std::exception& error) {
            std::cerr << "satsferry-loadgen: " << error.what() << '\n';
            ++unprepared;
          }
        });
      }
      for (auto& thread : preparing) thread.join();
    }
    if (unprepared.load() > 0) return 1;
    std::optional<loadgen::SlowClients> slow;
    if (silent + trickling > 0) {
      slow.emplace(serverEndpoint(server), silent, trickling, std::chrono::milliseconds{100});
    }
    auto totals = drive(
        run,
        [&](int i) {
          const bool freshRecords = !withdraw && !win.build.empty() && win.record.empty();
          return std::make_unique<RepeatedCall>(
              server, "/Client/ExecuteCloudScript",
              std::pair<std::string, std::string>{"X-Authorization",
                                                  tickets[static_cast<std::size_t>(i)]},
              [&] { return cloudBody(function, 1, win).dump(); }, freshRecords);
        },
        [](std::unique_ptr<RepeatedCall>& call) { return call->send(succeeded); });
    slow.reset();
    auto label =
        run.rate > 0 ? function + "@" + std::to_string(static_cast<long>(run.rate)) : function;
    if (silent + trickling > 0) label += "+slow";
    report(label, run, totals);
  } catch (const std::exception& error) {
    std::cerr << "satsferry-loadgen: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
