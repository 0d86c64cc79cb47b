// Weak references to scene objects and components: empty once the target is destroyed.
#pragma once

#include <memory>

namespace platform {

// Base of everything a scene can destroy; hands out tokens that expire with it.
class SceneEntity {
 public:
  SceneEntity() = default;
  SceneEntity(const SceneEntity&) = delete;
  SceneEntity& operator=(const SceneEntity&) = delete;
  virtual ~SceneEntity() = default;

  std::weak_ptr<const void> lifeToken() const { return alive_; }

 private:
  std::shared_ptr<const void> alive_ = std::make_shared<char>(0);
};

// Observes a scene entity; get() is nullptr once it has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : target_(target), token_(target ? target->lifeToken() : std::weak_ptr<const void>{}) {}
  Ref(T& target) : Ref(&target) {}

  T* get() const { return token_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { *this = Ref(); }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace platform
