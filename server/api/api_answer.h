// A handler's answer: its data now, or work started now that gives it later without holding
// the request's worker (a wait for the wallet provider).
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <utility>

namespace server {

struct ApiAnswer {
  // Gives the data, or throws as a handler does.
  using Produce = std::function<nlohmann::json()>;
  // Called once, from any thread, with what gives the data.
  using Finish = std::function<void(Produce)>;
  using Start = std::function<void(Finish)>;

  // Return `json{...}`: a braced list would make an array of its members here.
  ApiAnswer(nlohmann::json data) : data(std::move(data)) {}  // NOLINT(google-explicit-constructor)

  static ApiAnswer later(Start start) {
    ApiAnswer answer{nullptr};
    answer.start = std::move(start);
    return answer;
  }

  // This answer with `shape` applied to its data, now or once the work gives it.
  ApiAnswer then(std::function<nlohmann::json(nlohmann::json)> shape) && {
    if (!start) return shape(std::move(data));
    return later([start = std::move(start), shape = std::move(shape)](Finish finish) {
      start([finish = std::move(finish), shape](Produce produce) {
        finish([produce = std::move(produce), shape] { return shape(produce()); });
      });
    });
  }

  nlohmann::json data;  // without work
  Start start;          // when set, starts the work that gives the data
};

}  // namespace server
