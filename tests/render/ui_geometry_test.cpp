// UI triangles: fills, sliced panels, turned elements, text wrapping and UTF-8.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/tween_facade.h"
#include "platform/engine/world.h"
#include "platform/render/font_cache.h"
#include "platform/render/sprite_library.h"
#include "platform/render/text_layout.h"
#include "platform/render/texture_atlas.h"
#include "platform/render/ui_painter.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

using namespace platform;

namespace {

Rect boundsOf(const UiMesh& mesh) {
  Rect r{Vector2(1e9f), Vector2(-1e9f)};
  for (const UiVertex& v : mesh.vertices()) {
    r.min = glm::min(r.min, v.position);
    r.max = glm::max(r.max, v.position);
  }
  return r;
}

float areaOf(const UiMesh& mesh) {
  float area = 0.0f;
  const auto& v = mesh.vertices();
  const auto& idx = mesh.indices();
  for (std::size_t i = 0; i < idx.size(); i += 3) {
    const Vector2 a = v[idx[i + 1]].position - v[idx[i]].position;
    const Vector2 b = v[idx[i + 2]].position - v[idx[i]].position;
    area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
  }
  return area;
}

struct UiScene : ::testing::Test {
  World world;
  TextureAtlas atlas{1024};
  SpriteLibrary sprites{atlas};
  FontCache fonts{atlas};
  UiPainter painter{sprites, fonts};
  UiMesh mesh;
  GameObject& canvas = world.createObject("Canvas");

  UiScene() {
    Screen::setSize(1280, 720);
    canvas.addComponent<Canvas>();
    canvas.addComponent<RectTransform>().stretch();
  }

  Image& image(Vector2 size, const char* sprite = "") {
    GameObject& o = world.createObject("Image", &canvas.transform());
    o.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, size);
    auto& i = o.addComponent<Image>();
    i.sprite = sprite;
    return i;
  }

  void paint() { painter.paint(world, {}, mesh); }
};

}  // namespace

TEST_F(UiScene, FilledImagesCoverTheirShareFromTheirStart) {
  Image& bar = image({200, 100});
  bar.fill = Image::Fill::Horizontal;
  bar.fillAmount = 0.25f;
  paint();
  Rect r = boundsOf(mesh);
  EXPECT_FLOAT_EQ(r.min.x, 540.0f);
  EXPECT_FLOAT_EQ(r.max.x, 590.0f);

  bar.fill = Image::Fill::Radial360;  // from twelve o'clock, clockwise: a quarter is the top right
  paint();
  r = boundsOf(mesh);
  EXPECT_FLOAT_EQ(r.min.x, 640.0f);
  EXPECT_FLOAT_EQ(r.min.y, 360.0f);
  EXPECT_FLOAT_EQ(r.max.x, 740.0f);
  EXPECT_FLOAT_EQ(r.max.y, 410.0f);
  EXPECT_NEAR(areaOf(mesh), 200.0f * 100.0f * 0.25f, 1.0f);

  bar.fillAmount = 0.6f;
  paint();
  // The right half, and past six o'clock a triangle reaching 36 degrees along the bottom edge.
  const float past = 0.5f * (100.0f * std::tan(glm::radians(36.0f))) * 50.0f;
  EXPECT_NEAR(areaOf(mesh), 200.0f * 100.0f * 0.5f + past, 1.0f);
  bar.fillAmount = 0.0f;
  paint();
  EXPECT_TRUE(mesh.indices().empty());
}

TEST_F(UiScene, PanelsKeepTheirCornersAndTurnWithTheirElement) {
  Image& panel = image({400, 200}, "panel");
  paint();
  EXPECT_EQ(mesh.indices().size(), 9u * 6u);  // nine slices
  EXPECT_NEAR(areaOf(mesh), 400.0f * 200.0f, 1.0f);

  panel.transform().setLocalEulerAngles({0, 0, 90});
  paint();
  const Rect r = boundsOf(mesh);  // turned about its middle: now tall
  EXPECT_NEAR(r.size().x, 200.0f, 0.01f);
  EXPECT_NEAR(r.size().y, 400.0f, 0.01f);
  EXPECT_NEAR(r.center().x, 640.0f, 0.01f);
}

