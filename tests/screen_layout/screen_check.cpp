// Finding overlaps and texts that do not fit, from the canvases in drawing order.
#include "screen_check.h"

#include <fmt/format.h>
#include <algorithm>

#include "platform/render/ui_painter.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

namespace screen_layout {

namespace {

using platform::GameObject;
using platform::Rect;

// Pixels two boxes may share before they count as overlapping: antialiased edges touch.
constexpr float kSlack = 1.5f;

// Sprites drawn behind what sits on them; any other sprite is a picture of its own.
bool isBackground(const std::string& sprite) {
  // An empty name counts as background too: a plain coloured rectangle is something to write on,
  // not a picture.
  for (const char* s : {"", "panel", "button", "frame", "circle", "glow", "ring"}) {
    if (sprite == s) return true;
  }
  return false;
}

// One thing on the screen, in drawing order. The box starts as the element's rectangle; for a text
// it later becomes the box of its glyphs. A parked text takes no part in the overlap check.
struct Item {
  enum class Kind { Text, Control, Picture } kind;
  const GameObject* object;
  Rect box;
  bool parked = false;
};

// True when the boxes share more than kSlack pixels both ways. With x ranges 0 to 100 and 98 to
// 200 they share 2 and overlap; with 99 to 200 they share 1 and do not.
bool overlap(const Rect& a, const Rect& b) {
  return a.min.x + kSlack < b.max.x && b.min.x + kSlack < a.max.x && a.min.y + kSlack < b.max.y &&
         b.min.y + kSlack < a.max.y;
}

bool inside(const Rect& inner, const Rect& outer) {
  return inner.min.x >= outer.min.x - kSlack && inner.max.x <= outer.max.x + kSlack &&
         inner.min.y >= outer.min.y - kSlack && inner.max.y <= outer.max.y + kSlack;
}

// An object counts as within itself, as the walk starts at the object and climbs to the root.
bool isWithin(const GameObject& object, const GameObject& ancestor) {
  for (const platform::Transform* t = &object.transform(); t; t = t->parent()) {
    if (&t->gameObject() == &ancestor) return true;
  }
  return false;
}

std::string path(const GameObject& object) {
  std::string out = object.name();
  for (const platform::Transform* t = object.transform().parent(); t; t = t->parent()) {
    out = t->gameObject().name() + "/" + out;
  }
  return out;
}

// Walks a canvas parent first, then children in order, so items follow the drawing order. An
// inactive object ends its whole branch. One object may add several items, such as a button with a
// picture of its own.
void collect(const GameObject& object, std::vector<Item>& items, std::size_t& coverAt) {
  if (!object.activeInHierarchy()) return;
  if (const auto* rect = object.getComponent<platform::RectTransform>()) {
    const Rect box = rect->screenRect();
    const auto* image = object.getComponent<platform::Image>();
    if (image && image->enabled() && image->color.a > 0.0f) {
      const Rect screen{{0.0f, 0.0f},
                        {static_cast<float>(platform::Screen::width()),
                         static_cast<float>(platform::Screen::height())}};
      // A backdrop is a spriteless image at least half opaque that spans the screen. Its place in
      // the list is kept, not the image: everything gathered before that index lies under it, and
      // a later backdrop overwrites an earlier one.
      if (image->color.a >= 0.5f && image->sprite.empty() && inside(screen, box)) {
        coverAt = items.size();
      } else if (!isBackground(image->sprite)) {
        items.push_back({Item::Kind::Picture, &object, box});
      }
    }
    if (const auto* button = object.getComponent<platform::Button>(); button && button->enabled())
      items.push_back({Item::Kind::Control, &object, box});
    const auto* text = object.getComponent<platform::Text>();
    if (text && text->enabled() && text->color.a > 0.0f && !text->text.empty())
      items.push_back({Item::Kind::Text, &object, box});
  }
  for (const platform::Transform* child : object.transform().children())
    collect(child->gameObject(), items, coverAt);
}

}  // namespace

platform::Rect ScreenCheck::inkOf(const platform::Text& text, const Rect& box, const Rect& rest,
                                  float canvasScale, const glm::mat3& turns) {
  mesh_.clear();
  platform::layoutLabel(layout_, fonts_, text, box, rest, canvasScale, turns, mesh_);
  // Starts inside out, so the first vertex sets both corners and a text without glyphs leaves min
  // above max.
  Rect ink{platform::Vector2(1e9f), platform::Vector2(-1e9f)};
  for (const auto& v : mesh_.vertices()) {
    ink.min = glm::min(ink.min, v.position);
    ink.max = glm::max(ink.max, v.position);
  }
  return ink;
}

std::vector<std::string> ScreenCheck::faults(const platform::World& world) {
  std::vector<const platform::Canvas*> canvases;
  for (const auto& o : world.objects()) {
    // Only canvases at the root are gathered; anything nested is reached by collect from its root
    // canvas.
    if (o->transform().parent() || o->isDestroyed() || !o->activeInHierarchy()) continue;
    if (const auto* canvas = o->getComponent<platform::Canvas>(); canvas && canvas->enabled())
      canvases.push_back(canvas);
  }
  // A stable sort keeps canvases of equal order as the world lists them, so the result does not
  // vary.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const auto* a, const auto* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<Item> items;
  std::size_t coverAt = 0;
  for (const auto* canvas : canvases) collect(canvas->gameObject(), items, coverAt);
  // Drops what the last backdrop covers; with no backdrop the index is 0 and nothing goes.
  items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(coverAt));

