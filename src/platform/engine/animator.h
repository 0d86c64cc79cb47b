// A character's animation state: integer and bool parameters by name, read by the renderer.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/component.h"

namespace platform {

class Animator : public Component {
 public:
  // A parameter that was never set reads 0 (false).
  int getInteger(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  bool getBool(std::string_view name) const;
  void setBool(std::string_view name, bool value);

 private:
  std::map<std::string, int, std::less<>> integers_;
  std::map<std::string, bool, std::less<>> bools_;
};

}  // namespace platform
