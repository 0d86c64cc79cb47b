// Turns the frame's UI into triangles: every active canvas tree in drawing order, then the GUI
// labels on top.
#pragma once

#include <vector>

#include "platform/render/font_cache.h"
#include "platform/render/sprite_library.h"
#include "platform/render/text_layout.h"
#include "platform/render/ui_mesh.h"
#include "platform/ui/immediate_gui.h"

namespace platform {

class Canvas;
class GameObject;
class Image;
class Text;
class World;

class UiPainter {
 public:
  UiPainter(SpriteLibrary& sprites, FontCache& fonts) : sprites_(sprites), fonts_(fonts) {}

  void paint(const World& world, const std::vector<GuiLabel>& labels, UiMesh& out);

 private:
  void paintTree(GameObject& object, UiMesh& out);
  void paintImage(const Image& image, const Rect& rect, float canvasScale, const glm::mat3& place,
                  UiMesh& out);

  SpriteLibrary& sprites_;
  FontCache& fonts_;
  TextLayout layout_;
  std::vector<Canvas*> canvases_;
  std::vector<Vector2> fanPositions_;
  std::vector<Vector2> fanUvs_;
};

// The turns of `object` and its ancestors, each about its own pivot, innermost first; `ownRect`
// is the object's screen rectangle.
glm::mat3 turnsOf(const GameObject& object, const Rect& ownRect);
// How a label's text is set at rest on a canvas of `canvasScale` pixels per unit.
TextStyle textStyleOf(const Text& text, float canvasScale);
// Lays out a label as the screen shows it: in its element's rectangle at rest `rest`, then shrunk
// or grown into `rect` (the rectangle with every scale) as a picture and turned by `place`.
void layoutLabel(TextLayout& layout, FontCache& fonts, const Text& text, const Rect& rect,
                 const Rect& rest, float canvasScale, const glm::mat3& place, UiMesh& out);

}  // namespace platform
