/*
 * Queues raw input events, steps the frame and checks what a TouchManager writes to the touch
 * variables and raises through the game data. Finger input is the default path; with the editor
 * flag on, which these tests set before the manager is made, the mouse plays the finger and its
 * position is clamped to the screen. Listeners store the value of touchDown at the moment of each
 * event, so the recorded strings prove the order of write and raise as well as the order of
 * events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharactersFixture.h"
#include "characters/TouchManager.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Screen.h"

namespace vesk::testing {
namespace {

using engine::InputEvent;
using engine::Vector2;

// A portrait screen of 100 x 200 pixels.
class TouchManagerTest : public CharactersFixture {
 protected:
  TouchManagerTest() : data(MakeGameData()) {
    // The size has to be set before a manager exists, because the manager takes it over when it
    // starts.
    engine::Screen::SetResolution(100, 200);
    data.onTouchBegan->BindListener([this] { Record("began"); });
    data.onTouchMoved->BindListener([this] { Record("moved"); });
    data.onTouchEnded->BindListener([this] { Record("ended"); });
  }

  void Record(const std::string& what) {
    // The value each consumer reads at the moment of the event.
    events.push_back(what + (data.touchDown->value() ? " down" : " up"));
  }
  TouchManager& MakeManager() {
    auto* manager = engine::GameObject::Create("touch")->AddComponent<TouchManager>();
    Step();  // starts: takes the screen size
    return *manager;
  }
  void Queue(const InputEvent& event) { engine::Input::QueueStateEvent(event); }

  Vector2 Value(const engine::Handle<VeskVector2>& variable) const { return variable->value(); }

  GameData& data;
  std::vector<std::string> events;
};

TEST_F(TouchManagerTest, TouchPathWritesThenRaisesThenClears) {
  MakeManager();
  Queue(InputEvent::TouchBegan(0, {20, 50}));
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"began down"}));
  EXPECT_EQ(Value(data.touchInitialPositionScreen), Vector2(20, 50));
  // Viewport values are pixels divided by the size of their own axis: 20 / 100 and 50 / 200. The
  // delta below is different, with both axes divided by the width.
  EXPECT_EQ(Value(data.touchPositionViewport), Vector2(0.2f, 0.25f));
  EXPECT_EQ(Value(data.touchDeltaPosition), Vector2(0, 0));

  // A full screen height in one frame reads 2 screen widths on y.
  Queue(InputEvent::TouchMoved(0, {20, 250}));
  Step();
  EXPECT_EQ(events.back(), "moved down");
  EXPECT_EQ(Value(data.touchDeltaPosition), Vector2(0, 2));
  EXPECT_EQ(Value(data.touchDeltaPositionScreen), Vector2(0, 200));
  // The touch path does not clamp: 250 lies above the screen height of 200 and is kept as it is.
  EXPECT_EQ(Value(data.touchPositionScreen), Vector2(20, 250));
  EXPECT_EQ(Value(data.touchInitialPositionScreen), Vector2(20, 50));

  // Still: positions and deltas refreshed, no event.
  Step();
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(Value(data.touchDeltaPosition), Vector2(0, 0));

  Queue(InputEvent::TouchEnded(0, {20, 250}));
  Step();
  EXPECT_EQ(events.back(), "ended up");
  EXPECT_FALSE(data.touchDown->value());
  // All six vectors go back to zero on release, so a zero position can also mean that no finger is
  // down. The variable's name in the message tells which one kept its value.
  for (const auto* variable : {&data.touchPositionScreen, &data.touchInitialPositionScreen,
                               &data.touchPositionViewport, &data.touchInitialPositionViewport,
                               &data.touchDeltaPosition, &data.touchDeltaPositionScreen}) {
    EXPECT_EQ(Value(*variable), Vector2(0, 0)) << (*variable)->Name();
  }
}

TEST_F(TouchManagerTest, SecondFingerLiftRaisesEndedWhileTheFirstStaysDown) {
  MakeManager();
  Queue(InputEvent::TouchBegan(0, {10, 10}));
  Step();
  Queue(InputEvent::TouchBegan(1, {60, 60}));
  Step();
  Queue(InputEvent::TouchEnded(1, {60, 60}));
  Step();
  // The second press raises nothing, but lifting that finger does raise the end event while
  // touchDown is still true. A consumer that needs to know whether the screen is free must read
  // the variable and not rely on the event.
  EXPECT_EQ(events, (std::vector<std::string>{"began down", "ended down"}));
  EXPECT_TRUE(data.touchDown->value());
  EXPECT_EQ(Value(data.touchPositionScreen), Vector2(10, 10));
}

TEST_F(TouchManagerTest, CancelledTouchLeavesTheFingerDown) {
  MakeManager();
  Queue(InputEvent::TouchBegan(0, {10, 10}));
  Step();
  Queue(InputEvent::TouchCanceled(0, {10, 10}));
  // Two frames are stepped to show that the cancelled touch is not released late either.
  Step(2);
  EXPECT_EQ(events, (std::vector<std::string>{"began down"}));
  EXPECT_TRUE(data.touchDown->value());
}

TEST_F(TouchManagerTest, EditorMousePathClampsAndRaisesMovedOnlyForRealMovement) {
  engine::Application::Current().SetEditor(true);
  MakeManager();
  Queue(InputEvent::MouseButtonDown(0, {50, 100}));
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"began down"}));  // no Moved in the press frame
  EXPECT_EQ(Value(data.touchDeltaPosition), Vector2(0, 0));

  Queue(InputEvent::MouseMove({60, 100}));
  Step();
  EXPECT_EQ(events.back(), "moved down");
  // 10 pixels over a width of 100 give 0.1, compared with a tolerance because the quotient is not
  // exact in floating point.
  EXPECT_NEAR(Value(data.touchDeltaPosition).x, 0.1f, 1e-6);
  EXPECT_EQ(Value(data.touchDeltaPositionScreen), Vector2(10, 0));

  // Dragged off the right edge: clamped on the edge, then no movement at all.
  Queue(InputEvent::MouseMove({300, 100}));
  Step();
  EXPECT_EQ(Value(data.touchPositionScreen), Vector2(100, 100));
  EXPECT_EQ(Value(data.touchPositionViewport), Vector2(1, 0.5f));
  // The count is taken after the drag to the edge, which was real movement from 60 to 100. The
  // next move, from 300 to 400, is clamped to 100 at both ends, so its delta is zero and no event
  // may follow.
  const std::size_t movedCount = events.size();
  Queue(InputEvent::MouseMove({400, 100}));
  Step();
  EXPECT_EQ(events.size(), movedCount);
  EXPECT_EQ(Value(data.touchDeltaPosition), Vector2(0, 0));
  EXPECT_EQ(Value(data.touchDeltaPositionScreen), Vector2(0, 0));

  Queue(InputEvent::MouseButtonUp(0, {400, 100}));
  Step();
  EXPECT_EQ(events.back(), "ended up");
  EXPECT_EQ(Value(data.touchPositionScreen), Vector2(0, 0));
}

TEST_F(TouchManagerTest, EditorPressOutsideKeepsTheUnclampedStart) {
  engine::Application::Current().SetEditor(true);
  MakeManager();
  Queue(InputEvent::MouseButtonDown(0, {-20, 300}));
  Step();
  // The start keeps the raw press: -20 / 100 is -0.2 and 300 / 200 is 1.5. Only the current
  // position is pulled onto the screen, to (0, 200), so the two differ although the mouse has not
  // moved.
  EXPECT_EQ(Value(data.touchInitialPositionScreen), Vector2(-20, 300));
  EXPECT_EQ(Value(data.touchInitialPositionViewport), Vector2(-0.2f, 1.5f));
  EXPECT_EQ(Value(data.touchPositionScreen), Vector2(0, 200));
  EXPECT_EQ(Value(data.touchPositionViewport), Vector2(0, 1));
}

TEST_F(TouchManagerTest, RemovalClearsTheDeltasAndViewportValuesSilently) {
  TouchManager& manager = MakeManager();
  Queue(InputEvent::TouchBegan(0, {20, 50}));
  Step();
  Queue(InputEvent::TouchMoved(0, {30, 50}));
  Step();
  events.clear();
  engine::Object::Destroy(&manager.GetGameObject());
  Step();
  // Listeners are not told that the touch ended when the manager goes away; only touchDown shows
  // it.
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(data.touchDown->value());
  EXPECT_EQ(Value(data.touchPositionViewport), Vector2(0, 0));
  EXPECT_EQ(Value(data.touchDeltaPosition), Vector2(0, 0));
  // The screen position is the exception and keeps its last value, so it means nothing unless
  // touchDown is true.
  EXPECT_EQ(Value(data.touchPositionScreen), Vector2(30, 50));
}

}  // namespace
}  // namespace vesk::testing
