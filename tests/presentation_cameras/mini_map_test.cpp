// The mini-map: which objects get markers, where they sit, the boat's arrow and the map picture.
#include <gtest/gtest.h>

#include <vector>

#include "camera_rig.h"
#include "platform/ui/rect_transform.h"

using cameras_test::CameraRig;
using platform::GameObject;
using platform::Ref;
using platform::Vector2;
using platform::Vector3;

namespace {

const Vector2 kParkedAt{presentation::MiniMapHandler::kParked,
                        10.0f * presentation::MiniMapHandler::kParked};

struct MapRig : CameraRig {
  MapRig() { frames(1); }
  presentation::MiniMapHandler& map() const { return *cameras.miniMap; }
  // An object `offset` away from the boat.
  Ref<GameObject> thing(Vector3 offset, const char* tag = "Untagged") {
    GameObject& object = GameObject::create(tag);
    object.setTag(tag);
    object.transform().setPosition(boat->transform().position() + offset);
    return object;
  }
  Vector2 marker(std::size_t i) const {
    return map()
        ._arrEnemyIndicator.at(i)
        ->getComponent<platform::RectTransform>()
        ->anchoredPosition;
  }
};

bool near2(Vector2 a, Vector2 b) {
  return glm::distance(a, b) < 1e-5f;
}

TEST(MiniMapMarkers, AnEnemyExactlyTwentyUnitsAwayIsShownAndOneAt20_01IsNot) {
  struct Case {
    Vector3 offset;
    bool shown;
  };
  const Case cases[] = {
      {{12.0f, 0.0f, 16.0f}, true},  // 20 units
      {{0.0f, 20.0f, 0.0f}, true},   // straight up counts too
      {{0.0f, 0.0f, -20.01f}, false},
  };
  for (const Case& c : cases) {
    MapRig rig;
    rig.map()._EnemyArray = {rig.thing(c.offset)};
    rig.frames(1);
    const Vector2 expected{-c.offset.x / 20.0f, c.offset.z / 20.0f};
    EXPECT_TRUE(near2(rig.marker(0), c.shown ? expected : kParkedAt)) << c.offset.z;
  }
}

TEST(MiniMapMarkers, MarkersGrowWithTheListInTheSameFrameCountingMissingEntries) {
  MapRig rig;
  auto& enemies = rig.map()._EnemyArray;
  for (float x : {2.0f, 4.0f, 6.0f}) enemies.push_back(rig.thing({x, 0.0f, 0.0f}));
  rig.frames(1);
  EXPECT_EQ(rig.map()._arrEnemyIndicator.size(), 3u);
  enemies.emplace_back();  // an entry with nothing in it
  for (float z : {2.0f, 4.0f, 6.0f}) enemies.push_back(rig.thing({0.0f, 0.0f, z}));
  rig.frames(1);
  ASSERT_EQ(rig.map()._arrEnemyIndicator.size(), 7u);
  for (const auto& marker : rig.map()._arrEnemyIndicator) {
    EXPECT_EQ(marker->transform().parent(), &rig.map().mg_MapBase->transform());
  }
  // Six shown in list order; the seventh marker has no enemy to show.
  EXPECT_TRUE(near2(rig.marker(3), {0.0f, 0.1f}));
  EXPECT_TRUE(near2(rig.marker(6), kParkedAt));
}

TEST(MiniMapMarkers, OnlyTheSecondOfTwoInRangeTakesMarkerZeroAndMarkerOneIsParked) {
  MapRig rig;
  rig.map()._EnemyArray = {rig.thing({0.0f, 0.0f, 35.0f}), rig.thing({-5.0f, 0.0f, 10.0f})};
  rig.frames(1);
  EXPECT_TRUE(near2(rig.marker(0), {0.25f, 0.5f}));
  EXPECT_TRUE(near2(rig.marker(1), kParkedAt));
  GameObject::destroy(*rig.map()._EnemyArray[1]);
  rig.frames(2);
  EXPECT_TRUE(near2(rig.marker(0), kParkedAt));
}

TEST(MiniMapMarkers, RingsAndPiersOfTheSceneGetMarkersOfTheirOwn) {
  CameraRig rig;
  const Ref<GameObject> ring = [&] {
    GameObject& r = GameObject::create("Ring_01");
    r.setTag("Ring");
    r.transform().setPosition(rig.boat->transform().position() + Vector3(0.0f, 3.0f, 8.0f));
    return Ref<GameObject>(r);
  }();
  rig.frames(1);
  const presentation::MapMarkers& rings = rig.cameras.miniMap->landmarks.front();
  ASSERT_EQ(rings.tag, "Ring");
  ASSERT_EQ(rings.markers.size(), 1u);
  auto at = [&] {
    return rings.markers[0]->getComponent<platform::RectTransform>()->anchoredPosition;
  };
  EXPECT_TRUE(near2(at(), {0.0f, 0.4f}));
  GameObject::destroy(*ring);
  rig.frames(2);
  EXPECT_TRUE(near2(at(), kParkedAt));
}

TEST(MiniMapPicture, AShipEastAndNorthOfTheBoatShowsRightOfAndAboveItsArrow) {
  MapRig rig;
  rig.map()._EnemyArray = {rig.thing({10.0f, 0.0f, 5.0f})};
  rig.frames(1);
  const platform::Rect arrow =
      rig.map().mg_PlayerIndicator->getComponent<platform::RectTransform>()->screenRect();
  const platform::Rect ship =
      rig.map()._arrEnemyIndicator[0]->getComponent<platform::RectTransform>()->screenRect();
  const Vector2 offset = ship.center() - arrow.center();
  const Vector2 window =
      rig.map().mg_MapBase->getComponent<platform::RectTransform>()->parentScreenRect().size();
  EXPECT_NEAR(offset.x, 0.5f * window.x * 0.5f, 0.01f);
  EXPECT_NEAR(offset.y, 0.5f * window.y * 0.25f, 0.01f);
}

TEST(MiniMapPicture, TheMapCameraLooksDownOnTheBoatOverTheMapsWindow) {
  MapRig rig;
  rig.boat->transform().translate({7.0f, 0.0f, -3.0f});
  rig.frames(1);
  const platform::Camera& camera = *rig.map().mg_MapCamera;
  const Vector3 boat = rig.boat->transform().position();
  EXPECT_TRUE(cameras_test::near(camera.transform().position() * Vector3(1, 0, 1),
                                 boat * Vector3(1, 0, 1)));
  EXPECT_GT(camera.transform().position().y, boat.y + 10.0f);
  EXPECT_TRUE(cameras_test::near(camera.transform().forward(), -platform::kUp));
  EXPECT_TRUE(cameras_test::near(camera.transform().up(), platform::kForward));  // north up
  EXPECT_TRUE(camera.orthographic);
  EXPECT_FLOAT_EQ(camera.orthographicSize, 20.0f);
  const platform::Rect window =
      rig.map().mg_MapBase->getComponent<platform::RectTransform>()->parentScreenRect();
  const Vector2 screen(cameras_test::kWidth, cameras_test::kHeight);
  EXPECT_TRUE(cameras_test::near(Vector3(camera.rect.x, camera.rect.y, camera.rect.z),
                                 Vector3(window.min / screen, window.size().x / screen.x)));
  // Beside the boat's own picture, in a corner.
  EXPECT_GT(camera.depth, rig.cameras.view->gameObject().getComponent<platform::Camera>()->depth);
  EXPECT_LT(camera.rect.z, 0.3f);
}

TEST(MiniMapPicture, TheArrowTurnsWithTheBoatLessTheTenDegreesItsImageIsTurnedBack) {
  MapRig rig;
  rig.boat->transform().setEulerAngles({0.0f, 100.0f, 0.0f});
  rig.frames(1);
  const platform::Transform& arrow = rig.map().mg_PlayerIndicator->transform();
  EXPECT_NEAR(arrow.localEulerAngles().z, 270.0f, 1e-3f);
  EXPECT_NEAR(arrow.child(0)->localEulerAngles().z, 350.0f, 1e-3f);
}

}  // namespace
