// Pointer routing: hit test over every canvas in draw order, press/drag/release to one target.
#include "platform/ui/event_system.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/engine/input_tap.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace platform {

namespace {

struct Press {
  Ref<PointerTarget> target;
  Vector2 pressPosition{0.0f};
  Vector2 lastPosition{0.0f};
};

std::map<int, Press>& presses() {
  static std::map<int, Press> p;
  return p;
}

// Draw order: canvases by sorting order, then each tree depth-first; the last hit is on top.
void hitInTree(GameObject& o, Vector2 position, GameObject*& top) {
  if (!o.activeInHierarchy()) return;
  if (auto* graphic = o.getComponent<Graphic>();
      graphic && graphic->enabled() && graphic->raycastTarget) {
    if (auto* rect = o.getComponent<RectTransform>();
        rect && rect->screenRect().contains(position)) {
      top = &o;
    }
  }
  for (Transform* child : o.transform().children()) hitInTree(child->gameObject(), position, top);
}

PointerTarget* targetFor(GameObject* hit) {
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    if (auto* target = t->gameObject().getComponent<PointerTarget>();
        target && target->isActiveAndEnabled()) {
      return target;
    }
  }
  return nullptr;
}

PointerEvent eventFor(int pointerId, Vector2 position, const Press& press) {
  return {pointerId, position, position - press.lastPosition, press.pressPosition};
}

}  // namespace

GameObject* EventSystem::hitTest(Vector2 position) {
  std::vector<Canvas*> canvases;
  for (const auto& o : World::current().objects()) {
    if (o->transform().parent() || !o->activeInHierarchy() || o->isDestroyed()) continue;
    if (auto* canvas = o->getComponent<Canvas>(); canvas && canvas->enabled())
      canvases.push_back(canvas);
  }
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  GameObject* top = nullptr;
  for (Canvas* canvas : canvases) hitInTree(canvas->gameObject(), position, top);
  return top;
}

bool EventSystem::isPointerOnUi(int pointerId) {
  auto it = presses().find(pointerId);
  return it != presses().end() && it->second.target;
}

void EventSystem::pointerDown(int pointerId, Vector2 position) {
  InputTap::notify(TapEvent::pointer(TapEvent::Kind::PointerDown, pointerId, position));
  Input::touchDown(pointerId, position);
  Press press{Ref<PointerTarget>(targetFor(hitTest(position))), position, position};
  presses()[pointerId] = press;
  if (PointerTarget* target = press.target.get())
    target->OnPointerDown(eventFor(pointerId, position, press));
}

void EventSystem::pointerMove(int pointerId, Vector2 position) {
  InputTap::notify(TapEvent::pointer(TapEvent::Kind::PointerMove, pointerId, position));
  Input::touchMove(pointerId, position);
  auto it = presses().find(pointerId);
  if (it == presses().end()) return;
  Press& press = it->second;
  if (PointerTarget* target = press.target.get())
    target->OnDrag(eventFor(pointerId, position, press));
  press.lastPosition = position;
}

void EventSystem::pointerUp(int pointerId, Vector2 position) {
  InputTap::notify(TapEvent::pointer(TapEvent::Kind::PointerUp, pointerId, position));
  Input::touchUp(pointerId, position);
  auto it = presses().find(pointerId);
  if (it == presses().end()) return;
  const Press press = it->second;
  presses().erase(it);
  PointerTarget* target = press.target.get();
  if (!target) return;
  const PointerEvent e = eventFor(pointerId, position, press);
  target->OnPointerUp(e);
  if (press.target.get() && targetFor(hitTest(position)) == target) target->OnPointerClick(e);
}

bool EventSystem::pressByName(std::string_view name) {
  TapEvent pressed = TapEvent::of(TapEvent::Kind::Press, 0);
  pressed.name = name;
  InputTap::notify(pressed);
  GameObject* o = World::current().find(name);
  if (!o) return false;
  if (auto* button = o->getComponent<Button>()) return button->click();
  auto* target = o->getComponent<PointerTarget>();
  if (!target || !target->isActiveAndEnabled()) return false;
  Vector2 at{0.0f};
  if (auto* rect = o->getComponent<RectTransform>()) at = rect->screenRect().center();
  const PointerEvent e{-1, at, {0.0f, 0.0f}, at};
  target->OnPointerDown(e);
  target->OnPointerUp(e);
  target->OnPointerClick(e);
  return true;
}

bool EventSystem::controlIsActive(std::string_view name) {
  GameObject* o = World::current().find(name);
  if (!o) return false;
  if (auto* button = o->getComponent<Button>()) return button->takesClicks();
  auto* target = o->getComponent<PointerTarget>();
  return target && target->isActiveAndEnabled();
}

void EventSystem::reset() {
  presses().clear();
}

}  // namespace platform
