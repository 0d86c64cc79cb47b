// Behaviour attached to a scene object, with the engine's lifecycle callbacks.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"

namespace platform {

class GameObject;
class Transform;
class World;

enum class GuiPass { Layout, Repaint };

// The callbacks the world runs every frame (or fixed step), each over its own list.
enum class FrameCallback { FixedUpdate, Update, LateUpdate, OnGUI };
inline constexpr int kFrameCallbackCount = 4;

// What a component learns of a physics contact: the other collider's object and where they met.
struct Collision {
  GameObject& other;
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
};

class Component : public SceneEntity {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return *transform_; }
  World& world() const;

  bool enabled() const { return enabled_; }
  // Disabling runs OnDisable and stops the frame callbacks; enabling runs OnEnable (and Start, once).
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Runs `action` after `delaySeconds` of scaled game time.
  void Invoke(std::function<void()> action, float delaySeconds);
  // Runs the named operation after `delaySeconds`; an unknown name logs a warning.
  void Invoke(std::string_view operation, float delaySeconds);
  // Runs the named operation after `delaySeconds`, then every `repeatSeconds`.
  void InvokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view operation);
  bool IsInvoking(std::string_view operation) const;

  // Calls an operation bound with bindOperation; false when there is none of that name.
  bool callOperation(std::string_view operation);
  bool hasOperation(std::string_view operation) const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A frame callback left as it is here takes the component off that callback's list.
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnGUI(GuiPass);
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(GameObject&) {}
  virtual void OnTriggerExit(GameObject&) {}
  virtual void OnCollisionEnter(const Collision&) {}

 protected:
  // Names an operation so that timed steps and UI events can call it by name.
  void bindOperation(std::string name, std::function<void()> operation);

 private:
  friend class GameObject;
  friend class World;

  void leaveFrameList(FrameCallback callback);
  bool runsFrameCallback(FrameCallback callback) const {
    return (skippedCallbacks_ & (1u << static_cast<unsigned>(callback))) == 0;
  }

  GameObject* owner_ = nullptr;
  Transform* transform_ = nullptr;  // the owner's
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyQueued_ = false;
  unsigned skippedCallbacks_ = 0;  // bits of the frame callbacks found not overridden
  std::unordered_map<std::string, std::function<void()>> operations_;
};

}  // namespace platform
