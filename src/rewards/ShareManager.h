// The share panel: the invitation with the store link, and the invitation reward steps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/graphic.h"

namespace rewards {

class ShareManager : public platform::Component {
 public:
  std::vector<platform::Ref<platform::GameObject>> Locks;
  std::vector<std::int32_t> RewardSats;  // invitations needed for each step of `Locks`
  platform::Ref<platform::Text> TotalInvitedTxt;
  platform::Ref<platform::Text> ShareNoticeTxt;  // says where the invitation went

  static constexpr const char* kTotalInvitedKey = "TotalInvited";

  ShareManager();
  // The steps are refreshed each time the panel is shown.
  void OnEnable() override { UpdateStatus(); }

  void UpdateStatus();
  void ShareBtn();
  // On the desktop the share goes to the clipboard; the notice says whether it got there.
  void ShareTextAndURL(const std::string& text, const std::string& url);

  // "Hello, This is <product>" and the store's page of the app.
  static std::string shareText(const std::string& productName);
  static std::string storeLink(const std::string& storeHost, const std::string& applicationId);
};

}  // namespace rewards
