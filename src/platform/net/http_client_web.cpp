// Transfers through the browser's fetch: the browser calls back between frames, and the answers
// wait in a queue until the frame loop's pump runs their callbacks on the game thread.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <list>
#include <vector>

#include "platform/core/log.h"
#include "platform/net/http_client.h"

namespace platform {

namespace {

struct Transfer {
  HttpRequest request;
  HttpCallback done;
  std::vector<std::string> headerText;  // the name and value strings the fetch points into
  std::vector<const char*> headerList;
  emscripten_fetch_t* fetch = nullptr;
  bool ended = false;
  HttpResponse response;
};

HttpResponse responseOf(const emscripten_fetch_t& fetch) {
  HttpResponse response;
  // The browser reports no answer (refused, offline, timed out) as status 0.
  if (fetch.status == 0) {
    response.error = "no answer from " + std::string(fetch.url);
    return response;
  }
  if (fetch.numBytes > HttpClient::kMaxResponseBytes) {
    response.error = "answer larger than the limit";
    return response;
  }
  response.status = fetch.status;
  response.body.assign(fetch.data, static_cast<std::size_t>(fetch.numBytes));
  return response;
}

void ended(emscripten_fetch_t* fetch) {
  auto& transfer = *static_cast<Transfer*>(fetch->userData);
  transfer.response = responseOf(*fetch);
  transfer.ended = true;
  transfer.fetch = nullptr;
  emscripten_fetch_close(fetch);
}

}  // namespace

struct HttpClient::Transfers {
  std::list<Transfer> running;
};

HttpClient::HttpClient() : transfers_(std::make_unique<Transfers>()) {}

HttpClient::~HttpClient() {
  for (auto& transfer : transfers_->running) {
    if (transfer.fetch) emscripten_fetch_close(transfer.fetch);
  }
}

void HttpClient::send(HttpRequest request, HttpCallback done) {
  auto& transfer = transfers_->running.emplace_back();
  transfer.request = std::move(request);
  transfer.done = std::move(done);
  const HttpRequest& sent = transfer.request;
  const bool known = sent.method == "GET" || sent.method == "POST" || sent.method == "PUT";
  const bool web = sent.url.starts_with("https://") || sent.url.starts_with("http://");
  if (!known || !web) {
    transfer.response.error = "cannot send " + sent.method + " request";
    transfer.ended = true;
    return;
  }
  for (const auto& [name, value] : sent.headers) {
    transfer.headerText.push_back(name);
    transfer.headerText.push_back(value);
  }
  for (const auto& text : transfer.headerText) transfer.headerList.push_back(text.c_str());
  transfer.headerList.push_back(nullptr);

  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  sent.method.copy(attributes.requestMethod, sizeof(attributes.requestMethod) - 1);
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attributes.timeoutMSecs = static_cast<unsigned long>(sent.timeout.count());
  attributes.requestHeaders = transfer.headerList.data();
  if (sent.method != "GET") {
    attributes.requestData = sent.body.data();
    attributes.requestDataSize = sent.body.size();
  }
  attributes.userData = &transfer;
  attributes.onsuccess = ended;
  attributes.onerror = ended;
  transfer.fetch = emscripten_fetch(&attributes, sent.url.c_str());
  if (!transfer.fetch && !transfer.ended) {
    transfer.response.error = "cannot send " + sent.method + " request";
    transfer.ended = true;
  }
}

void HttpClient::pump() {
  std::vector<std::pair<HttpCallback, HttpResponse>> finished;
  for (auto it = transfers_->running.begin(); it != transfers_->running.end();) {
    if (!it->ended) {
      ++it;
      continue;
    }
    finished.emplace_back(std::move(it->done), std::move(it->response));
    it = transfers_->running.erase(it);
  }
  // Callbacks run after the bookkeeping, so one may send a new request.
  for (auto& [done, response] : finished) done(response);
}

bool HttpClient::drain(std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (inFlight() > 0 && std::chrono::steady_clock::now() < until) {
    pump();
    emscripten_sleep(10);  // the browser delivers answers only while the game yields to it
  }
  pump();
  return inFlight() == 0;
}

std::size_t HttpClient::inFlight() const {
  return transfers_->running.size();
}

}  // namespace platform
