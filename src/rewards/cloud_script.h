// Cloud-script calls from scene components: answers reach the component only while it lives.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/object_ref.h"
#include "platform/net/json_record.h"
#include "rewards/RewardsServices.h"

namespace rewards {

// Runs `function` and hands its result, read as `Record`, to `onAnswer`; a failed call, or a
// result that is not such a record, goes to `onFailure` (when given). Nothing runs once `owner`
// is destroyed, nor without installed services.
template <class Record, class Owner>
void runCloudScript(Owner& owner, const std::string& function,
                    const nlohmann::ordered_json& parameter, bool generatePlayStreamEvent,
                    std::function<void(Owner&, const Record&)> onAnswer,
                    std::function<void(Owner&, const platform::BackendError&)> onFailure = {}) {
  if (!RewardsServices::installed()) return;
  platform::Ref<Owner> self{owner};
  RewardsServices::backend().executeCloudScript(
      function, parameter, generatePlayStreamEvent,
      [self, onAnswer, onFailure, function](const nlohmann::json& result) {
        if (!self) return;
        if (const auto record = platform::recordFromJson<Record>(result)) {
          onAnswer(*self, *record);
        } else if (onFailure) {
          onFailure(*self, {200, "BadAnswer", 0, function + " answered no record"});
        }
      },
      [self, onFailure](const platform::BackendError& error) {
        if (self && onFailure) onFailure(*self, error);
      });
}

}  // namespace rewards
