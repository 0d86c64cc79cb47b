// The fact page after a won level: a random boat fact, then on to ship selection.
#pragma once

#include <array>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/graphic.h"

namespace menus {

class FactPage : public platform::Component {
 public:
  static constexpr int kFactCount = 10;
  static const std::array<std::string, kFactCount> FactMsg;

  platform::Ref<platform::Text> FactText;
  platform::Ref<platform::Image> FactImg;
  std::array<std::string, kFactCount> FactImages{};  // one sprite per fact

  FactPage();

  // Each showing draws a new fact, however the page was shown.
  void OnEnable() override;

  void ShowFactPage();
  // Clicks, hides the page and opens ship selection through the loading screen.
  void HideFactPage();

 private:
  void ShowFact(int k);
};

}  // namespace menus
