/*
 * Drives the input system through queued events and checks what the static Input queries report
 * after each engine step. InputDriver and QueueStateEvent put events in a queue, StepFrame applies
 * them, and the queries then describe that one frame. The recurring rule is that a press and its
 * release are not shown in the same frame, so later events can wait in the queue. Tests must
 * therefore queue first, step, and then read.
 */
#include "engine/input/InputState.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"
#include "engine/input/Screen.h"

namespace engine {
namespace {

class InputStateTest : public ::testing::Test {
 protected:
  // Console output goes off before the engine is built, so start-up messages stay quiet too. The
  // log capture is a member and already exists at this point.
  InputStateTest() {
    Log::SetConsoleEnabled(false);
    engine = std::make_unique<Engine>();
    driver = std::make_unique<InputDriver>(*engine);
  }
  ~InputStateTest() override {
    // The driver was built on a reference to the engine, so it goes first. The console comes back
    // on only after both are gone, which keeps shutdown messages off it.
    driver.reset();
    engine.reset();
    Log::SetConsoleEnabled(true);
  }
  void Step() { engine->StepFrame(1.0 / 60.0); }

  // The touches of each of the next `frames` frames.
  std::vector<std::vector<Touch>> Record(int frames) {
    // Steps before reading, so entry 0 holds the touches after the first step, not the state at
    // the call. Touches are stored by value because the next step changes what the queries return.
    std::vector<std::vector<Touch>> frameTouches;
    for (int i = 0; i < frames; ++i) {
      Step();
      std::vector<Touch> touches;
      for (int t = 0; t < Input::TouchCount(); ++t) touches.push_back(Input::GetTouch(t));
      frameTouches.push_back(touches);
    }
    return frameTouches;
  }

  LogCapture log;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<InputDriver> driver;
};

TEST_F(InputStateTest, QueuedGestureIsReplayedOnePhasePerFrame) {
  driver->BeginTouch(0, {10, 10});
  driver->MoveTouch(0, {20, 10});
  driver->MoveTouch(0, {30, 15});
  driver->EndTouch(0);
  const auto frames = Record(5);
  struct Expected {
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
  };
  // Moves in one frame merge; the end waits for a frame without a move.
  const std::vector<Expected> expected = {
      {TouchPhase::Began, {10, 10}, {0, 0}},
      {TouchPhase::Moved, {30, 15}, {20, 5}},
      {TouchPhase::Ended, {30, 15}, {0, 0}},
  };
  ASSERT_EQ(frames.size(), 5u);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(frames[i].size(), 1u);
    EXPECT_EQ(frames[i][0].phase, expected[i].phase);
    EXPECT_EQ(frames[i][0].position, expected[i].position);
    EXPECT_EQ(frames[i][0].deltaPosition, expected[i].delta);
    EXPECT_EQ(frames[i][0].fingerId, 0);
  }
  EXPECT_TRUE(frames[3].empty());
  EXPECT_TRUE(frames[4].empty());
}

TEST_F(InputStateTest, HeldFingerIsStationaryAndFingersAreIndependent) {
  driver->BeginTouch(3, {100, 100});
  Step();
  driver->BeginTouch(7, {200, 200});
  Step();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  // A cancelled finger is still listed for one frame so that users of the input can see the
  // Canceled phase. After that it is removed and finger 7 moves from index 1 to 0, so code must
  // follow fingerId and not the index.
  driver->CancelTouch(3);
  driver->MoveTouch(7, {210, 200});
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::zero);
}

TEST_F(InputStateTest, EventsOfAFingerThatIsNotDownAreDropped) {
  driver->MoveTouch(4, {5, 5});
  driver->EndTouch(4);
  Step();
  EXPECT_EQ(Input::TouchCount(), 0);
  // Dropped events must also leave the queue, as no later frame could apply them.
  EXPECT_EQ(Input::State().QueuedCount(), 0u);
}