TEST_F(UiScene, HiddenOrClearElementsDrawNothingAndUnknownSpritesDrawPlain) {
  Image& a = image({100, 100}, "no such sprite");
  Image& b = image({100, 100});
  b.color.a = 0.0f;
  GameObject& hidden = world.createObject("Hidden", &canvas.transform());
  hidden.setActive(false);
  paint();
  EXPECT_EQ(mesh.indices().size(), 6u);
  a.gameObject().setActive(false);
  paint();
  EXPECT_TRUE(mesh.indices().empty());
}

TEST_F(UiScene, TextWrapsAtSpacesBreaksLongWordsAndKeepsLineBreaks) {
  TextLayout layout;
  TextStyle style;
  style.pixelSize = 20.0f;
  auto lines = [&](const std::string& text, float width) {
    mesh.clear();
    layout.layout(fonts, text, {{0, 0}, {width, 500}}, style, glm::mat3(1.0f), mesh);
    std::vector<std::u32string> out;
    for (auto [first, end] : layout.lines()) {
      out.emplace_back(layout.characters().begin() + static_cast<std::ptrdiff_t>(first),
                       layout.characters().begin() + static_cast<std::ptrdiff_t>(end));
    }
    return out;
  };
  EXPECT_EQ(lines("one two three", 1000), std::vector<std::u32string>{U"one two three"});
  EXPECT_EQ(lines("one two three", 90), (std::vector<std::u32string>{U"one two", U"three"}));
  EXPECT_EQ(lines("a\nb", 1000), (std::vector<std::u32string>{U"a", U"b"}));
  const auto broken = lines("Supercalifragilistic", 60);
  ASSERT_GT(broken.size(), 2u);
  for (const auto& line : broken) EXPECT_FALSE(line.empty());
  // Glyphs are laid inside the box they were given.
  lines("one two three", 90);
  const Rect r = boundsOf(mesh);
  EXPECT_GE(r.min.x, 0.0f);
  EXPECT_LE(r.max.x, 90.0f);
  EXPECT_LE(r.max.y, 500.0f);
}

TEST_F(UiScene, ALabelKeepsItsLineBreaksWhileItsPanelPopsIn) {
  GameObject& panel = world.createObject("Panel", &canvas.transform());
  panel.addComponent<RectTransform>().place({0.5f, 0.5f}, {100, 50}, {300, 200});
  GameObject& element = world.createObject("Label", &panel.transform());
  element.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {220, 160});
  auto& label = element.addComponent<Text>();
  label.text = "No, thanks Total Score Replay";
  label.fontSize = 40.0f;
  paint();
  const std::vector<UiVertex> rest = mesh.vertices();
  ASSERT_FALSE(rest.empty());

  // Every frame of the spring's pop-in shows the block at rest, shrunk or grown about the
  // panel's middle: the same glyphs on the same lines.
  const Vector2 middle(740.0f, 410.0f);
  panel.transform().setLocalScale({0.0f, 0.0f, 1.0f});
  Tween::scaleTo(panel, Vector3(1.0f), 0.5f).setEase(Ease::Spring);
  for (int frame = 0; frame < 30; ++frame) {
    world.step(0.02f);
    paint();
    const float s = panel.transform().localScale().x;
    if (s < 0.01f) continue;
    ASSERT_EQ(mesh.vertices().size(), rest.size()) << "scale " << s;
    for (std::size_t i = 0; i < rest.size(); ++i) {
      const Vector2 expected = middle + (rest[i].position - middle) * s;
      ASSERT_NEAR(mesh.vertices()[i].position.x, expected.x, 0.01f) << "scale " << s;
      ASSERT_NEAR(mesh.vertices()[i].position.y, expected.y, 0.01f) << "scale " << s;
    }
  }
}

TEST(Utf8, DecodesMultiByteCharactersAndReplacesMalformedOnes) {
  std::vector<char32_t> out;
  decodeUtf8("S\xC3\xA4t \xE2\x82\xBF \xF0\x9F\x9A\xA2", out);
  EXPECT_EQ(std::u32string(out.begin(), out.end()), U"S\u00E4t \u20BF \U0001F6A2");
  decodeUtf8("a\xC3", out);  // cut short
  EXPECT_EQ(std::u32string(out.begin(), out.end()), U"a\uFFFD");
  decodeUtf8("\xC0\xAF\xED\xA0\x80\xFF", out);  // overlong, surrogate, never valid
  EXPECT_EQ(out.size(), 6u);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](char32_t c) { return c == 0xFFFD; }));
}
