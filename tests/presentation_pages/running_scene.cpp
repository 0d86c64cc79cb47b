// Keys, hidden objects and labels of the running level scene.
#include "running_scene.h"

#include <stdexcept>

#include "platform/ui/graphic.h"

namespace pages_test {

namespace {

platform::GameObject* findAny(const platform::World& world, const std::string& name) {
  for (const auto& o : world.objects()) {
    if (!o->isDestroyed() && o->name() == name) return o.get();
  }
  return nullptr;
}

}  // namespace

void RunningScene::tapKey(platform::Key key, bool hold) {
  platform::Input::pressKey(key);
  run(1);
  if (hold) return;
  platform::Input::releaseKey(key);
  run(1);
}

platform::GameObject& RunningScene::object(const std::string& name) {
  platform::GameObject* found = findAny(world(), name);
  if (!found) throw std::runtime_error("no object \"" + name + "\"");
  return *found;
}

bool RunningScene::shown(const std::string& name) {
  const platform::GameObject* found = findAny(world(), name);
  return found && found->activeInHierarchy();
}

std::string RunningScene::text(const std::string& labelName) {
  const auto* label = object(labelName).getComponent<platform::Text>();
  if (!label) throw std::runtime_error("\"" + labelName + "\" is no label");
  return label->text;
}

}  // namespace pages_test