TEST_F(InputStateTest, GetTouchOutsideTheRangeIsReported) {
  // Nothing has been touched, so index 0 is already out of range. The call logs an error and still
  // returns a Touch whose fingerId is 0, which looks like a real finger; callers have to check
  // TouchCount first.
  const Touch touch = Input::GetTouch(0);
  EXPECT_EQ(touch.fingerId, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Index out of bounds"));
}

TEST_F(InputStateTest, MouseButtonsAndKeysShowDownAndUpInSeparateFrames) {
  driver->MoveMouse({40, 50});
  driver->PressMouse(0);
  // Queued in the same frame as the press, yet held back a frame; otherwise a quick click would
  // never read as down. The Tab key below follows the same rule.
  driver->ReleaseMouse(0);
  driver->PressKey(KeyCode::Tab);
  driver->ReleaseKey(KeyCode::Tab);
  driver->Type("ab");
  Step();
  EXPECT_EQ(Input::MousePosition(), (Vector2{40, 50}));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Tab));
  EXPECT_TRUE(Input::GetKey(KeyCode::Tab));
  EXPECT_EQ(Input::InputString(), "ab");
  Step();
  // The held state ends in the frame that reports the release, so Up and held are not true
  // together. Down and Up last one frame.
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Tab));
  EXPECT_FALSE(Input::GetKey(KeyCode::Tab));
  EXPECT_EQ(Input::InputString(), "");
  Step();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Tab));
  EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputStateTest, MouseAsTouchReportsTheLeftButtonAsFingerZero) {
  Input::SetMouseAsTouch(true);
  // The mouse is placed before the press so that the touch begins at (10, 20). The later move to
  // (15, 20) then gives a delta of (5, 0), and the frame after it, with no event, is Stationary.
  driver->MoveMouse({10, 20});
  driver->PressMouse(0);
  const auto pressed = Record(1);
  driver->MoveMouse({15, 20});
  const auto moved = Record(2);
  driver->ReleaseMouse(0);
  const auto released = Record(2);
  ASSERT_EQ(pressed[0].size(), 1u);
  EXPECT_EQ(pressed[0][0].phase, TouchPhase::Began);
  EXPECT_EQ(pressed[0][0].position, (Vector2{10, 20}));
  ASSERT_EQ(moved[0].size(), 1u);
  EXPECT_EQ(moved[0][0].phase, TouchPhase::Moved);
  EXPECT_EQ(moved[0][0].deltaPosition, (Vector2{5, 0}));
  EXPECT_EQ(moved[1][0].phase, TouchPhase::Stationary);
  ASSERT_EQ(released[0].size(), 1u);
  EXPECT_EQ(released[0][0].phase, TouchPhase::Ended);
  EXPECT_TRUE(released[1].empty());

  // With the option off, the same button press yields no touch.
  Input::SetMouseAsTouch(false);
  driver->PressMouse(0);
  EXPECT_TRUE(Record(1)[0].empty());
}

TEST_F(InputStateTest, ScreenHasHeadlessDefaultsAndNeverEmpties) {
  EXPECT_EQ(Screen::Width(), 1125);
  EXPECT_EQ(Screen::Height(), 2436);
  EXPECT_FLOAT_EQ(Screen::Dpi(), 96.0f);
  // Width and height are raised to at least 1, so an aspect ratio taken from them cannot divide by
  // zero. Dpi is clamped to 0 instead, so 0 is a value its users must handle.
  Screen::SetResolution(0, -5);
  EXPECT_EQ(Screen::Width(), 1);
  EXPECT_EQ(Screen::Height(), 1);
  Screen::SetDpi(-3.0f);
  EXPECT_FLOAT_EQ(Screen::Dpi(), 0.0f);
}

TEST_F(InputStateTest, AMouseStateSetsEverythingAtOnceOrWaitsForTheNextFrame) {
  MouseState state;
  state.position = Vector2(10, 20);
  state.scroll = Vector2(0, 1);
  // The mask gives the full set of held buttons, so a missing bit means released. Left and middle
  // answer to indices 0 and 2; right, index 1, is left out.
  state.buttons = MouseState::kLeftButton | MouseState::kMiddleButton;
  Input::QueueStateEvent(InputEvent::MouseStateAt(state, 0.5));
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_TRUE(Input::GetMouseButtonDown(2));
  EXPECT_EQ(Input::MousePosition(), Vector2(10, 20));
  EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 1));

  // The right button changes twice in one frame: the state that releases it
  // (and moves the mouse) waits whole for the next frame.
  driver->PressMouse(1);
  state.position = Vector2(30, 40);
  state.scroll = Vector2::zero;
  // The mask still holds left and middle from before, so this state releases the right button and
  // keeps the left one down. Applying only its position now would split one snapshot over two
  // frames.
  Input::QueueStateEvent(InputEvent::MouseStateAt(state, 0.6));
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_NE(Input::MousePosition(), Vector2(30, 40));
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::MousePosition(), Vector2(30, 40));
}

}  // namespace
}  // namespace engine