  std::vector<std::string> out;
  const Rect screen{{0.0f, 0.0f},
                    {static_cast<float>(platform::Screen::width()),
                     static_cast<float>(platform::Screen::height())}};
  // Texts are compared by their ink, the glyphs as they are laid out in their boxes and turned with
  // their elements.
  for (Item& item : items) {
    if (item.kind != Item::Kind::Text) continue;
    const auto& text = *item.object->getComponent<platform::Text>();
    const auto& rect = *item.object->getComponent<platform::RectTransform>();
    const platform::TextStyle style = platform::textStyleOf(text, rect.canvasScale());
    const Rect rest = rect.restRect();
    // Fit is judged in the element's own frame; overlaps by the ink as turned on the screen.
    const Rect ink = inkOf(text, item.box, rest, rect.canvasScale(), glm::mat3(1.0f));
    if (ink.min.x > ink.max.x) continue;
    const glm::mat3 turns = platform::turnsOf(*item.object, item.box);
    // An unturned element reuses its ink. Otherwise the text is laid out a second time, and the
    // lines read below are those of the latest layout.
    const Rect turned =
        turns == glm::mat3(1.0f) ? ink : inkOf(text, item.box, rest, rect.canvasScale(), turns);
    // Wholly off the screen is parked out of sight (a board waiting above the top edge).
    if (!overlap(turned, screen)) {
      item.parked = true;
      continue;
    }
    const auto& chars = layout_.characters();
    // A line covers characters from first up to, not including, end. "HARBOUR" split after "HARB"
    // has end 4, and the character there is "O", neither a space nor a line break, so a word was
    // cut. The last line ends at the text's length and is skipped.
    for (const auto& [first, end] : layout_.lines()) {
      if (end > first && end < chars.size() && chars[end] != U' ' && chars[end] != U'\n') {
        out.push_back(
            fmt::format("\"{}\" ({}) breaks inside a word", text.text, path(*item.object)));
        // One report per text is enough, however many of its words are cut.
        break;
      }
    }
    // Glyph images span the full line height; a line's leading may stand out of a snug box.
    const float leading = 0.2f * style.pixelSize * item.box.size().y / rest.size().y;
    // The leading is a fifth of the font size, scaled as the box is against its resting height: 40
    // pixels in a box at half height allow 4 more above and below.
    Rect allowed = item.box;
    allowed.min.y -= leading;
    allowed.max.y += leading;
    if (!inside(ink, allowed))
      out.push_back(fmt::format("\"{}\" ({}) does not fit its box", text.text, path(*item.object)));
    if (!inside(turned, screen))
      out.push_back(fmt::format("\"{}\" ({}) runs off the screen", text.text, path(*item.object)));
    // From here the text stands for its glyphs. All texts get this before the pairs are compared,
    // or a later one would still be judged by its roomy box.
    item.box = turned;
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].kind != Item::Kind::Text || items[i].parked) continue;
    const GameObject& text = *items[i].object;
    for (std::size_t j = 0; j < items.size(); ++j) {
      if (i == j || items[j].parked || !overlap(items[i].box, items[j].box)) continue;
      const GameObject& other = *items[j].object;
      if (items[j].kind == Item::Kind::Text) {
        // Two texts meet twice in these loops, once from each side; only the first meeting is
        // reported. Controls and pictures are met from the text's side alone.
        if (j < i) continue;
      } else if (isWithin(text, other) || isWithin(other, text)) {
        continue;  // a caption on its own button or picture
      }
      const char* what = items[j].kind == Item::Kind::Text      ? "text"
                         : items[j].kind == Item::Kind::Control ? "control"
                                                                : "picture";
      out.push_back(fmt::format("\"{}\" ({}) overlaps the {} {}",
                                text.getComponent<platform::Text>()->text, path(text), what,
                                path(other)));
    }
  }
  return out;
}

}  // namespace screen_layout
