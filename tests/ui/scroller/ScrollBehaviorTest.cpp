/*
 * The tests drive a scroller with simulated touches and compare its position, velocity, index and
 * events with exact per-frame numbers. A test calls Make to build the content, then Begin, Drag
 * and End to write the touch variables and raise the touch events, and Step or Run to let frames
 * pass. Touch state lives in the shared data variables and persists between calls, so a touch has
 * to be opened with Begin and closed with End. Index changes gather in one list, which Make does
 * not clear.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/debug/DebugDraw.h"
#include "tests/ui/widgets/WidgetsFixture.h"
#include "ui/ScrollBehavior.h"
#include "ui/UICanvas.h"
#include "variables/VeskEvent.h"
#include "variables/VeskVector2.h"

namespace vesk::testing {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Type = ScrollBehavior::ScrollType;
using Edge = ScrollBehavior::EdgeType;

// A master canvas at scale 1 with a 400 x 200 viewport; the content holds
// four 400 x 200 pages side by side, so the item positions are 0, -400,
// -800 and -1200 and the horizontal limits (tuned by the offset) -1200..0.
class Scroller : public WidgetsFixture {
 protected:
  Scroller() {
    data->touchDown = Var<VeskBool>("touchDown");
    data->touchInitialPositionScreen = Var<VeskVector2>("touchInitialPositionScreen");
    data->touchPositionScreen = Var<VeskVector2>("touchPositionScreen");
    data->touchDeltaPosition = Var<VeskVector2>("touchDeltaPosition");
    data->touchDeltaPositionScreen = Var<VeskVector2>("touchDeltaPositionScreen");
    data->onTouchBegan = VeskAssets::Create<VeskEvent>("onTouchBegan");
    data->onTouchEnded = VeskAssets::Create<VeskEvent>("onTouchEnded");
    GameObject* canvas = GameObject::Create("Canvas", *scene);
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<UICanvas>();
    viewport = Rect("Viewport", canvas);
    viewport->GetComponent<engine::RectTransform>()->SetSizeDelta(Vector2(400.0f, 200.0f));
  }
  template <class V>
  V* Var(const char* name) {
    return VeskAssets::Create<V>(name);
  }

  // Builds content that stays inactive until its pages, group, scroller settings and listener are
  // in place, so the scroller first becomes active with its final settings. The limits offset is
  // fixed for four pages: the last one sits at 3 * 400 = 1200, which the content reaches at x =
  // -1200.
  ScrollBehavior& Make(Type type, Edge edge, int items = 4) {
    GameObject* content = Rect("Content", viewport);
    content->SetActive(false);
    contentRect = content->GetComponent<engine::RectTransform>();
    contentRect->SetSizeDelta(Vector2(400.0f, 200.0f));
    for (int i = 0; i < items; ++i) {
      auto* page = Rect("Page", content)->GetComponent<engine::RectTransform>();
      page->SetSizeDelta(Vector2(400.0f, 200.0f));
      page->SetAnchoredPosition(Vector2(400.0f * static_cast<float>(i), 0.0f));
    }
    group = content->AddComponent<engine::CanvasGroup>();
    scroller = content->AddComponent<ScrollBehavior>();
    scroller->scrollType = type;
    scroller->edgeType = edge;
    scroller->horizontalLimitsOffset = Vector2(-1200.0f, 0.0f);
    scroller->OnItemIndexChange.Add([this](int index) { changes.push_back(index); });
    content->SetActive(true);
    Step(6);  // past the delayed refresh
    return *scroller;
  }

  Vector2 Centre() const { return Vector2(viewport->GetTransform().Position()); }
  float X() const { return contentRect->AnchoredPosition().x; }

  // The variables are written before the event is raised, because the scroller reacts inside the
  // dispatch: a touch within the bounds zeroes the velocity without a Step. Clearing both deltas
  // keeps the previous touch's movement out of the new one.
  void Begin(const Vector2& at) {
    data->touchInitialPositionScreen->value(at);
    data->touchPositionScreen->value(at);
    data->touchDeltaPosition->value(Vector2::zero);
    data->touchDeltaPositionScreen->value(Vector2::zero);
    data->touchDown->value(true);
    data->onTouchBegan->Dispatch();
  }
  // One frame of finger movement: `screen` units and `viewport` fractions.
  void Drag(const Vector2& screen, const Vector2& viewportDelta = Vector2::zero) {
    data->touchPositionScreen->value(data->touchPositionScreen->value() + screen);
    data->touchDeltaPositionScreen->value(screen);
    data->touchDeltaPosition->value(viewportDelta);
    Step();
  }
  // Raises the event without stepping, so a test can look at what the release itself changed
  // before the next frame runs.
  void End() {
    data->touchDeltaPosition->value(Vector2::zero);
    data->touchDeltaPositionScreen->value(Vector2::zero);
    data->touchDown->value(false);
    data->onTouchEnded->Dispatch();
  }
  // Steps until the content stops moving (at most `frames`), recording x.
  std::vector<float> Run(int frames = 120) {
    std::vector<float> xs{X()};
    for (int i = 0; i < frames; ++i) {
      Step();
      xs.push_back(X());
    }
    return xs;
  }

  GameObject* viewport = nullptr;
  engine::RectTransform* contentRect = nullptr;
  engine::CanvasGroup* group = nullptr;
  ScrollBehavior* scroller = nullptr;
  std::vector<int> changes;
};

TEST_F(Scroller, SnapCoastsUntilSlowThenCoversAFifthPerFrameAndLandsExactly) {
  Make(Type::Snap, Edge::Clamp);
  EXPECT_EQ(scroller->ItemsPositions(), (std::vector<Vector2>{{0, 0}, {-400, 0}, {-800, 0}, {-1200, 0}}));
  Begin(Centre());
  for (int i = 0; i < 3; ++i) Drag(Vector2(-30.0f, 0.0f));
  EXPECT_FALSE(group->interactable) << "a flick does not press the items";
  EXPECT_FALSE(group->blocksRaycasts);
  End();

  float previousX = X();
  // Drags of 30 leave a step of 28.5 after one deceleration. The coasting steps are then 27.1,
  // 25.7 and so on; the thirteenth, about 14.6, is the first below 15. Together they cover some
  // 263 units, which with the drag puts the content near -350, closer to item 1 at -400 than to
  // item 0.
  float previousStep = 30.0f * 0.95f;  // the last drag frame
  while (!scroller->IsSnapping()) {
    Step();
    const float step = previousX - X();
    // The frame in which the snap begins no longer follows the coasting decay, so it leaves the
    // loop unmeasured.
    if (scroller->IsSnapping()) break;
    EXPECT_NEAR(step, previousStep * 0.95f, 1e-3f) << "coasting decays by the deceleration per frame";
    EXPECT_GE(previousStep, 15.0f) << "no snap while the content is fast";
    previousStep = step;
    previousX = X();
  }
  EXPECT_EQ(scroller->itemIndex, 1);
  std::vector<float> remaining;
  for (int i = 0; i < 120 && scroller->IsSnapping(); ++i) {
    // Distance left to item 1, taken before each step. The loop ends with the snap, so the landing
    // itself, where the distance is 0, adds no entry and cannot spoil the ratios below.
    remaining.push_back(X() + 400.0f);
    Step();
  }
  ASSERT_GT(remaining.size(), 3u);
  // Covering a fifth of the distance leaves four fifths: 50 units become 40, then 32. The first
  // pair is left out of the check.
  for (std::size_t i = 2; i < remaining.size(); ++i) {
    EXPECT_NEAR(remaining[i] / remaining[i - 1], 0.8f, 1e-3f) << i;
  }
  EXPECT_EQ(X(), -400.0f) << "lands exactly on the item";
  EXPECT_TRUE(group->interactable);
  EXPECT_TRUE(group->blocksRaycasts);
  EXPECT_EQ(changes, std::vector<int>{1});
}

TEST_F(Scroller, TouchOutsideTheBoundsNeitherStopsNorMovesTheContent) {
  Make(Type::Free, Edge::Clamp);
  Begin(Centre());
  Drag(Vector2(-40.0f, 0.0f));
  End();
  Step();
  const float velocity = scroller->Velocity().x;
  ASSERT_LT(velocity, -30.0f);

  // The viewport reaches 100 units above its centre, so a touch 500 above it is outside. The two
  // drags of 80 must leave no trace: the velocity just keeps losing 5 percent a frame.
  Begin(Centre() + Vector2(0.0f, 500.0f));
  Drag(Vector2(80.0f, 0.0f));
  EXPECT_NEAR(scroller->Velocity().x, velocity * 0.95f, 1e-3f);
  Drag(Vector2(80.0f, 0.0f));
  EXPECT_NEAR(scroller->Velocity().x, velocity * 0.95f * 0.95f, 1e-3f);

  // One unit of offset stands for 100 canvas units, so the area becomes 200 + 1200 = 1400 high and
  // reaches 700 above the centre, past the touch at 500. The velocity is still nonzero here, which
  // gives the last check its meaning.
  scroller->touchBoundsOffset = Vector2(0.0f, 12.0f);  // 1200 units taller
  End();
  scroller->Refresh();
  Begin(Centre() + Vector2(0.0f, 500.0f));
  EXPECT_EQ(scroller->Velocity(), Vector2::zero) << "inside the enlarged bounds the touch stops the content";
}

TEST_F(Scroller, TouchScrollsOnlyPastTheThreshold) {
  struct Case {
    int steps;  // of 5 screen units each
    bool scrolls;
  };
  // Three steps travel 15 units, short of the threshold of 20, and five travel 25. The drags go
  // left from 0, into the permitted range, so clamping cannot be what holds the content still.
  for (const Case c : {Case{3, false}, Case{5, true}}) {
    Make(Type::Free, Edge::Clamp);
    scroller->touchThreshold = 20.0f;
    const float start = X();
    Begin(Centre());
    for (int i = 0; i < c.steps; ++i) Drag(Vector2(-5.0f, 0.0f));
    EXPECT_EQ(X() != start, c.scrolls) << c.steps * 5 << " units of travel";
    End();
    // The old content is destroyed and a frame passes before the next Make puts new content in the
    // same viewport.
    engine::Object::Destroy(&scroller->GetGameObject());
    Step();
  }
}

TEST_F(Scroller, ClampHoldsTheLimitAndElasticReturnsAFifthPerFrame) {
  Make(Type::Free, Edge::Clamp);
  Begin(Centre());
  for (int i = 0; i < 5; ++i) {
    Drag(Vector2(30.0f, 0.0f));
    EXPECT_EQ(X(), 0.0f) << "clamped at the upper limit";
  }
  End();
  engine::Object::Destroy(&scroller->GetGameObject());
  Step();

  Make(Type::Free, Edge::Elastic);
  Begin(Centre());
  for (int i = 0; i < 3; ++i) Drag(Vector2(30.0f, 0.0f));
  ASSERT_GT(X(), 80.0f) << "dragged beyond the limit";
  End();
  const std::vector<float> xs = Run(60);
  // An overshoot of 80 would shrink to 64, then 51.2. Stopping at the first exact 0 skips the
  // landing frame and avoids dividing by zero after it.
  for (std::size_t i = 1; i < xs.size() && xs[i] != 0.0f; ++i) EXPECT_NEAR(xs[i] / xs[i - 1], 0.8f, 1e-4f) << i;
  EXPECT_EQ(xs.back(), 0.0f) << "lands exactly on the limit";
}

TEST_F(Scroller, GoToIndexClampsRaisesOnceAndStillSnapsWhenUnchanged) {
  Make(Type::Snap, Edge::Clamp);
  // With four items, 7 is clamped to the last index, 3. Ninety frames are ample for the 1200
  // units, since 0.8 to the power of 90 leaves next to nothing.
  scroller->GoToIndex(7);
  EXPECT_EQ(scroller->itemIndex, 3);
  Run(90);
  EXPECT_EQ(X(), -1200.0f);
  EXPECT_EQ(changes, std::vector<int>{3}) << "the content's own position does not undo the choice";

  // Moves the content 100 units off the item while the index stays 3. The second call therefore
  // has to snap back without raising the event again.
  contentRect->SetAnchoredPosition(Vector2(-1100.0f, 0.0f));
  scroller->GoToIndex(3);
  Run(90);
  EXPECT_EQ(X(), -1200.0f);
  EXPECT_EQ(changes, std::vector<int>{3});
}

TEST_F(Scroller, SnapStoppedByDeactivationFinishesAsAManualOne) {
  Make(Type::Snap, Edge::Clamp);
  scroller->GoToIndex(2);
  // Three frames leave about half of the 800 units to go, so the deactivation falls in the middle
  // of the snap.
  Step(3);
  GameObject& content = scroller->GetGameObject();
  content.SetActive(false);
  Step();
  const float stopped = X();
  ASSERT_GT(stopped, -800.0f);
  content.SetActive(true);
  Begin(Centre() + Vector2(0.0f, 500.0f));  // a touch down would end a snap that is not manual
  Run(90);
  EXPECT_EQ(X(), -800.0f);
}

TEST_F(Scroller, SwipePagesOncePerSingleFingerTouch) {
  Make(Type::Swipe, Edge::Clamp);
  Begin(Centre());
  // The second vector is the movement as a fraction of the viewport, which decides about paging:
  // -0.05 is enough to go to the next item, while 0.01 further down is not.
  Drag(Vector2(-20.0f, 0.0f), Vector2(-0.05f, 0.0f));
  End();
  EXPECT_EQ(scroller->itemIndex, 1);
  Run(90);
  EXPECT_EQ(X(), -400.0f);

  Begin(Centre());
  Step();
  End();
  Run(30);
  EXPECT_EQ(scroller->itemIndex, 1) << "a tap does not page with the last touch's movement";

  Begin(Centre());
  Drag(Vector2(20.0f, 0.0f), Vector2(0.01f, 0.0f));
  End();
  EXPECT_EQ(scroller->itemIndex, 1) << "a movement below the swipe threshold does not page";
  Run(90);
  EXPECT_EQ(changes, std::vector<int>{1});
  EXPECT_EQ(X(), -400.0f);
}

TEST_F(Scroller, WithoutItemsTheSnapReportsTheIndex) {
  // Without items the highest index is -1, so a request for 2 is clamped to -1 and a warning is
  // logged instead of a snap starting.
  Make(Type::Snap, Edge::Clamp, 0);
  EXPECT_EQ(scroller->itemIndex, 0);
  scroller->GoToIndex(2);
  EXPECT_EQ(scroller->itemIndex, -1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Item index -1 out of range!"));
  Begin(Centre());
  Drag(Vector2(-30.0f, 0.0f));
  EXPECT_NE(X(), 0.0f) << "the failed snap leaves the scroller free to move";
}

TEST_F(Scroller, GizmosDrawTheChosenBoundsInTheEditorOnly) {
  Make(Type::Free, Edge::Clamp);
  scroller->drawBounds = true;
  scroller->drawItemsBounds = true;
  // The recorded cubes are static state shared with other tests, so they are cleared before and
  // after.
  DebugDraw::Reset();
  scroller->OnDrawGizmos();
  EXPECT_TRUE(DebugDraw::TakeWireCubes().empty()) << "nothing outside the editor";

  engine->App().SetEditor(true);
  scroller->OnDrawGizmos();
  std::vector<DebugDraw::WireCube> cubes = DebugDraw::TakeWireCubes();
  ASSERT_EQ(cubes.size(), 5u) << "the viewport and four items; the touch area is not enlarged";
  EXPECT_EQ(cubes[0].color, engine::Color::blue);
  EXPECT_EQ(cubes[0].size, Vector3(400.0f, 200.0f, 0.0f));
  EXPECT_EQ(cubes[4].color, engine::Color::white);

  // An offset of 1 widens the touch area from 400 to 500, so it gets a cube of its own in green.
  // With the item bounds switched off, it and the viewport make two.
  scroller->touchBoundsOffset = Vector2(1.0f, 0.0f);
  scroller->drawItemsBounds = false;
  scroller->Refresh();
  scroller->OnDrawGizmos();
  cubes = DebugDraw::TakeWireCubes();
  ASSERT_EQ(cubes.size(), 2u);
  EXPECT_EQ(cubes[1].color, engine::Color::green);
  EXPECT_EQ(cubes[1].size, Vector3(500.0f, 200.0f, 0.0f));
  DebugDraw::Reset();
}

}  // namespace
}  // namespace vesk::testing
