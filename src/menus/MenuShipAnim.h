// The boat behind the menu: leans back and forth on the swell for as long as the scene lives.
#pragma once

#include "platform/engine/component.h"

namespace menus {

class MenuShipAnim : public platform::Component {
 public:
  MenuShipAnim();

  void Start() override;
  void LeanBack();
  void LeanFront();
};

}  // namespace menus
