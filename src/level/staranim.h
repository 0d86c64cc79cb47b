// A ring's fly-away when the boat passes through it.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

namespace level {

class staranim : public platform::Component {
 public:
  platform::Ref<platform::GameObject> ring;  // the visible ring

  staranim();

  void OnTriggerEnter(platform::GameObject& other) override;

  void destroyring();
};

}  // namespace level
