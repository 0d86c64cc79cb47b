// UI images (plain, sliced, filled), texts and GUI labels as atlas-textured triangles.
#include "platform/render/ui_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;

Vector2 pivotPoint(const RectTransform& r, const Rect& rect) {
  return rect.min + rect.size() * r.pivot;
}

}  // namespace

glm::mat3 turnsOf(const GameObject& object, const Rect& ownRect) {
  glm::mat3 m(1.0f);
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const auto* r = t->gameObject().getComponent<RectTransform>();
    if (!r) break;
    const Quaternion q = t->localRotation();
    if (std::abs(q.w) > 0.999999f) continue;
    const Rect rect = t == &object.transform() ? ownRect : r->screenRect();
    const Vector2 p = pivotPoint(*r, rect);
    const float angle = glm::radians(t->localEulerAngles().z);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Columns: x axis, y axis, translation; turning counter-clockwise about p.
    const glm::mat3 turn(c, s, 0.0f, -s, c, 0.0f, p.x - c * p.x + s * p.y, p.y - s * p.x - c * p.y,
                         1.0f);
    m = turn * m;
  }
  return m;
}

namespace {

std::array<Vector2, 4> corners(const glm::mat3& m, Vector2 lo, Vector2 hi) {
  return {applyAffine(m, lo), applyAffine(m, {hi.x, lo.y}), applyAffine(m, hi),
          applyAffine(m, {lo.x, hi.y})};
}

// Where a ray from the middle of the unit square at `degrees` leaves it.
Vector2 squareEdgeAt(float degrees) {
  const float r = degrees * kPi / 180.0f;
  const Vector2 dir(std::cos(r), std::sin(r));
  return Vector2(0.5f) + dir * (0.5f / std::max(std::abs(dir.x), std::abs(dir.y)));
}

}  // namespace

void UiPainter::paint(const World& world, const std::vector<GuiLabel>& labels, UiMesh& out) {
  out.clear();
  canvases_.clear();
  for (const auto& o : world.objects()) {
    if (o->transform().parent() || o->isDestroyed() || !o->activeInHierarchy()) continue;
    if (auto* canvas = o->getComponent<Canvas>(); canvas && canvas->enabled())
      canvases_.push_back(canvas);
  }
  std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  for (Canvas* canvas : canvases_) paintTree(canvas->gameObject(), out);

  const float height = static_cast<float>(Screen::height());
  for (const GuiLabel& label : labels) {
    // Labels count from the top left.
    const Rect area{{label.rect.min.x, height - label.rect.max.y},
                    {label.rect.max.x, height - label.rect.min.y}};
    TextStyle style;
    style.pixelSize = static_cast<float>(label.style.fontSize);
    style.color = toVertexColor(label.style.color);
    layout_.layout(fonts_, label.text, area, style, glm::mat3(1.0f), out);
  }
}

void UiPainter::paintTree(GameObject& object, UiMesh& out) {
  if (!object.activeInHierarchy()) return;
  if (const auto* rt = object.getComponent<RectTransform>()) {
    const auto* image = object.getComponent<Image>();
    const auto* text = object.getComponent<Text>();
    const bool drawImage = image && image->enabled() && image->color.a > 0.0f;
    const bool drawText = text && text->enabled() && text->color.a > 0.0f && !text->text.empty();
    if (drawImage || drawText) {
      const Rect rect = rt->screenRect();
      const glm::mat3 place = turnsOf(object, rect);
      const float scale = rt->canvasScale();
      if (drawImage) paintImage(*image, rect, scale, place, out);
      if (drawText) layoutLabel(layout_, fonts_, *text, rect, rt->restRect(), scale, place, out);
    }
  }
  for (Transform* child : object.transform().children()) paintTree(child->gameObject(), out);
}

