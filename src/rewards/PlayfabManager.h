// A minimal sign-in with the device identity that only logs its outcome.
#pragma once

#include "platform/engine/component.h"

namespace rewards {

class PlayfabManager : public platform::Component {
 public:
  void Start() override;
};

}  // namespace rewards
