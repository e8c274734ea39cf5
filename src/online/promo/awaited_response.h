#pragma once
// An HTTP answer a stepped task waits for. The callback it hands out keeps
// only a weak hold, so an answer arriving after the task was stopped (and
// this with it) goes nowhere.
//
//   AwaitedResponse answer;
//   service->ShopStatus(adid, answer.callback());
//   while (!answer.arrived()) co_await engine::next_step();

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/http_client.h"

namespace zintara::online {

class AwaitedResponse {
 public:
  std::function<void(const platform::HttpClient::Response&)> callback() const {
    return [weak = std::weak_ptr(slot_)](const platform::HttpClient::Response& r) {
      if (auto slot = weak.lock()) *slot = r;
    };
  }
  bool arrived() const { return slot_->has_value(); }
  const platform::HttpClient::Response& get() const { return **slot_; }

 private:
  std::shared_ptr<std::optional<platform::HttpClient::Response>> slot_ =
      std::make_shared<std::optional<platform::HttpClient::Response>>();
};

// The error text of a failed answer, for the log lines that carry one.
std::string ResponseErrorText(const platform::HttpClient::Response& r);

}  // namespace zintara::online