void UiPainter::paintImage(const Image& image, const Rect& rect, float canvasScale,
                           const glm::mat3& place, UiMesh& out) {
  const Sprite* sprite = image.sprite.empty() ? &sprites_.white() : sprites_.find(image.sprite);
  if (!sprite) sprite = &sprites_.white();
  const AtlasRegion& region = sprite->region;
  const VertexColor color = toVertexColor(image.color);
  // Texture coordinates of the bottom-left and top-right corners (the atlas runs top down).
  const Vector2 uv0(region.uvMin.x, region.uvMax.y);
  const Vector2 uv1(region.uvMax.x, region.uvMin.y);
  const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
  Vector2 lo = rect.min;
  Vector2 hi = rect.max;
  switch (image.fill) {
    case Image::Fill::None:
      if (sprite->border > 0.0f) {
        const Vector2 size = rect.size();
        const float b = std::min({sprite->border * canvasScale, size.x * 0.5f, size.y * 0.5f});
        const float bu = sprite->border / static_cast<float>(region.width) * (uv1.x - uv0.x);
        const float bv = sprite->border / static_cast<float>(region.height) * (uv1.y - uv0.y);
        const float xs[4] = {lo.x, lo.x + b, hi.x - b, hi.x};
        const float ys[4] = {lo.y, lo.y + b, hi.y - b, hi.y};
        const float us[4] = {uv0.x, uv0.x + bu, uv1.x - bu, uv1.x};
        const float vs[4] = {uv0.y, uv0.y + bv, uv1.y - bv, uv1.y};
        for (int j = 0; j < 3; ++j) {
          for (int i = 0; i < 3; ++i) {
            out.quad(corners(place, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}), {us[i], vs[j]},
                     {us[i + 1], vs[j + 1]}, color, region.page);
          }
        }
        return;
      }
      break;
    case Image::Fill::Horizontal:
      if (amount <= 0.0f) return;
      hi.x = lo.x + (hi.x - lo.x) * amount;
      out.quad(corners(place, lo, hi), uv0, {uv0.x + (uv1.x - uv0.x) * amount, uv1.y}, color,
               region.page);
      return;
    case Image::Fill::Vertical:
      if (amount <= 0.0f) return;
      hi.y = lo.y + (hi.y - lo.y) * amount;
      out.quad(corners(place, lo, hi), uv0, {uv1.x, uv0.y + (uv1.y - uv0.y) * amount}, color,
               region.page);
      return;
    case Image::Fill::Radial360: {
      if (amount <= 0.0f) return;
      if (amount >= 1.0f) break;
      // From twelve o'clock, round the way the image asks, through each corner passed.
      const float sweep = 360.0f * amount * (image.fillClockwise ? -1.0f : 1.0f);
      fanPositions_.assign(1, Vector2(0.5f));
      fanPositions_.push_back(squareEdgeAt(90.0f));
      const float step = image.fillClockwise ? -90.0f : 90.0f;
      for (float cornerAngle = 90.0f + step * 0.5f; std::abs(cornerAngle - 90.0f) < std::abs(sweep);
           cornerAngle += step) {
        fanPositions_.push_back(squareEdgeAt(cornerAngle));
      }
      fanPositions_.push_back(squareEdgeAt(90.0f + sweep));
      fanUvs_.clear();
      for (Vector2& q : fanPositions_) {
        fanUvs_.push_back(uv0 + (uv1 - uv0) * q);
        q = applyAffine(place, lo + (hi - lo) * q);
      }
      out.fan(fanPositions_.data(), fanUvs_.data(), fanPositions_.size(), color, region.page);
      return;
    }
  }
  out.quad(corners(place, lo, hi), uv0, uv1, color, region.page);
}

void layoutLabel(TextLayout& layout, FontCache& fonts, const Text& text, const Rect& rect,
                 const Rect& rest, float canvasScale, const glm::mat3& place, UiMesh& out) {
  // Laid out at rest, so its lines break as they will once a pop-in or a pulse is over; the
  // scales then shrink or grow the block as a picture.
  const Vector2 restSize = rest.size();
  const Vector2 size = rect.size();
  if (size.x == 0.0f || size.y == 0.0f) return;
  const Vector2 stretch(restSize.x != 0.0f ? size.x / restSize.x : 1.0f,
                        restSize.y != 0.0f ? size.y / restSize.y : 1.0f);
  const Vector2 shift = rect.min - rest.min * stretch;
  const glm::mat3 fit(stretch.x, 0.0f, 0.0f, 0.0f, stretch.y, 0.0f, shift.x, shift.y, 1.0f);
  layout.layout(fonts, text.text, rest, textStyleOf(text, canvasScale), place * fit, out);
}

TextStyle textStyleOf(const Text& text, float canvasScale) {
  TextStyle style;
  style.pixelSize = text.fontSize * canvasScale;
  style.face = text.bold ? FontCache::Face::Bold : FontCache::Face::Regular;
  style.alignX =
      text.align == Text::Align::Left ? 0.0f : (text.align == Text::Align::Right ? 1.0f : 0.5f);
  style.alignY = 0.5f;
  style.color = toVertexColor(text.color);
  return style;
}

}  // namespace platform
