// Transfers on one curl multi handle, each owning its easy handle, headers and buffers.
#include "platform/net/http_client.h"

#include <curl/curl.h>

#include <list>
#include <mutex>
#include <vector>

#include "platform/core/log.h"

namespace platform {

namespace {

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct HeaderListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct MultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

void initialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
  std::unique_ptr<CURL, EasyDeleter> easy;
  std::unique_ptr<curl_slist, HeaderListDeleter> headers;
  HttpRequest request;
  HttpCallback done;
  std::string received;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* userData) {
  auto& transfer = *static_cast<Transfer*>(userData);
  const std::size_t bytes = size * count;
  if (transfer.received.size() + bytes > HttpClient::kMaxResponseBytes) {
    transfer.tooLarge = true;
    return 0;  // makes curl end the transfer with a write error
  }
  transfer.received.append(data, bytes);
  return bytes;
}

bool configure(Transfer& transfer) {
  CURL* easy = transfer.easy.get();
  const HttpRequest& request = transfer.request;
  curl_slist* headers = nullptr;
  for (const auto& [name, value] : request.headers) {
    headers = curl_slist_append(headers, (name + ": " + value).c_str());
  }
  transfer.headers.reset(headers);
  const auto timeoutMs = static_cast<long>(request.timeout.count());
  bool ok = curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str()) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collectBody) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText) == CURLE_OK;
  ok = ok && curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer) == CURLE_OK;
  if (request.method == "POST" || request.method == "PUT") {
    ok = ok && curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                                static_cast<curl_off_t>(request.body.size())) == CURLE_OK;
    if (request.method == "PUT") {
      ok = ok && curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT") == CURLE_OK;
    }
  } else if (request.method != "GET") {
    return false;
  }
  return ok;
}

HttpResponse responseOf(Transfer& transfer, CURLcode result) {
  HttpResponse response;
  if (result != CURLE_OK) {
    response.error = transfer.tooLarge               ? "answer larger than the limit"
                     : transfer.errorText[0] != '\0' ? transfer.errorText
                                                     : curl_easy_strerror(result);
    return response;
  }
  long status = 0;
  curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &status);
  response.status = static_cast<int>(status);
  response.body = std::move(transfer.received);
  return response;
}

}  // namespace

struct HttpClient::Transfers {
  std::unique_ptr<CURLM, MultiDeleter> multi{curl_multi_init()};
  std::list<Transfer> running;
  // Requests that could not start, answered at the next pump so callbacks never run inside send.
  std::vector<std::pair<HttpCallback, std::string>> refused;
};

HttpClient::HttpClient() {
  initialiseCurlOnce();
  transfers_ = std::make_unique<Transfers>();
}

HttpClient::~HttpClient() {
  for (auto& transfer : transfers_->running) {
    curl_multi_remove_handle(transfers_->multi.get(), transfer.easy.get());
  }
}

void HttpClient::send(HttpRequest request, HttpCallback done) {
  auto& transfer = transfers_->running.emplace_back();
  transfer.request = std::move(request);
  transfer.done = std::move(done);
  transfer.easy.reset(curl_easy_init());
  if (!transfer.easy || !configure(transfer) ||
      curl_multi_add_handle(transfers_->multi.get(), transfer.easy.get()) != CURLM_OK) {
    transfers_->refused.emplace_back(std::move(transfer.done),
                                     "cannot send " + transfer.request.method + " request");
    transfers_->running.pop_back();
  }
}

void HttpClient::pump() {
  auto refused = std::move(transfers_->refused);
  transfers_->refused.clear();
  for (auto& [done, error] : refused) {
    HttpResponse response;
    response.error = error;
    done(response);
  }
  if (transfers_->running.empty()) return;
  int stillRunning = 0;
  curl_multi_perform(transfers_->multi.get(), &stillRunning);
  std::vector<std::pair<HttpCallback, HttpResponse>> finished;
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(transfers_->multi.get(), &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    finished.emplace_back(std::move(transfer->done), responseOf(*transfer, message->data.result));
    curl_multi_remove_handle(transfers_->multi.get(), message->easy_handle);
    transfers_->running.remove_if([transfer](const Transfer& t) { return &t == transfer; });
  }
  // Callbacks run after the bookkeeping, so one may send a new request.
  for (auto& [done, response] : finished) done(response);
}

bool HttpClient::drain(std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (inFlight() > 0 && std::chrono::steady_clock::now() < until) {
    pump();
    int ready = 0;
    curl_multi_poll(transfers_->multi.get(), nullptr, 0, 10, &ready);
  }
  return inFlight() == 0;
}

std::size_t HttpClient::inFlight() const {
  return transfers_->running.size() + transfers_->refused.size();
}

}  // namespace platform
