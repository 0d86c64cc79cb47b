// A component that writes every callback it receives into a shared log.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace testing_support {

class RecordingComponent : public platform::Component {
 public:
  RecordingComponent(std::vector<std::string>& log, std::string label)
      : log_(log), label_(std::move(label)) {}

  std::function<void()> onAwake, onStart, onUpdate;

  void Awake() override { note("Awake", onAwake); }
  void OnEnable() override { note("OnEnable", {}); }
  void Start() override { note("Start", onStart); }
  void FixedUpdate() override { note("FixedUpdate", {}); }
  void Update() override { note("Update", onUpdate); }
  void LateUpdate() override { note("LateUpdate", {}); }
  void OnGUI(platform::GuiPass pass) override {
    note(pass == platform::GuiPass::Layout ? "OnGUI:Layout" : "OnGUI:Repaint", {});
  }
  void OnDisable() override { note("OnDisable", {}); }
  void OnDestroy() override { note("OnDestroy", {}); }

 private:
  void note(const char* what, const std::function<void()>& then) {
    log_.push_back(label_ + "." + what);
    if (then) then();
  }

  std::vector<std::string>& log_;
  std::string label_;
};

}  // namespace testing_support
