// The send-payment call on the I/O threads against providers that misbehave on the wire, and what
// each kind of answer proves.
#include "server/wallet/payment_sender.h"

#include <gtest/gtest.h>

#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <thread>
#include <utility>

#include "server/http/http_listener.h"

namespace {

using namespace std::chrono_literals;
using server::PaymentOutcome;
using server::PaymentStatus;
using server::ProviderAnswer;

constexpr const char* kSettled =
    R"({"success":true,"data":{"id":"tx-1","status":"completed"},"message":"ok"})";

struct IoThread {
  boost::asio::io_context io;
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work =
      boost::asio::make_work_guard(io);
  std::thread thread{[this] { io.run(); }};
  ~IoThread() {
    work.reset();
    thread.join();
  }
};

// A provider on loopback that counts the payments it was sent and answers as `answer` says;
// a reply dropped unanswered closes its connection.
struct Provider {
  explicit Provider(std::function<void(server::HttpReply)> answer,
                    server::HttpListenerOptions options = {}) {
    options.workers = 4;
    listener = std::make_unique<server::HttpListener>(
        std::move(options),
        [this, answer = std::move(answer)](const server::HttpRequest& request,
                                           server::HttpReply reply) {
          if (request.header("apikey") == "key" &&
              request.body().find(R"("amount":"5000")") != std::string::npos) {
            ++payments;
          }
          answer(std::move(reply));
        },
        [](int status) {
          return server::HttpResponse{status, "{}"};
        });
  }

  std::string url(const char* scheme = "http") const {
    return std::string{scheme} + "://127.0.0.1:" + std::to_string(listener->port()) + "/";
  }

  std::atomic<int> payments{0};
  std::unique_ptr<server::HttpListener> listener;
};

server::WalletProviderConfig providerAt(const std::string& url) {
  server::WalletProviderConfig config;
  config.baseUrl = url;
  config.apiKey = "key";
  config.timeout = 500ms;
  return config;
}

PaymentOutcome pay(server::PaymentSender& sender) {
  std::promise<PaymentOutcome> outcome;
  sender.send("gamer", 5, 42, [&](PaymentOutcome got) { outcome.set_value(std::move(got)); });
  return outcome.get_future().get();
}

TEST(PaymentAnswers, EachAnswerIsSortedByWhatItProves) {
  const struct {
    ProviderAnswer answer;
    PaymentStatus status;
  } cases[] = {
      {{0, "", "connecting: refused", true}, PaymentStatus::Failed},
      {{0, "", "reading the answer: end of stream", false}, PaymentStatus::Unknown},
      {{502, "<html>bad gateway</html>", "", false}, PaymentStatus::Unknown},
      {{500, R"({"message":"You cannot pay to this user, missing destination"})", "", false},
       PaymentStatus::Failed},
      {{400, R"({"success":false,"message":"bad gamertag"})", "", false}, PaymentStatus::Failed},
      {{200, kSettled, "", false}, PaymentStatus::Paid},
      {{200, R"({"success":true,"data":{"id":"tx-2","status":"pending"}})", "", false},
       PaymentStatus::Pending},
      {{200, R"({"success":false,"message":"no"})", "", false}, PaymentStatus::Failed},
      {{200, "not json", "", false}, PaymentStatus::Unknown},
  };
  for (const auto& [answer, status] : cases) {
    EXPECT_EQ(server::paymentOutcome(answer).status, status) << answer.status << " " << answer.body;
  }
  const auto paid = server::paymentOutcome({200, kSettled, "", false});
  EXPECT_EQ(paid.transactionId, "tx-1");
  EXPECT_EQ(paid.message, "ok");
}

TEST(PaymentSender, APaymentNeverSentIsFailedAndOneTheProviderDroppedIsUnknownNotResent) {
  IoThread io;
  std::string closedUrl;
  {
    Provider gone{[](server::HttpReply) {}};
    closedUrl = gone.url();
  }
  server::PaymentSender nowhere{io.io, providerAt(closedUrl)};
  EXPECT_EQ(pay(nowhere).status, PaymentStatus::Failed);

  Provider dropping{[](server::HttpReply) {}};
  server::PaymentSender dropped{io.io, providerAt(dropping.url())};
  EXPECT_EQ(pay(dropped).status, PaymentStatus::Unknown);
  EXPECT_EQ(dropping.payments.load(), 1);

  Provider slow{[](server::HttpReply reply) {
    std::this_thread::sleep_for(1s);
    reply({200, kSettled});
  }};
  server::PaymentSender timedOut{io.io, providerAt(slow.url())};
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(pay(timedOut).status, PaymentStatus::Unknown);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 900ms);
  EXPECT_EQ(slow.payments.load(), 1);
}

