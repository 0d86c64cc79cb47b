// A handler's answer: its data now, or work that gives it later, run off the request workers
// (a wait for the wallet provider).
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <utility>

namespace server {

struct ApiAnswer {
  // Return `json{...}`: a braced list would make an array of its members here.
  ApiAnswer(nlohmann::json data) : data(std::move(data)) {}  // NOLINT(google-explicit-constructor)

  static ApiAnswer later(std::function<nlohmann::json()> work) {
    ApiAnswer answer{nullptr};
    answer.work = std::move(work);
    return answer;
  }

  // This answer with `shape` applied to its data, now or once the work gives it.
  ApiAnswer then(std::function<nlohmann::json(nlohmann::json)> shape) && {
    if (!work) return shape(std::move(data));
    return later([work = std::move(work), shape = std::move(shape)] { return shape(work()); });
  }

  nlohmann::json data;                   // without work
  std::function<nlohmann::json()> work;  // when set, gives the data
};

}  // namespace server