TEST(PaymentSender, ReusesKeptConnectionsButNotOneTheProviderClosedMeanwhile) {
  IoThread io;
  server::HttpListenerOptions closingIdle;
  closingIdle.readTimeout = 1s;
  Provider provider{[](server::HttpReply reply) { reply({200, kSettled}); }, closingIdle};
  server::PaymentSender sender{io.io, providerAt(provider.url())};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pay(sender).status, PaymentStatus::Paid) << i;
  // The provider closes the idle connection while it is still fresh enough to be reused.
  std::this_thread::sleep_for(1500ms);
  const auto afterClose = pay(sender);
  EXPECT_EQ(afterClose.status, PaymentStatus::Paid) << afterClose.message;
  EXPECT_EQ(provider.payments.load(), 4);
}

// A self-signed certificate for `subject` (an "IP:" or "DNS:" name) in `folder`: {cert, key}.
std::pair<std::string, std::string> selfSigned(const std::filesystem::path& folder,
                                               const std::string& name,
                                               const std::string& subject) {
  const auto cert = (folder / (name + "-cert.pem")).string();
  const auto key = (folder / (name + "-key.pem")).string();
  const auto made =
      std::system(("openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=" +
                   subject.substr(subject.find(':') + 1) + " -addext subjectAltName=" + subject +
                   " -keyout " + key + " -out " + cert + " 2>/dev/null")
                      .c_str());
  EXPECT_EQ(made, 0);
  return {cert, key};
}

TEST(PaymentSender, AnHttpsProviderIsPaidOnlyWhenItsCertificateIsTrustedForItsAddress) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("payment-sender-tls-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto [ours, oursKey] = selfSigned(folder, "ours", "IP:127.0.0.1");
  const auto [elsewhere, elsewhereKey] = selfSigned(folder, "elsewhere", "DNS:elsewhere.example");
  const struct {
    const char* name;
    std::string cert, key;
    const char* trusted;  // the trust store's file, none for the system's own
    PaymentStatus status;
  } cases[] = {
      {"not trusted", ours, oursKey, nullptr, PaymentStatus::Failed},
      {"trusted", ours, oursKey, ours.c_str(), PaymentStatus::Paid},
      {"trusted for another name", elsewhere, elsewhereKey, elsewhere.c_str(),
       PaymentStatus::Failed},
  };
  for (const auto& test : cases) {
    server::HttpListenerOptions tls;
    tls.tlsCertificate = test.cert;
    tls.tlsPrivateKey = test.key;
    Provider provider{[](server::HttpReply reply) { reply({200, kSettled}); }, tls};
    // OpenSSL's default trust store is this file while the sender is made.
    if (test.trusted) ::setenv("SSL_CERT_FILE", test.trusted, 1);
    IoThread io;
    server::PaymentSender sender{io.io, providerAt(provider.url("https"))};
    ::unsetenv("SSL_CERT_FILE");
    const auto outcome = pay(sender);
    EXPECT_EQ(outcome.status, test.status) << test.name << ": " << outcome.message;
    EXPECT_EQ(provider.payments.load(), test.status == PaymentStatus::Paid ? 1 : 0) << test.name;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
